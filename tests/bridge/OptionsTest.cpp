// The options panel: what it does when it opens, the sound switch, the language buttons, the name
// entry and the consent switches.
#include <gtest/gtest.h>

#include "bridge/AplicationOptionController.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/KeyValueStore.h"
#include "progress/GlobalVariables.h"
#include "sound/SoundManager.h"
#include "support/GameScene.h"

namespace {

using TemplateStory::AplicationOptionController;
using TemplateStory::GlobalVariables;

// Path of the panel; At adds a child's name to it.
constexpr const char* kO = "Canvas/Options";

// The flag decides just whether the controller is given a ccpaToggle; the CCPA object is in the
// layout either way. The children of Languages are named after the stored language codes, which is
// how "_fr" finds its flag. Both toggles start off, so a switch that is on after opening was set
// by the controller.
std::string Menu(bool withCcpa) {
    std::string ccpa = withCcpa ? R"( ccpaToggle="Canvas/Options/CCPA")" : "";
    return std::string(R"(<Layout>
  <Object name="VantrelCMS"><Component type="TemplateStory.VantrelCMS"/></Object>
  <Object name="SoundManager"><Component type="TemplateStory.SoundManager"/></Object>
  <Object name="Canvas">
    <Component type="TemplateStory.LanguageManager"/>
    <Object name="Options" active="false">
      <Component type="TemplateStory.AplicationOptionController" soundButton="Canvas/Options/SoundBtn"
                 curentlanguageImage="Canvas/Options/CurrentFlag" btnLanguageHolder="Canvas/Options/Languages"
                 sprtSoundOn="UI/On" sprtSoundOff="UI/Off" gdprToggle="Canvas/Options/GDPR")") +
           ccpa + R"(/>
      <Component type="TemplateStory.Language_Options" sound="Canvas/Options/Sound"/>
      <Object name="SoundBtn"><Component type="Image"/></Object>
      <Object name="Sound"><Component type="Text"/></Object>
      <Object name="CurrentFlag"><Component type="Image"/></Object>
      <Object name="Languages">
        <Object name="_usa"><Component type="Image" sprite="Flags/Usa"/></Object>
        <Object name="_fr"><Component type="Image" sprite="Flags/Fr"/></Object>
      </Object>
      <Object name="InputName"><Component type="InputField"/></Object>
      <Object name="GDPR"><Component type="Toggle" isOn="false">
        <Listener event="onValueChanged" target="Canvas/Options" component="TemplateStory.AplicationOptionController" method="GDPROnToggle"/>
      </Component></Object>
      <Object name="CCPA"><Component type="Toggle" isOn="false">
        <Listener event="onValueChanged" target="Canvas/Options" component="TemplateStory.AplicationOptionController" method="CCPAOnToggle"/>
      </Component></Object>
    </Object>
  </Object>
</Layout>)";
}

// Tests fill the store first and then call Open, because the panel reads its values as it becomes
// active.
class OptionsTest : public ::testing::Test {
protected:
    void Open(bool withCcpa = true) {
        game.WriteLayout("MainMenu", Menu(withCcpa));
        game.Load("MainMenu");
        // The layout keeps the panel inactive, so this line is the opening under test.
        game.engine.Find(kO)->SetActive(true);
        options = game.engine.FindObjectOfType<AplicationOptionController>();
        // A failure here leaves Open but not the calling test, which would go on with a null
        // controller.
        ASSERT_NE(options, nullptr);
    }
    template <typename T>
    T* At(const std::string& child) {
        // The child has to exist in the layout, since the result of Find is used without a check.
        return game.engine.Find(std::string(kO) + "/" + child)->GetComponent<T>();
    }
    // The book with one parsed scene, to see it emptied.
    void ParsedScene() {
        GlobalVariables::storyBook = std::make_unique<TemplateStory::StoryBook>();
        // One chapter with one scene and one item is the least that can show the items being
        // cleared.
        GlobalVariables::storyBook->listChapter.emplace_back().listStoryScene.emplace_back();
        GlobalVariables::storyBook->listChapter[0].listStoryScene[0].listStoryItems.push_back(
            std::make_unique<TemplateStory::StoryItem>());
    }
    bool SceneParsed() const {
        // Needs ParsedScene to have run, as it indexes chapter 0 and scene 0. Choosing a language
        // may empty the item list but has to leave the chapter and the scene in place.
        return !GlobalVariables::storyBook->listChapter[0].listStoryScene[0].listStoryItems.empty();
    }

    testsupport::GameScene game;
    AplicationOptionController* options = nullptr;
};

// The store and the book are prepared before Open, because the opening itself reads the first and
// empties the second.
TEST_F(OptionsTest, OpeningShowsSoundLanguageAndStoredConsentsWithoutCallingTheHost) {
    game.store->SetString("choosenLanguage", "_fr");
    game.store->SetString("CCPA", "False");  // "GDPR" never stored: on
    ParsedScene();
    Open();
    EXPECT_EQ(At<engine::Image>("SoundBtn")->Sprite(), "UI/On");
    EXPECT_EQ(At<engine::Text>("Sound")->GetText(), "Sound ON");
    // The current flag takes its sprite from the language button whose name equals the stored
    // code.
    EXPECT_EQ(At<engine::Image>("CurrentFlag")->Sprite(), "Flags/Fr");
    EXPECT_TRUE(game.log.Contains("Jezik za namestanje: _fr"));
    EXPECT_FALSE(SceneParsed());  // the current language still empties the parsed scenes
    EXPECT_TRUE(At<engine::Toggle>("GDPR")->IsOn());
    EXPECT_FALSE(At<engine::Toggle>("CCPA")->IsOn());
    // Opening has moved the GDPR switch from the layout's off to on, and that switch has a
    // listener which leads to the host. The change must still not be reported, as no player made
    // it.
    EXPECT_TRUE(game.HostCalls().empty());
    // A player's toggle reaches the host.
    At<engine::Toggle>("GDPR")->SetIsOn(false);
    At<engine::Toggle>("CCPA")->SetIsOn(true);
    // GDPR is sent as the switch stands, CCPA the other way round: switching it on sends false.
    EXPECT_EQ(game.HostCalls(), (std::vector<std::string>{"SetGDPRConsent(false)", "SetCCPAConsent(false)"}));
}

TEST_F(OptionsTest, EveryOpeningChoosesTheCurrentLanguageAgain) {
    Open();
    // Filled after the first opening, so only the second one can empty it.
    ParsedScene();
    // The panel has to be closed first, since activating an active object would be no new opening.
    game.engine.Find(kO)->SetActive(false);
    game.engine.Find(kO)->SetActive(true);
    EXPECT_FALSE(SceneParsed());
}

TEST_F(OptionsTest, TheSoundSwitchPressedTwiceStoresTwiceAndTheLabelFollows) {
    Open();
    options->SetSound();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(game.store->GetInt("SoundOn", -1), 0);
    EXPECT_EQ(At<engine::Image>("SoundBtn")->Sprite(), "UI/Off");
    // The label belongs to Language_Options, a different component from the controller that was
    // pressed, so the press has to reach it as well.
    EXPECT_EQ(At<engine::Text>("Sound")->GetText(), "Sound OFF");
    // With the key removed, the 1 expected below can only come from a write made by the second
    // press.
    game.store->DeleteKey("SoundOn");
    options->SetSound();
    EXPECT_EQ(game.store->GetInt("SoundOn", -1), 1);
    EXPECT_EQ(At<engine::Image>("SoundBtn")->Sprite(), "UI/On");
    EXPECT_EQ(At<engine::Text>("Sound")->GetText(), "Sound ON");
}

TEST_F(OptionsTest, ANameGoesToBothNamesAndAnEmptyOneToNeither) {
    Open();
    At<engine::InputField>("InputName")->SetText("Mira");
    options->SetName(At<engine::InputField>("InputName"));
    EXPECT_EQ(game.store->GetString("myname"), "Mira");
    EXPECT_EQ(game.store->GetString("myAvatarName"), "Mira");
    // Drops the lines of the accepted name, so the count below covers the empty entry alone.
    game.log.Clear();
    At<engine::InputField>("InputName")->SetText("");
    options->SetName(At<engine::InputField>("InputName"));
    EXPECT_EQ(GlobalVariables::strMyName, "Mira");
    EXPECT_EQ(GlobalVariables::strMyAvatarName, "Mira");
    int refusals = 0;
    for (const auto& line : game.log.Lines()) {
        // The comparison adds 1 for a matching line and 0 for another.
        refusals += line.text == "Invalid Format - prazan string";
    }
    // Two refusals, because the player's name and the avatar's name each reject the empty text for
    // themselves.
    EXPECT_EQ(refusals, 2);
}

TEST_F(OptionsTest, NoCcpaSwitchAndAnUnofferedLanguageOpenWithoutHarm) {
    game.store->SetString("choosenLanguage", "_ko");  // a language the panel does not offer
    Open(false);
    // No button matches, so the image keeps the empty sprite it has in the layout and the miss is
    // logged.
    EXPECT_EQ(At<engine::Image>("CurrentFlag")->Sprite(), "");
    EXPECT_TRUE(game.log.Contains("no language button \"_ko\""));
    // The controller has no CCPA switch to read here; the handler must return without a host call.
    options->CCPAOnToggle();
    EXPECT_TRUE(game.HostCalls().empty());
}

}  // namespace
