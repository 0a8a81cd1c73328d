// Moving between scenes: the cold-start guard, the first start, the transitions, the end menu's
// unlock, the banner and the ad, and targets that cannot be loaded.
#include "playback/ScenaControler.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "progress/GlobalVariables.h"
#include "support/GameScene.h"

namespace {

using namespace TemplateStory;

// A cover that starts see-through: closing it takes 0.1 s and ends with the loading hook.
constexpr const char* kCover = R"(<controller>
  <parameter name="IsOpen" type="bool" default="true"/>
  <clip name="Closing" length="0.1"><event t="0.1" method="GoToNextScene"/></clip>
  <layer name="Base" default="Open">
    <state name="Open"/>
    <state name="Closing" clip="Closing"/>
    <state name="Closed"/>
    <transition from="Open" to="Closing"><when param="IsOpen" is="false"/></transition>
    <transition from="Closing" to="Closed" at-end="true"/>
    <transition from="Closed" to="Open"><when param="IsOpen" is="true"/></transition>
  </layer>
</controller>)";

// Both components belong on one object: the Animator's closing clip fires GoToNextScene at 0.1 s,
// and the controller beside it receives the event and loads the target.
constexpr const char* kCoverComponents =
    R"(<Component type="Animator" controller="TemplateStory/Animations/Cover"/>
      <Component type="TemplateStory.AnimationEventController"/>)";

// Wraps the children in the Canvas that carries MenuManager and ScenaControler. VantrelCMS sits on
// a separate object marked persistent, so that it outlives the scene changes, while Canvas is
// built again with each load.
std::string Canvas(const std::string& children) {
    return R"(<Layout>
  <Object name="VantrelCMS" persistent="true"><Component type="TemplateStory.VantrelCMS"/></Object>
  <Object name="Canvas">
    <Component type="TemplateStory.MenuManager"/>
    <Component type="TemplateStory.ScenaControler"/>
)" + children +
           R"(
  </Object>
</Layout>)";
}

// Runs against a book of three chapters with two scenes each, the third chapter locked so that the
// end menu has something to unlock. No story scripts are written; the tests follow the moves
// between scenes, not the reading.
class ScenaControlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Write("TemplateStory/Animations/Cover.controller.xml", kCover);
        // The main menu's cover starts inactive and directly under Canvas, whereas the other
        // scenes have an active one under Panel; the transitions have to cope with both.
        game.WriteLayout("MainMenu", Canvas(std::string(R"(
    <Object name="TransitionCover" active="false">)") +
                                            kCoverComponents + R"(</Object>
    <Object name="TransitionCoverReverse" active="false"/>
    <Object name="StartLanguage"><Component type="Animator" controller="TemplateStory/Animations/Cover"/></Object>
    <Object name="MainMenu"><Object name="PlayBtn"><Component type="CanvasGroup"/></Object><Object name="NativeAdsHolder"/></Object>
    <Object name="InsertName"><Object name="Panel"><Object name="ButtonClose"/></Object></Object>)"));
        std::string panel = std::string(R"(<Object name="Panel"><Object name="TransitionCover">)") +
                            kCoverComponents + "</Object></Object>";
        game.WriteLayout("StoryScene", Canvas(panel));
        game.WriteLayout("EditorCharacter", Canvas(panel));
        game.WriteLayout(
            "EndMenu", Canvas(panel + R"(<Object name="MainMenu"><Object name="ButtonEmptyEnd"/></Object>)"));
        game.engine.SetBuildList(
            engine::BuildList({"Loading", "MainMenu", "EditorCharacter", "EndMenu", "scene_1", "scene_2",
                               "scene_3", "scene_4", "scene_5", "scene_6"}));
        GlobalVariables::storyBook = std::make_unique<StoryBook>();
        for (int c = 0; c < 3; ++c) {
            StoryChapter& chapter = GlobalVariables::storyBook->listChapter.emplace_back();
            chapter.name = std::to_string(c + 1);
            chapter.state = c == 2 ? GlobalEnum::ChapterStatus::Lock : GlobalEnum::ChapterStatus::Unlock;
            for (int s = 0; s < 2; ++s) {
                StoryScene& scene = chapter.listStoryScene.emplace_back();
                scene.nameChapter = chapter.name;
                // Scene numbers run on across chapters: c = 1, s = 0 gives 2 * 1 + 0 + 1, scene_3.
                scene.nameScene = "scene_" + std::to_string(2 * c + s + 1);
                scene.isFirst = s == 0;
            }
        }
    }
    // Found again on each call, because loading a scene replaces Canvas and a kept reference would
    // dangle.
    ScenaControler& Controller() { return *game.engine.Find("Canvas")->GetComponent<ScenaControler>(); }
    StoryBook& Book() { return *GlobalVariables::storyBook; }
    engine::Object* At(const std::string& path) { return game.engine.Find(path); }
    std::vector<std::string> Errors() { return game.log.Texts(platform::LogChannel::Error); }
    bool Logged(const std::string& text) { return game.log.Contains(text); }
    // A story scene entered as the main menu would: the run has started there.
    void Enter(const std::string& scene) {
        // Passing through the main menu sets isFirstSceneLoaded; without it the guard would turn
        // the story scene back to the main menu.
        game.Load("MainMenu");
        game.Load(scene);
    }

    testsupport::GameScene game;
};

TEST_F(ScenaControlerTest, AColdStartInAStorySceneGoesToTheMainMenuFirst) {
    game.Load("scene_2");
    game.Step();
    EXPECT_EQ(game.engine.ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(GlobalVariables::isFirstSceneLoaded);
}

TEST_F(ScenaControlerTest, TheFirstStartShowsTheLanguageScreenAndLaterStartsTheMenu) {
    // A first start holds the menu back behind the language choice: the play button is faded to
    // 0.1, and the ads holder, the close button and the reverse cover stay hidden. The second load
    // below finds isFirstSceneLoaded set and shows the holder and the reverse cover.
    game.Load("MainMenu");
    EXPECT_TRUE(Logged("Prikazujem startni screen za jezike!!!"));
    EXPECT_TRUE(At("Canvas/StartLanguage")->GetComponent<engine::Animator>()->GetBool("IsOpen"));
    EXPECT_FLOAT_EQ(At("Canvas/MainMenu/PlayBtn")->GetComponent<engine::CanvasGroup>()->Alpha(), 0.1f);
    EXPECT_FALSE(At("Canvas/MainMenu/NativeAdsHolder")->ActiveSelf());
    EXPECT_FALSE(At("Canvas/InsertName/Panel/ButtonClose")->ActiveSelf());
    EXPECT_FALSE(At("Canvas/TransitionCoverReverse")->ActiveSelf());
    game.log.Clear();
    game.Load("MainMenu");  // coming back
    EXPECT_FALSE(Logged("Prikazujem startni screen za jezike!!!"));
    EXPECT_TRUE(At("Canvas/MainMenu/NativeAdsHolder")->ActiveSelf());
    EXPECT_TRUE(At("Canvas/TransitionCoverReverse")->ActiveSelf());
}

TEST_F(ScenaControlerTest, TheBannerBelongsToTheMainMenuAndTheAdToLaterScenes) {
    game.Load("MainMenu");
    // Scene index 1 is scene_2, not the first of its chapter, so the ad action is due there. The
    // cursor stays put for EditorCharacter, which must not add a second one.
    Book().SetCurrentScene(1);
    game.Load("scene_2");
    game.Load("EditorCharacter");
    EXPECT_EQ(game.HostCalls(),
              (std::vector<std::string>{"showBanner(banner)", "hideBanner()", "hideBanner()"}));
    EXPECT_TRUE(Logged("SHOW BANNNNNNNNNNNNNNNNNNNERRRRRRRRRRRRRRRRR  Canvas"));
    EXPECT_TRUE(Logged("HIDEEEE BANNNNNNNNNNNNNNNNNNNERRRRRRRRRRRRRRRRRCanvas"));
    // Once off a chapter's first scene, never in the editor.
    EXPECT_EQ(
        std::count_if(game.log.Lines().begin(), game.log.Lines().end(),
                      [](const auto& line) { return line.text == "Kliknut je StartCMSAction za Click"; }),
        1);
}

TEST_F(ScenaControlerTest, GoingHomeFromAStorySceneSavesTheCursorAfterTheCoverStartsClosing) {
    Enter("scene_1");
    Book().SetCurrentLine(4);
    Controller().GoToHome();
    EXPECT_EQ(game.store->GetInt("currentLine"), 4);
    EXPECT_FALSE(At("Canvas/Panel/TransitionCover")->GetComponent<engine::Animator>()->GetBool("IsOpen"));
    // The cover's 0.1 s is 6 frames at 60 a second; the other two leave room for the transition
    // into the clip and the load.
    game.Step(8);
    EXPECT_EQ(game.engine.ActiveSceneName(), "MainMenu");
}

TEST_F(ScenaControlerTest, GoingOnFromTheMainMenuShowsTheCoverAndLoadsTheCursorsScene) {
    game.Load("MainMenu");
    Book().SetCurrentScene(1);
    Controller().GoToNextScene();
    EXPECT_TRUE(At("Canvas/TransitionCover")->ActiveSelf());
    game.Step(8);
    EXPECT_EQ(game.engine.ActiveSceneName(), "scene_2");
    EXPECT_TRUE(Logged("Application.LoadLevel - scene_1"));
}

TEST_F(ScenaControlerTest, TheEndMenuUnlocksTheCursorsChapter) {
    // Index 2 is the locked third chapter. It has to be chosen before the end menu is entered,
    // since the unlock happens as that scene starts.
    Book().SetCurrentChapter(2);
    Enter("EndMenu");
    EXPECT_EQ(Book().listChapter[2].state, GlobalEnum::ChapterStatus::Unlock);
    EXPECT_EQ(game.store->GetInt("ChapterStatus_2"), 0);
    EXPECT_TRUE(
        Logged("ScenaControler: no TemplateStory.ScrolItemChapter on \"Canvas/MainMenu/ButtonEmptyEnd\""));
}

TEST_F(ScenaControlerTest, OnlyTheMainMenuAndTheEndMenuRefreshTheirChapters) {
    Enter("scene_1");
    game.log.Clear();
    Controller().RefreshChapterInterface();
    EXPECT_TRUE(game.log.Lines().empty());
    game.Load("MainMenu");
    Controller().RefreshChapterInterface();
    // This layout has no chapter list, so the error is the sign that the refresh got going; in the
    // story scene above it did not even look for one.
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Ne mogu da pronadjem objekat Chapters/ChapterScroll/Scroll"});
}

TEST_F(ScenaControlerTest, ATargetThatCannotBeLoadedLeadsToTheMainMenuWithTheCursorKept) {
    // Two ways to miss: chapter index 7 in a book of three leaves no current scene, and scene_99
    // is a name outside the build list.
    for (const auto& [name, damage] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"NoCurrentScene", [this] { Book().SetCurrentChapter(7); }},
             {"OutsideTheBuildList",
              [this] { Book().listChapter[0].listStoryScene[1].nameScene = "scene_99"; }}}) {
        SCOPED_TRACE(name);
        Enter("scene_1");
        Book().SetCurrentScene(1);
        damage();
        game.log.Clear();
        Controller().GoToNextSceneAfterAnima();
        game.Step();
        EXPECT_EQ(game.engine.ActiveSceneName(), "MainMenu");
        EXPECT_EQ(Book().GetCurrentNumOfScene(), 1);
        ASSERT_FALSE(Errors().empty());
        EXPECT_NE(Errors().back().find("GoToNextSceneAfterAnima: "), std::string::npos);
        // The first round leaves the cursor at chapter 7; the second damages chapter 0 and needs
        // the cursor there.
        Book().SetCurrentChapter(0);
    }
}

TEST_F(ScenaControlerTest, WithoutACoverTheTransitionGoesAtOnce) {
    // Replaces the layout, before it is loaded, with one that has no Panel/TransitionCover, so
    // there is no closing animation to wait for and one step does instead of 8.
    game.WriteLayout("EditorCharacter", Canvas(""));
    Enter("EditorCharacter");
    Controller().GoToEndMenu();
    game.Step();
    EXPECT_EQ(game.engine.ActiveSceneName(), "EndMenu");
}

}  // namespace
