// The consent panel: a copy in every loaded scene's canvas, shown by the host's answer; its "no"
// button; the manager that outlives loads; the two markers.
#include <gtest/gtest.h>

#include "bridge/InternetManager.h"
#include "bridge/VantrelCMS.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "support/GameScene.h"

namespace {

using TemplateStory::InternetManager;
using TemplateStory::VantrelCMS;

// The template panel sits inactive under the persistent manager at (5, 7), a position that lets
// the tests recognise a copy made from it. Its question is just "?", so the real sentence must be
// written by code.
constexpr const char* kLoading = R"(<Layout>
  <Object name="VantrelCMS" persistent="true"><Component type="TemplateStory.VantrelCMS"/></Object>
  <Object name="InternetManager" persistent="true">
    <Component type="TemplateStory.InternetManager" personalizedAdsPanel="InternetManager/PersonalizedAdsPanel"/>
    <Object name="PersonalizedAdsPanel" x="5" y="7" active="false">
      <Component type="TemplateStory.InternetPanels" adPersonalizationQuestion="InternetManager/PersonalizedAdsPanel/Question"/>
      <Object name="Question"><Component type="Text" text="?"/></Object>
      <Object name="NoBtn"><Component type="Button">
        <Listener event="onClick" target="InternetManager/PersonalizedAdsPanel" component="TemplateStory.InternetPanels" method="ExitApp"/>
      </Component></Object>
    </Object>
  </Object>
</Layout>)";

// A scene with a canvas; `extra` goes inside it.
std::string Scene(const std::string& extra = "") {
    // This scene brings its own InternetManager, without a panel, so each load produces a second
    // manager that has to give way to the persistent one from Loading.
    return R"(<Layout>
  <Object name="InternetManager" persistent="true">
    <Component type="TemplateStory.InternetManager"/>
  </Object>
  <Object name="Aplikacija"><Component type="TemplateStory.Aplikacija"/></Object>
  <Object name="Canvas">)" +
           extra + "</Object>\n</Layout>";
}

// Loads the start scene once, then lets each test move on to the scene it needs and play the
// host's answers through the callback queue.
class ConsentPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The layouts are written before any load. Loading comes first because it holds the
        // template; the other scenes have no panel of their own to copy.
        game.WriteLayout("Loading", kLoading);
        game.WriteLayout("MainMenu", Scene());
        game.WriteLayout("scene_3", Scene());
        game.WriteLayout("NoCanvas", "<Layout><Object name=\"Other\"/></Layout>");
        game.Load("Loading");
    }
    // Looks the copy up afresh on each use, since a load replaces the canvas together with the
    // copy in it. Returns null in a scene that has no canvas.
    engine::Object* Copy() { return game.engine.Find("Canvas/PersonalizedAdsPanel(Clone)"); }
    void Answer(const std::string& text) {
        // The answer only waits in the queue until the step delivers it, so a check made without
        // the step would see the old state.
        game.callbacks.Push({"VantrelCMS", "OnConsentCallback", text});
        game.Step();
    }

    testsupport::GameScene game;
};

TEST_F(ConsentPanelTest, EachSceneGetsAHiddenCopyWithTheTemplatesLayoutAndOneManagerSurvives) {
    game.Load("MainMenu");
    ASSERT_NE(Copy(), nullptr);
    EXPECT_FALSE(Copy()->ActiveSelf());
    EXPECT_EQ(Copy()->LocalPosition().x, 5);
    EXPECT_EQ(Copy()->LocalPosition().y, 7);
    EXPECT_EQ(game.engine.FindObjectsOfType<InternetManager>(true).size(), 1u);
    // The static instance must point at the manager that was found in the scene, not at the
    // duplicate that went away.
    EXPECT_EQ(InternetManager::instance.Get(), game.engine.FindObjectOfType<InternetManager>());
    game.Load("scene_3");
    EXPECT_EQ(game.engine.FindObjectsOfType<InternetManager>(true).size(), 1u);
    ASSERT_NE(Copy(), nullptr);
    // The second load brought a new canvas, so this copy must have been made for scene_3 and hung
    // there.
    EXPECT_EQ(Copy()->Parent(), game.engine.Find("Canvas"));
}

TEST_F(ConsentPanelTest, OnlyTheExactAnswerTrueHidesThePanel) {
    game.Load("MainMenu");
    struct Case {
        const char* answer;
        bool shown;
    };
    // The cases run in one scene, so each starts from what the last one left. "false" shows the
    // panel and "true" hides it; "TRUE" and the empty text show it again, because the match is
    // exact; the last "true" proves that a panel shown by an empty answer can still be hidden.
    for (Case c : {Case{"false", true}, Case{"true", false}, Case{"TRUE", true}, Case{"", true},
                   Case{"true", false}}) {
        Answer(c.answer);
        EXPECT_EQ(Copy()->ActiveSelf(), c.shown) << "answer \"" << c.answer << "\"";
    }
    ASSERT_NE(game.engine.Find("Canvas/PersonalizedAdsPanel(Clone)/Question"), nullptr);
    EXPECT_EQ(game.engine.Find("Canvas/PersonalizedAdsPanel(Clone)/Question")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "Do you want to turn on Ad Personalization?");
}

TEST_F(ConsentPanelTest, InASceneWithoutCanvasOnlyTheFlagChanges) {
    game.Load("NoCanvas");
    // The two answers differ, so the second check cannot pass on a flag that has simply stayed
    // where it was.
    Answer("true");
    EXPECT_TRUE(InternetManager::personalizedAds);
    Answer("false");
    EXPECT_FALSE(InternetManager::personalizedAds);
    EXPECT_EQ(Copy(), nullptr);
}

// "No" in `scene`: whether the progress was saved, and the seconds until the quit.
struct ExitCase {
    const char* scene;
    bool saved;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.scene; }
};

// Takes the scenes and helpers from the panel fixture and adds the ExitCase, read through
// GetParam.
class ConsentExitTest : public ConsentPanelTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ConsentExitTest, NoSavesOnlyInAStorySceneAndQuitsHalfASecondLater) {
    game.Load(GetParam().scene);
    // The refusing answer shows the panel, which starts hidden, so that its button can be tapped.
    Answer("false");
    // Clears what the load and the answer have logged, so a save line found below belongs to the
    // tap.
    game.log.Clear();
    game.engine.Tap("Canvas/PersonalizedAdsPanel(Clone)/NoBtn");
    game.Step();
    // Taken after the frame that follows the tap; the tolerance of 0.05 below leaves room for that
    // offset and for the length of a frame.
    double tapped = game.engine.Time();
    EXPECT_EQ(game.log.Contains("...Save progress.."), GetParam().saved);
    // The bound of 60 frames makes a quit that never comes fail at the assertion below instead of
    // looping for ever.
    for (int frame = 0; frame < 60 && !game.engine.QuitRequested(); ++frame) {
        game.Step();
    }
    ASSERT_TRUE(game.engine.QuitRequested());
    EXPECT_NEAR(game.engine.Time() - tapped, 0.5, 0.05);
}

// The scene name becomes part of the test name, so it must keep to letters, digits and
// underscores, as googletest demands.
INSTANTIATE_TEST_SUITE_P(Scenes, ConsentExitTest,
                         ::testing::Values(ExitCase{"scene_3", true}, ExitCase{"MainMenu", false}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(ConsentPanelTest, MarkersRemoveTheConsentControlAndSwitchOffThePromotion) {
    // Replaces the MainMenu layout from SetUp, which works because that scene has not been loaded
    // yet.
    game.WriteLayout("MainMenu", Scene(R"(
    <Object name="AskAgain"><Component type="TemplateStory.DisableNotEU"/></Object>
    <Object name="Promo">
      <Component type="Image"/><Component type="Button"/>
      <Component type="TemplateStory.DisableCrossPromo" image="Canvas/Promo" button="Canvas/Promo" child="Canvas/Promo/Badge"/>
      <Object name="Badge"/>
    </Object>)"));
    game.Load("MainMenu");
    game.Step();
    // Find returns inactive objects too, as the hidden panel copy shows, so null means that the
    // control is gone and not merely switched off.
    EXPECT_EQ(game.engine.Find("Canvas/AskAgain"), nullptr);
    engine::Object* promo = game.engine.Find("Canvas/Promo");
    ASSERT_NE(promo, nullptr);
    // The promotion's object stays, with its picture and button disabled, while its Badge child is
    // removed.
    EXPECT_FALSE(promo->GetComponent<engine::Image>()->Enabled());
    EXPECT_FALSE(promo->GetComponent<engine::Button>()->Enabled());
    EXPECT_EQ(game.engine.Find("Canvas/Promo/Badge"), nullptr);
}

}  // namespace
