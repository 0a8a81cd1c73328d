// The animation hooks in a story scene and outside one.
#include "playback/AnimationEventController.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "playback/PlaybackScene.h"
#include "progress/GlobalVariables.h"

namespace {

using TemplateStory::AnimationEventController;
using TemplateStory::GeneralGlobalVariables;
using TemplateStory::GlobalVariables;
using testsupport::PlaybackScene;

// Tests begin about 1.5 s into Question.xml: Play() steps 31 frames and SetUp another 60. The log
// is emptied last, so the exact log comparisons below see just what the hooks wrote.
class AnimationHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.SetScenes({"Question.xml"});
        scene.Play();
        scene.Step(60);
        scene.game.log.Clear();
    }
    // The hooks component of the object at `path` (added when the layout has none there).
    AnimationEventController& Hooks(const std::string& path) {
        engine::Object* object = scene.game.engine.Find(path);
        auto* hooks = object->GetComponent<AnimationEventController>();
        // A component added here stays on the object, so a second Hooks() call for the same path
        // finds it instead of adding another. The path itself must exist, because its object is
        // dereferenced at once.
        return hooks ? *hooks : object->AddComponent<AnimationEventController>();
    }
    std::vector<std::string> Info() const { return scene.game.log.Texts(platform::LogChannel::Info); }

    PlaybackScene scene;
};

TEST_F(AnimationHooksTest, MovesEndLoggingExitsOrTypingAndDoNothingOnTheAnswerPanel) {
    Hooks("Canvas/Panel/Talk/Choiceser").ActorFinishLeftToRigh();
    Hooks("Canvas/Panel/Talk/Choiceser").ActorFinishRightToLeft();
    EXPECT_TRUE(scene.game.log.Lines().empty());
    Hooks("Canvas/Panel/Talk/Actor_Granny").ActorFinishLeftToRigh();
    EXPECT_EQ(Info(), std::vector<std::string>{"-+-Actor_Granny izlazi sa scene"});
    TemplateStory::Line line;
    line.textLine = "Again";
    scene.Box().ShowLine(line);
    Hooks("Canvas/Panel/Talk/Actor_Granny").ActorFinishRightToLeft();
    // No frame is stepped after the hook, so the hook itself has put up the first letter of
    // "Again".
    EXPECT_EQ(scene.Label(), "A");  // typing started
}

TEST_F(AnimationHooksTest, TheCameraHidesEveryRigAndShowsOnlyTheOneItIsOn) {
    engine::Object* me = scene.game.engine.Find("Actors/Me");
    // The box starts on Granny so that the two cases can be told apart: "null" leaves it there,
    // while "Me" takes it to Actor_Text.
    scene.Box().SetPosition(scene.game.engine.Find("Canvas/Panel/Talk/Actor_Granny"));
    // "null" is an ordinary string here, the value for no rig. Me is then parked at a height of 50
    // and comes back to 0 once it is the one named.
    GlobalVariables::actorToShow = "null";
    Hooks("Actor Camera").CameraOutActor();
    EXPECT_EQ(me->LocalPosition(), (engine::Vec3{0, 50, 0}));
    EXPECT_EQ(scene.Box().Owner().Parent()->Path(),
              "Canvas/Panel/Talk/Actor_Granny/HolderTexBox/PositionTexBox");
    GlobalVariables::actorToShow = "Me";
    Hooks("Actor Camera").CameraOutActor();
    EXPECT_EQ(me->LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(scene.Box().Owner().Parent()->Path(),
              "Canvas/Panel/Talk/Actor_Text/HolderTexBox/PositionTexBox");
}

TEST_F(AnimationHooksTest, TheChapterNameEndsByHidingItselfAndPressingNext) {
    scene.Story().ShowChapterName();
    EXPECT_EQ(scene.TextAt("Canvas/Panel/Talk/ChapterName/Holder/Text"), "Title");
    Hooks("Canvas/Panel/Talk/ChapterName").PrologFinished();
    EXPECT_FALSE(scene.Active("Canvas/Panel/Talk/ChapterName"));
    EXPECT_FALSE(scene.Active("Canvas/Panel/Talk/BackgroundProlog"));
    EXPECT_EQ(GlobalVariables::storyBook->GetCurrentNumOfStoryItem(), 3);  // Next passed on to the question
}

TEST_F(AnimationHooksTest, AChapterWithoutATitleInTheLanguageShowsAnEmptyNameThatStillEnds) {
    // SetScenes gives the chapter a title under "_usa" alone, so this lookup misses. The change
    // comes after the scene has loaded and is undone by the next PlaybackScene, whose constructor
    // sets the language again.
    GeneralGlobalVariables::strMyLanguage = "_fr";
    scene.Story().ShowChapterName();
    EXPECT_EQ(scene.TextAt("Canvas/Panel/Talk/ChapterName/Holder/Text"), "");
    EXPECT_EQ(scene.Errors(),
              std::vector<std::string>{"ShowChapterName: chapter 1 has no title for the language _fr"});
    Hooks("Canvas/Panel/Talk/ChapterName").PrologFinished();
    EXPECT_FALSE(scene.Active("Canvas/Panel/Talk/ChapterName"));
}

TEST_F(AnimationHooksTest, FlagsAndIndicesReachTheStoryPlayer) {
    AnimationEventController& hooks = Hooks("Canvas/Panel/Talk/Choiceser");
    // The 2 arrives unchanged in isChoserAnima, the same value that AnswerPanelTest sees once the
    // panel starts to sink.
    hooks.CallMethod("ChoiserAnima", 2);
    EXPECT_EQ(GlobalVariables::isChoserAnima, 2);
    hooks.CallMethod("AnswerShow", 9);
    EXPECT_EQ(scene.Errors(), std::vector<std::string>{"AnswerAnimation: no answer button 9"});
}

TEST_F(AnimationHooksTest, ACoverClosingTowardsAnUnknownTargetGoesHome) {
    // The fallback needs a layout of its own to load; the PlaybackScene constructor writes only
    // the story scene's.
    scene.game.WriteLayout("MainMenu", "<Layout><Object name=\"Canvas\"/></Layout>");
    GlobalVariables::isNextScene = 7;
    Hooks("Canvas/Panel/TransitionCover").GoToNextScene();
    scene.Step();
    EXPECT_EQ(scene.game.engine.ActiveSceneName(), "MainMenu");
}

TEST(StorySceneWithoutBookTest, LogsAnErrorAndIdles) {
    PlaybackScene scene;
    GlobalVariables::storyBook.reset();
    // Loaded by name, because Play() would take the name from the book that was just reset.
    scene.game.Load("scene_1");
    scene.Step(60);
    EXPECT_TRUE(scene.game.log.Contains("StoryManager: no story book is loaded"));
    EXPECT_EQ(scene.Label(), "");
}

// GameScene is used directly, without the "Aplikacija" object that both hooks look up. Each error
// names the hook and the path of the object it sits on, in the order of the calls.
TEST(AnimationHooksOutsideStoryTest, HooksThatNeedTheStoryLogOneErrorEach) {
    testsupport::GameScene game;
    game.WriteLayout("MainMenu", R"(<Layout><Object name="Canvas">
  <Object name="Cover"><Component type="TemplateStory.AnimationEventController"/></Object>
</Object></Layout>)");
    game.Load("MainMenu");
    auto* hooks = game.engine.Find("Canvas/Cover")->GetComponent<AnimationEventController>();
    game.log.Clear();
    hooks->KissAnimationFinish();
    hooks->ChoiceserFinish();
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Error),
              (std::vector<std::string>{
                  "KissAnimationFinish on \"Canvas/Cover\": no story player on \"Aplikacija\"",
                  "ChoiceserFinish on \"Canvas/Cover\": no stage on \"Aplikacija\"",
              }));
}

}  // namespace
