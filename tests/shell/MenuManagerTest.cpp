/*
 * Drives MenuManager over a small layout with two menus and two plain panels, and checks its two
 * separate histories: CurrentMenu and LastMenu for menus, openObject and lastOpenObject for
 * animated panels. Opening and closing go through the animator's "IsOpen" parameter, so most
 * checks read that flag at once, while tests of taps and delayed re-opening step frames to let
 * animations run. Further tests cover the shared game speed, null panels and the switch tied to
 * the player's name.
 */
#include "shell/MenuManager.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "progress/GlobalVariables.h"
#include "support/GameScene.h"

namespace {

using TemplateStory::Menu;
using TemplateStory::MenuManager;

// A panel that opens and closes in 0.5 s through "IsOpen", resting in "Open" and "Closed".
constexpr const char* kPanel = R"(<controller>
  <parameter name="IsOpen" type="bool"/>
  <parameter name="IsOpenTrigger" type="trigger"/>
  <clip name="Opening" length="0.5"/>
  <clip name="Closing" length="0.5"/>
  <layer name="Base" default="Closed">
    <state name="Closed"/>
    <state name="Opening" clip="Opening"/>
    <state name="Open"/>
    <state name="Closing" clip="Closing"/>
    <transition from="Closed" to="Opening"><when param="IsOpen" is="true"/></transition>
    <transition from="Opening" to="Open" at-end="true"/>
    <transition from="Open" to="Closing"><when param="IsOpen" is="false"/></transition>
    <transition from="Closing" to="Closed" at-end="true"/>
    <transition to="Opening"><when param="IsOpenTrigger"/></transition>
  </layer>
</controller>)";

// MainMenu is given an offset of 40 and a width of 10 on purpose, so a menu that failed to fill
// its 1080-wide parent would show. Chapters starts inactive, which makes ShowMenu responsible for
// activating it. The two panels have an animator but no Menu component, as the panel calls take
// animators.
constexpr const char* kLayout = R"(<Layout>
  <Object name="Canvas" width="1080" height="1920">
    <Component type="TemplateStory.MenuManager" CurrentMenu="Canvas/MainMenu">
      <List setting="disabledObjects"><Item path="Canvas/Hidden"/></List>
    </Component>
    <Object name="MainMenu" x="40" width="10">
      <Component type="Animator" controller="TemplateStory/Animations/Panel"/>
      <Component type="CanvasGroup"/>
      <Component type="TemplateStory.Menu"/>
      <Object name="Play"><Component type="Button"/></Object>
      <Object name="TestON"/>
    </Object>
    <Object name="Chapters" active="false">
      <Component type="Animator" controller="TemplateStory/Animations/Panel"/>
      <Component type="CanvasGroup"/>
      <Component type="TemplateStory.Menu"/>
    </Object>
    <Object name="PanelA"><Component type="Animator" controller="TemplateStory/Animations/Panel"/></Object>
    <Object name="PanelB"><Component type="Animator" controller="TemplateStory/Animations/Panel"/></Object>
    <Object name="Hidden"/>
  </Object>
</Layout>)";

class MenuManagerTest : public ::testing::Test {
protected:
    // The controller file is written before the scene loads, because the layout's animators refer
    // to it by path.
    void SetUp() override {
        game.Write("TemplateStory/Animations/Panel.controller.xml", kPanel);
        game.WriteLayout("MainMenu", kLayout);
        game.Load("MainMenu");
        manager = game.engine.Find("Canvas")->GetComponent<MenuManager>();
        ASSERT_NE(manager, nullptr);
    }
    Menu* MenuAt(const char* path) { return game.engine.Find(path)->GetComponent<Menu>(); }
    engine::Animator* AnimatorAt(const char* path) {
        return game.engine.Find(path)->GetComponent<engine::Animator>();
    }

    testsupport::GameScene game;
    MenuManager* manager = nullptr;
};

TEST_F(MenuManagerTest, CreationHidesTheDisabledObjectsAndMenusFillTheirParent) {
    // The object is active in the layout; it is hidden because it is listed under disabledObjects.
    EXPECT_FALSE(game.engine.Find("Canvas/Hidden")->ActiveSelf());
    const engine::Object* menu = game.engine.Find("Canvas/MainMenu");
    EXPECT_EQ(menu->AnchoredPosition().x, 0);
    EXPECT_EQ(menu->Width(), 1080);
    EXPECT_EQ(manager->CurrentMenu.Get(), MenuAt("Canvas/MainMenu"));
}

TEST_F(MenuManagerTest, ShowMenuKeepsAOneStepHistory) {
    Menu* main = MenuAt("Canvas/MainMenu");
    Menu* chapters = MenuAt("Canvas/Chapters");
    // From here the pair of current and last menu is Chapters and MainMenu.
    manager->ShowMenu(chapters);
    EXPECT_TRUE(chapters->Owner().ActiveSelf());
    EXPECT_TRUE(chapters->IsOpen());
    EXPECT_EQ(manager->LastMenu.Get(), main);
    EXPECT_TRUE(game.log.Contains("MENU Chapters"));

    manager->ShowMenu(chapters);  // already current: nothing
    EXPECT_EQ(manager->LastMenu.Get(), main);

    // Going back swaps the two: first MainMenu with Chapters as last, then Chapters with MainMenu
    // as last again. There is no deeper stack to run out of.
    manager->ShowLastMenu();
    manager->ShowLastMenu();  // back twice returns to where it started
    EXPECT_EQ(manager->CurrentMenu.Get(), chapters);
    EXPECT_EQ(manager->LastMenu.Get(), main);

    // Makes MainMenu current with Chapters as last. Showing MainMenu again then isn't ignored, as
    // it was for Chapters, and LastMenu changes from Chapters to MainMenu.
    manager->ShowLastMenu();
    manager->ShowMenu(main);  // "MainMenu" re-opens and becomes its own last menu
    EXPECT_EQ(manager->CurrentMenu.Get(), main);
    EXPECT_EQ(manager->LastMenu.Get(), main);
    EXPECT_TRUE(main->IsOpen());
}

TEST_F(MenuManagerTest, OpenAnimationTogglesAndRemembersThePanelBefore) {
    engine::Animator* a = AnimatorAt("Canvas/PanelA");
    engine::Animator* b = AnimatorAt("Canvas/PanelB");
    manager->PlayOpenAnimation(a);
    EXPECT_TRUE(a->GetBool("IsOpen"));
    // Opening a second panel closes the first without a separate call, so one tracked panel is
    // open at a time.
    manager->PlayOpenAnimation(b);  // A closes, B opens
    EXPECT_FALSE(a->GetBool("IsOpen"));
    EXPECT_TRUE(b->GetBool("IsOpen"));
    EXPECT_EQ(manager->openObject.Get(), b);
    EXPECT_EQ(manager->lastOpenObject.Get(), a);
    EXPECT_TRUE(game.log.Contains("Animator PanelA"));

    // Closing by a second call leaves no open panel, and the one just closed becomes
    // lastOpenObject.
    manager->PlayOpenAnimation(b);  // the same panel again closes it
    EXPECT_FALSE(b->GetBool("IsOpen"));
    EXPECT_EQ(manager->openObject.Get(), nullptr);
    EXPECT_EQ(manager->lastOpenObject.Get(), b);

    // Panel A is neither the open panel nor the last one here. openObject is already null, so once
    // that moves into lastOpenObject, both are null.
    manager->PlayStopAnimation(a);  // whatever it is given, the history moves on
    EXPECT_EQ(manager->lastOpenObject.Get(), nullptr);

    // For the same panel the first call returns true and the second false. The stop call
    // afterwards must leave it closed.
    EXPECT_TRUE(manager->PlayOpenSingleAnimaton(a));
    EXPECT_FALSE(manager->PlayOpenSingleAnimaton(a));
    manager->PlayStopSingleAnimaton(a);
    EXPECT_FALSE(a->GetBool("IsOpen"));
}

TEST_F(MenuManagerTest, AMenuTakesNoTapsWhileItAnimates) {
    std::vector<std::string> outcomes;
    // The observer captures the local list by reference, so the list has to outlive the taps made
    // in this test.
    game.engine.SetTapObserver([&](const std::string&, engine::TapOutcome outcome) {
        outcomes.emplace_back(engine::TapOutcomeName(outcome));
    });
    manager->ShowMenu(MenuAt("Canvas/MainMenu"));  // opening
    // Two frames are far too few for the 0.5 s opening clip to end, so the first tap lands during
    // the animation and is blocked.
    game.Step(2);
    game.engine.Tap("Canvas/MainMenu/Play");
    // Enough frames for the clip to end and the "Open" state to be reached, after which the same
    // button accepts the tap.
    game.Step(40);  // now open
    game.engine.Tap("Canvas/MainMenu/Play");
    game.Step();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"blocked", "clicked"}));
}

TEST_F(MenuManagerTest, ANewReOpenCancelsThePendingOne) {
    engine::Animator* a = AnimatorAt("Canvas/PanelA");
    engine::Animator* b = AnimatorAt("Canvas/PanelB");
    // A closed panel has nothing to close first, so no delay is involved.
    manager->PlayReOpenAnimation(a);  // closed: opens at once
    EXPECT_TRUE(a->GetBool("IsOpen"));
    // Opened directly through its animator, so that re-opening B below takes the close-then-open
    // path instead of opening at once.
    b->SetBool("IsOpen", true);
    // A is open now, so this closes it and leaves the opening for later.
    manager->PlayReOpenAnimation(a);
    EXPECT_FALSE(a->GetBool("IsOpen"));
    // Short enough that A's opening is still pending when B's request arrives.
    game.Step(10);
    manager->PlayReOpenAnimation(b);  // A's pending re-open is cancelled
    // Long enough for a pending re-open to happen: B is open again, while A stays closed because
    // its request was dropped.
    game.Step(40);
    EXPECT_FALSE(a->GetBool("IsOpen"));
    EXPECT_TRUE(b->GetBool("IsOpen"));
}

TEST_F(MenuManagerTest, SetSpeedAndNoPanel) {
    manager->SetSpeed(2);
    EXPECT_EQ(TemplateStory::GeneralGlobalVariables::speed, 2);
    // The speed is stored at once in the shared variable, but the engine's time scale is checked
    // after a frame has run.
    game.Step();
    EXPECT_EQ(game.engine.TimeScale(), 2);

    // Null stands for a panel reference that isn't set. These calls must return without touching
    // the history, and the single variant reports false.
    manager->PlayOpenAnimation(nullptr);
    manager->PlayReOpenAnimation(nullptr);
    EXPECT_FALSE(manager->PlayOpenSingleAnimaton(nullptr));
    EXPECT_EQ(manager->openObject.Get(), nullptr);
}

// The test panel's switch lives in the main menu and follows the player's name.
TEST_F(MenuManagerTest, TesterNameShowsTheTestSwitch) {
    engine::Object* testOn = game.engine.Find("Canvas/MainMenu/TestON");
    // SetMyName alone drives the switch; no frame is stepped between the change of name and the
    // check.
    TemplateStory::GlobalVariables::SetMyName("Qorvanil");
    EXPECT_TRUE(testOn->ActiveSelf());
    TemplateStory::GlobalVariables::SetMyName("Mira");
    EXPECT_FALSE(testOn->ActiveSelf());
}

}  // namespace
