// The mini game from its start to the Next it presses, and the phone chat's bubbles.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "playback/ActionManager.h"
#include "playback/MiniGameInScene.h"
#include "playback/PhoneSMSConversation.h"
#include "playback/PlaybackScene.h"
#include "playback/TextBox.h"

namespace {

using TemplateStory::MiniGameInScene;
using TemplateStory::PhoneSMSConversation;
using testsupport::PlaybackScene;

constexpr const char* kGame = "Canvas/Panel/Talk/MiniGame";

class MiniGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.SetScenes({"Question.xml"});
        scene.Play();
        scene.Step(120);  // the first line has typed
    }
    // Looked up by path on each call, which still works after the game has hidden its object; the
    // boar test reads isFireStarted that way at its end.
    MiniGameInScene& Game() const { return *scene.game.engine.Find(kGame)->GetComponent<MiniGameInScene>(); }
    PlaybackScene scene;
};

TEST_F(MiniGameTest, TheBoarRunsAndTheShotEndsTheGameOnlyWhenItsParticlesStop) {
    scene.Story().MiniGame("Boar");
    scene.Step();
    EXPECT_TRUE(scene.Active(std::string(kGame) + "/Boar"));
    EXPECT_FALSE(scene.Active(std::string(kGame) + "/Bear"));
    // Kept from before the shot, so that an unchanged label later shows that Next has not been
    // pressed yet.
    const std::string firstLine = scene.Label();
    scene.Tap(std::string(kGame) + "/Fire");
    EXPECT_TRUE(Game().isFireStarted);
    EXPECT_TRUE(scene.game.log.Contains("FireArrow")) << "the boar is shot with an arrow";
    // Tap() has already stepped one frame, so this makes 51, short of the 60 in a second. The 20
    // frames below bring it to 71, past the end.
    scene.Step(50);  // the shot's 1 s is not up
    EXPECT_TRUE(scene.Active(kGame));
    EXPECT_EQ(scene.Label(), firstLine);
    scene.Step(20);
    EXPECT_FALSE(scene.Active(kGame));
    EXPECT_FALSE(Game().isFireStarted);
    scene.Step(120);
    EXPECT_EQ(scene.Label(), "Which?") << "Next was pressed once, onto the second line";
}

TEST_F(MiniGameTest, TheBearIsChosenOnceAndShotWithAFireBall) {
    scene.Story().MiniGame("Bear");
    scene.Step();
    EXPECT_TRUE(scene.Active(std::string(kGame) + "/Bear"));
    EXPECT_FALSE(scene.Active(std::string(kGame) + "/Boar"));
    Game().Fire();
    EXPECT_TRUE(scene.game.log.Contains("FireBall"));
    scene.Step(70);
    // Shown again later in the scene, the game keeps its animal.
    scene.Story().MiniGame("Boar");
    scene.Step();
    EXPECT_TRUE(scene.Active(std::string(kGame) + "/Bear"));
}

constexpr const char* kList = "Canvas/Panel/Talk/Actor_PhoneSMS/Chat/List";

// A message stays in the speech box until the next one arrives and is then copied into the list.
// The two templates, MainSms and OtherSms, remain the last children, so after n messages the list
// holds n + 1: 2, 3 and 4 here.
TEST(PhoneChatTest, EachMessageFilesThePreviousOneBeforeTheTemplates) {
    PlaybackScene scene;
    scene.SetScenes({"Question.xml"});
    scene.Play();
    auto& chat =
        *scene.game.engine.Find("Canvas/Panel/Talk/Actor_PhoneSMS")->GetComponent<PhoneSMSConversation>();
    // mainActor decides which template a sender's bubble is cloned from: Granny's lines become
    // MainSms(Clone), those of Me OtherSms(Clone).
    chat.mainActor = "Granny";
    const engine::Object& list = *scene.game.engine.Find(kList);
    auto bubbleText = [&](std::size_t index) {
        // The text sits two levels inside a bubble, so a change to the templates' nesting in the
        // layout has to be followed here.
        return list.Child(index).Child(0).Child(0).GetComponent<engine::Text>()->GetText();
    };
    auto shown = [&](const char* thumb) {
        return scene.Active(std::string("Canvas/Panel/Talk/Actor_PhoneSMS/Chat/") + thumb);
    };

    chat.SetText("Hello", "Granny");
    EXPECT_EQ(list.ChildCount(), 2u) << "the first message is only in the speech box";
    EXPECT_FALSE(shown("ThumbMain"));
    EXPECT_TRUE(shown("ThumbOther"));

    // The bubble filed now is Granny's earlier line, while the thumb follows the line just
    // arrived: ThumbOther went with Granny's, ThumbMain goes with this one.
    chat.SetText("Hi!", "Me");
    ASSERT_EQ(list.ChildCount(), 3u);
    EXPECT_EQ(list.Child(0).Name(), "MainSms(Clone)") << "from the phone's owner";
    EXPECT_EQ(bubbleText(0), "Hello");
    EXPECT_TRUE(list.Child(0).ActiveSelf());
    EXPECT_TRUE(shown("ThumbMain"));
    EXPECT_FALSE(shown("ThumbOther"));

    chat.SetText("Bye", "Granny");
    ASSERT_EQ(list.ChildCount(), 4u);
    EXPECT_EQ(list.Child(1).Name(), "OtherSms(Clone)");
    EXPECT_EQ(bubbleText(1), "Hi!");
    EXPECT_EQ(list.Child(2).Name(), "MainSms");
    EXPECT_EQ(list.Child(3).Name(), "OtherSms");
}

TEST(PhoneChatTest, TheActionFilesTheLineAsTheSpeechBoxShowedIt) {
    PlaybackScene scene;
    scene.SetScenes({"Chat.xml"});
    scene.Play();
    scene.Step(120);
    scene.Tap("Canvas/Panel/Talk/ButtonNext");
    scene.Step(120);
    const engine::Object& list = *scene.game.engine.Find(kList);
    ASSERT_EQ(list.ChildCount(), 3u);
    EXPECT_EQ(list.Child(0).Name(), "OtherSms(Clone)") << "no sender is the chat's actor";
    EXPECT_EQ(list.Child(0).Child(0).Child(0).GetComponent<engine::Text>()->GetText(), "Hi Ana!");
    auto& actions = *scene.game.engine.Find("Aplikacija")->GetComponent<TemplateStory::ActionManager>();
    // The middle part of the action's name becomes the end of the object path, Actor_Nobody, which
    // the log then reports as not found.
    actions.DoAction(TemplateStory::ActionStory("SMSConversation_Nobody_Me"));
    EXPECT_TRUE(scene.game.log.Contains("no object \"Canvas/Panel/Talk/Actor_Nobody\""));
}

}  // namespace
