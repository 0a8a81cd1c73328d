/*
 * Checks which button the back key presses for a given menu state, open pop-up or input lock. The
 * layout pairs the buttons with marks of the same name; a pressed button hides its mark, so a test
 * reads the result from the marks after one back press. The first test sets the state by hand in
 * the main menu, and the second checks the state that EscapeButton takes from the scene's name.
 */
#include "shell/EscapeButton.h"

#include <gtest/gtest.h>

#include "bridge/InputGate.h"
#include "engine/core/Object.h"
#include "support/GameScene.h"

namespace {

using TemplateStory::EscapeButton;

// Each button hides its own mark when pressed, so the marks tell which were pressed.
std::string Buttons(const std::vector<std::string>& names) {
    // The listener targets "Marks/" plus the bare name, so a button can sit at any depth, such as
    // Canvas/PopUp/PopUpClose, and still hide the right mark. The names must therefore be unique
    // across the layout.
    std::string out;
    for (const std::string& name : names) {
        out += "<Object name=\"" + name +
               "\"><Component type=\"Button\"><Listener event=\"onClick\" target=\"Marks/" + name +
               "\" method=\"SetActive\" bool=\"false\"/></Component></Object>\n";
    }
    return out;
}

// Fixes the order in which pressed buttons are collected, so expected lists with more than one
// name must follow it. A button missing here would get no mark.
const std::vector<std::string> kButtons = {"Home",        "OptionsExit",   "NameExit",      "ChapterExit",
                                           "MomentsExit", "PopUpClose",    "PopUpChapters", "ResetEdit",
                                           "OKEdit",      "ButtonMainMenu"};

// Builds one layout used for every scene name in these tests. The pop-up starts hidden, and
// ButtonMainMenu sits in a separate panel that the component's attributes don't mention, which
// lets the scene test see it being picked up.
std::string Layout() {
    std::string marks;
    for (const std::string& name : kButtons) {
        marks += "<Object name=\"" + name + "\"/>";
    }
    return R"(<Layout>
  <Object name="VantrelCMS"><Component type="TemplateStory.VantrelCMS"/></Object>
  <Object name="Marks">)" +
           marks + R"(</Object>
  <Object name="Canvas">
    <Component type="TemplateStory.EscapeButton" btnHome="Canvas/Home" btnOptionsExit="Canvas/OptionsExit"
      btnSetNameExit="Canvas/NameExit" btnChapterExit="Canvas/ChapterExit" btnMomentsExit="Canvas/MomentsExit"
      btnPopUpExitUpdate="Canvas/PopUp/PopUpClose" btnPopUpExitPrevious="Canvas/PopUp/PopUpChapters"
      btnResetEdit="Canvas/ResetEdit" btnOKEdit="Canvas/OKEdit" popUpMenu="Canvas/PopUp"/>
    )" + Buttons({"Home", "OptionsExit", "NameExit", "ChapterExit", "MomentsExit", "ResetEdit", "OKEdit"}) +
           R"(
    <Object name="PopUp" active="false">)" +
           Buttons({"PopUpClose", "PopUpChapters"}) + R"(</Object>
    <Object name="Panel">)" +
           Buttons({"ButtonMainMenu"}) + R"(</Object>
  </Object>
</Layout>)";
}

struct BackCase {
    const char* label;
    const char* state;
    // When this isn't empty the pop-up itself is shown; "none" means it is open with neither
    // button visible.
    const char* popUp;  // "" hidden; else which of its buttons are shown: "close", "chapters", "both", "none"
    bool inputOff;
    std::vector<std::string> pressed;  // in the order of kButtons
    const char* logged;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const BackCase& c, std::ostream* out) { *out << c.label; }
};

// An open pop-up takes precedence over the menu state: the three PopUp rows have state "chapters",
// yet ChapterExit isn't pressed. Its close button wins over the chapters button when both are
// shown. States are case-sensitive, so "Chapters" is logged but presses nothing. The editor state
// presses two buttons for a single back key.
const BackCase kBack[] = {
    {"Story", "story", "", false, {"Home"}, "Radimo escape za story"},
    {"Options", "options", "", false, {"OptionsExit"}, "Radimo escape za options"},
    {"Name", "name", "", false, {"NameExit"}, "Radimo escape za name"},
    {"Chapters", "chapters", "", false, {"ChapterExit"}, "Radimo escape za chapters"},
    {"Moments", "moments", "", false, {"MomentsExit"}, "Radimo escape za moments"},
    {"Editor", "editor", "", false, {"ResetEdit", "OKEdit"}, "Radimo escape za editor"},
    {"Exit", "exit", "", false, {}, "Kliknut je StartCMSAction za Exit"},
    {"UnknownState", "Chapters", "", false, {}, "Radimo escape za Chapters"},
    {"PopUpClosePreferred", "chapters", "both", false, {"PopUpClose"}, "Radimo escape za popUp!!!"},
    {"PopUpChaptersOnly", "chapters", "chapters", false, {"PopUpChapters"}, "Radimo escape za popUp!!!"},
    {"PopUpNoExitButton", "chapters", "none", false, {}, "Radimo escape za popUp!!!"},
    {"InputOff", "story", "", true, {}, ""},
};

class BackKeyTest : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKeyTest, PressesTheRightButton) {
    const BackCase& row = GetParam();
    testsupport::GameScene game;
    game.WriteLayout("MainMenu", Layout());
    game.Load("MainMenu");
    game.Step();
    auto* escape = game.engine.Find("Canvas")->GetComponent<EscapeButton>();
    // The main menu starts in "exit", so a row's state comes from the call below and not from
    // loading.
    EXPECT_EQ(escape->StateToEscape(), "exit");
    // Goes through the call by method name, the same way a layout listener names its method.
    escape->CallMethod("StateToEscape", std::string(row.state));
    if (*row.popUp != '\0') {
        std::string shown = row.popUp;
        game.engine.Find("Canvas/PopUp")->SetActive(true);
        // Both children are set explicitly, so what is visible depends on the row and not on the
        // layout's defaults.
        game.engine.Find("Canvas/PopUp/PopUpClose")->SetActive(shown == "close" || shown == "both");
        game.engine.Find("Canvas/PopUp/PopUpChapters")->SetActive(shown == "chapters" || shown == "both");
    }
    if (row.inputOff) {
        TemplateStory::InputGate::TurnOffUserInteraction();
    }
    // Drops messages from loading and from setting the state, so a match below comes from the back
    // key.
    game.log.Clear();
    game.engine.PressBack();
    game.Step();
    std::vector<std::string> pressed;
    // A hidden mark means its button was pressed. Walking kButtons gives a fixed order, so this
    // doesn't show which of two buttons was pressed first.
    for (const std::string& name : kButtons) {
        if (!game.engine.Find("Marks/" + name)->ActiveSelf()) {
            pressed.push_back(name);
        }
    }
    EXPECT_EQ(pressed, row.pressed);
    if (*row.logged != '\0') {
        EXPECT_TRUE(game.log.Contains(row.logged));
    } else {
        // With input off, the back key must not even reach the logging of the state.
        EXPECT_FALSE(game.log.Contains("Radimo escape"));
    }
}

INSTANTIATE_TEST_SUITE_P(States, BackKeyTest, ::testing::ValuesIn(kBack),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(BackKeySceneTest, StateFollowsTheScene) {
    const std::pair<const char*, const char*> scenes[] = {
        {"EditorCharacter", "editor"}, {"EndMenu", "story"}, {"scene_3", "story"}};
    for (const auto& [scene, state] : scenes) {
        // A new game for each scene, so the state can't be carried over from the one before.
        testsupport::GameScene game;
        game.WriteLayout(scene, Layout());
        game.Load(scene);
        game.Step();
        auto* escape = game.engine.Find("Canvas")->GetComponent<EscapeButton>();
        EXPECT_EQ(escape->StateToEscape(), state) << scene;
        // In a story scene the home button is the panel's main-menu button.
        bool story = std::string(scene) == "scene_3";
        // The layout always names Canvas/Home as btnHome, so finding ButtonMainMenu here shows
        // that the component replaced the reference itself in scene_3.
        EXPECT_EQ(escape->btnHome->Owner().Name(), story ? "ButtonMainMenu" : "Home") << scene;
    }
}

}  // namespace
