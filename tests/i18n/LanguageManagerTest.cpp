/*
 * Checks how a language code turns into interface strings, a font and a stored setting. The tests
 * write small tables, send the manager a scene load or a code, and then read its static strings,
 * the store, the log and the labels of screens. The strings and the chosen code are static, so the
 * fixture resets them before and after a test. Without a table the strings already held stay, and
 * several tests use that to see what changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "i18n/ArabicFixedLabel.h"
#include "i18n/LanguageManager.h"
#include "i18n/LanguageScreens.h"
#include "platform/Text.h"
#include "progress/GlobalVariables.h"
#include "shell/SceneLookup.h"
#include "sound/SoundManager.h"
#include "support/StoryFixture.h"

namespace {

using namespace TemplateStory;
using LM = LanguageManager;

// A table whose entry i reads `text(i)`; names vary, since only the order counts.
template <typename Text>
std::string Table(int count, Text text) {
    // The tags repeat as e0, e1, e2, e0, so a reader that went by name would mix the entries up.
    // The text goes in unescaped and must not contain markup.
    std::string xml = "<language>";
    for (int i = 0; i < count; ++i) {
        xml += "<e" + std::to_string(i % 3) + ">" + text(i) + "</e" + std::to_string(i % 3) + ">";
    }
    return xml + "</language>";
}

class LanguageManagerTest : public testsupport::StoryFixture {
protected:
    LanguageManagerTest() {
        LM::ResetForTests();
        GeneralGlobalVariables::ResetForTests();
        manager = &engine.CreateObject("LoadingScreen").AddComponent<LM>();
        manager->fallBackFont = "Fallback";
        manager->koreanFont = "Korean";
    }
    ~LanguageManagerTest() override { LM::ResetForTests(); }

    void WriteTable(const std::string& code, const std::string& xml) {
        // The code brings its own underscore: "_fr" is written as Language_fr.
        std::filesystem::create_directories(Content() / "TemplateStory/XML/Language");
        WriteXml("Language/Language" + code, xml);
    }

    // A label object under `parent` with a Text in `font`.
    engine::Ref<engine::Text> Label(engine::Object& parent, const std::string& name,
                                    const std::string& font) {
        auto& text = engine.CreateObject(name, &parent).AddComponent<engine::Text>();
        text.SetFont(font);
        // A marker: a label that still reads this was never given a string.
        text.SetText("scene text");
        return text;
    }
    static std::string TextOf(const engine::Ref<engine::Text>& label) { return label->GetText(); }
    static std::string FontOf(const engine::Ref<engine::Text>& label) { return label->Font(); }

    engine::Engine engine;
    // Declared after the engine it is built on, because members are initialised in the order of
    // declaration and destroyed in reverse.
    SceneLookup::Scope lookup{engine};
    LM* manager = nullptr;
};

TEST_F(LanguageManagerTest, LoadingSceneTakesTheStoredCodeAndTheMainMenuStoresUsaAtFirstStart) {
    WriteTable("_usa", Table(31, [](int i) { return "usa " + std::to_string(i); }));
    manager->OnSceneLoaded("Loading", 0);
    EXPECT_EQ(LM::chosenLanguage, "");
    EXPECT_EQ(LM::soundOn, "Sound ON");
    EXPECT_TRUE(log.Lines().empty());  // no file for the empty code is the normal first start

    manager->OnSceneLoaded("MainMenu", 1);
    EXPECT_EQ(GeneralGlobalVariables::strMyLanguage, "_usa");
    EXPECT_EQ(Store().GetString("choosenLanguage"), "_usa");
    EXPECT_EQ(LM::chosenLanguage, "_usa");
    EXPECT_EQ(LM::soundOn, "usa 0");
    EXPECT_EQ(LM::exit, "usa 30");
    EXPECT_EQ(LM::settings, "usa 18");  // the unused positions 5, 6 and 16 are skipped
    // The table filled all 31 positions and this string is still the default, so it does not come
    // from the table.
    EXPECT_EQ(LM::noVideoAvailable, "No Video Available!");
}

TEST_F(LanguageManagerTest, StoredGreekBecomesUsaAtTheNextStart) {
    Store().SetString("choosenLanguage", "_el");
    manager->OnSceneLoaded("MainMenu", 1);
    EXPECT_EQ(Store().GetString("choosenLanguage"), "_usa");
    EXPECT_EQ(LM::chosenLanguage, "_usa");
}

TEST_F(LanguageManagerTest, ArabicShapesTheInterfaceStringsButNotTheConsentTexts) {
    const auto word = [](int i) { return "سلام " + std::to_string(i); };
    WriteTable("_ar", Table(31, word));
    manager->SetChangeLanguageSceneMenu("_ar");
    EXPECT_TRUE(log.Contains("RadimoFiksaciju Arapskog"));
    // 25 and 26 are the two sides of the border between shaped and unshaped strings, so a shift by
    // one fails here.
    const std::vector<std::pair<const std::string*, int>> positions = {
        {&LM::soundOn, 0},      {&LM::completPrevious, 17}, {&LM::wingsColors, 25},
        {&LM::adsQuestion, 26}, {&LM::noInternet, 29},      {&LM::exit, 30}};
    for (const auto& [text, i] : positions) {
        EXPECT_EQ(*text, i <= 25 ? platform::text::Shape(word(i), false, false) : word(i)) << i;
    }
    EXPECT_EQ(manager->GetFont("Regular"), "Fallback");
}

TEST_F(LanguageManagerTest, ShortTableUpdatesWhatItHasAndIsReported) {
    // Positions 0 to 19 exist: hairStyles is the last to get its string, and skinColors keeps the
    // built-in one.
    WriteTable("_fr", Table(20, [](int i) { return "fr " + std::to_string(i); }));
    manager->SetChangeLanguageSceneMenu("_fr");
    EXPECT_EQ(LM::hairStyles, "fr 19");
    EXPECT_EQ(LM::skinColors, "Skin colours");
    EXPECT_TRUE(log.Contains("Error XML parssing...."));

    // The closing tag does not match, so the table cannot be parsed and the strings of the
    // previous one stay.
    WriteTable("_fr", "<language><a>broken</language>");
    manager->SetChangeLanguageSceneMenu("_fr");
    EXPECT_EQ(LM::soundOn, "fr 0");
}

TEST_F(LanguageManagerTest, MissingTableKeepsTheStringsAndNamesThePath) {
    manager->SetChangeLanguageSceneMenu("_de");
    EXPECT_EQ(LM::soundOn, "Sound ON");
    EXPECT_TRUE(log.Contains("TemplateStory/XML/Language/Language_de"));
    // A listed code is stored even without a table. The next test shows the opposite: an unlisted
    // code takes its table but is not stored.
    EXPECT_EQ(Store().GetString("choosenLanguage"), "_de");
}

TEST_F(LanguageManagerTest, UnlistedCodeLoadsItsTableButIsNotStored) {
    Store().SetString("choosenLanguage", "_fr");
    WriteTable("_xx", Table(31, [](int i) { return "xx " + std::to_string(i); }));
    manager->SetChangeLanguageSceneMenu("_xx");
    EXPECT_EQ(LM::chosenLanguage, "_xx");
    EXPECT_EQ(LM::soundOn, "xx 0");
    EXPECT_EQ(Store().GetString("choosenLanguage"), "_fr");
    EXPECT_TRUE(log.Contains("Jezik --_xx-- ne postoji u listi jezika!!!"));
}

TEST_F(LanguageManagerTest, FontFollowsTheSubstringLists) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"_ru", "Fallback"}, {"_ko", "Korean"}, {"_usa", "Regular"}, {"_ja", "Regular"}, {"", "Fallback"}};
    for (const auto& [code, font] : cases) {
        LM::chosenLanguage = code;
        EXPECT_EQ(manager->GetFont("Regular"), font) << code;
    }
    EXPECT_EQ(LM::Instance(), manager);
    engine.Destroy(manager->Owner());
    // The destroyed manager is gone after this step. Instance is then null, and the static FontFor
    // hands back the font it was given.
    engine.Step(0.016);
    EXPECT_EQ(LM::Instance(), nullptr);
    EXPECT_EQ(LM::FontFor("Regular"), "Regular");
}

TEST_F(LanguageManagerTest, ListedScreensTakeTheFontThenTheTextAndReturnToTheirOwnFont) {
    WriteTable("_fr", Table(31, [](int i) { return "fr " + std::to_string(i); }));
    engine::Object& canvas = engine.CreateObject("Canvas");
    engine::Object& options = engine.CreateObject("Options", &canvas);
    auto& screen = options.AddComponent<Language_Options>();
    screen.languages = Label(options, "Languages", "Round");
    screen.sound = Label(options, "Sound", "Square");
    engine::Object& share = engine.CreateObject("Share", &canvas);
    auto& shareScreen = share.AddComponent<Language_PopUpShare>();
    shareScreen.btnShare = Label(share, "Share", "Round");
    engine::Object& unlisted = engine.CreateObject("StartLanguage", &canvas);
    auto& start = unlisted.AddComponent<Language_StartLanguage>();
    start.chooseLanguage = Label(unlisted, "Label", "Round");
    // StartLanguage is built like the other two but left out here, to show that a change reaches
    // only listed screens.
    manager->arrAllMeniWithLanguage = {options, share};

    // The sound label shows entry 1 while this switch is off and entry 0 while it is on, which the
    // second round below checks.
    SoundManager::soundOn = false;
    manager->SetChangeLanguageSceneMenu("_fr");
    EXPECT_EQ(TextOf(screen.languages), "fr 2");
    EXPECT_EQ(TextOf(screen.sound), "fr 1");  // the switch is off
    EXPECT_EQ(TextOf(shareScreen.btnShare), "scene text");
    SoundManager::soundOn = true;

    // The codes run one after another on the same labels. Reaching "Round" again after two other
    // fonts shows that a label's own font is remembered and not taken from its current one. No
    // table exists for these codes, so the French strings stay while the fonts change.
    const std::vector<std::pair<std::string, std::string>> fonts = {
        {"_ru", "Fallback"}, {"_ko", "Korean"}, {"_usa", "Round"}};
    for (const auto& [code, font] : fonts) {
        manager->SetChangeLanguageSceneMenu(code);
        EXPECT_EQ(FontOf(screen.languages), font) << code;
        EXPECT_EQ(FontOf(shareScreen.btnShare), font) << code;
    }
    EXPECT_EQ(FontOf(screen.sound), "Square");
    EXPECT_EQ(TextOf(screen.sound), "fr 0");                // on again, and no table for the others
    EXPECT_EQ(TextOf(start.chooseLanguage), "scene text");  // never listed, never redrawn
    EXPECT_EQ(FontOf(start.chooseLanguage), "Round");
}

TEST_F(LanguageManagerTest, EditorLabelsTakeTheirStringsInTheirOwnOrder) {
    engine::Object& editor = engine.CreateObject("Editor");
    auto& screen = editor.AddComponent<Language_EditorCharacter>();
    EXPECT_TRUE(log.Contains("Awake"));
    screen.hairColor = Label(editor, "HairColor", "Round");
    screen.wingsColor = Label(editor, "Wings", "Round");
    // Called directly and with no table loaded, so the labels get the built-in strings.
    screen.OnLanguageChange();
    EXPECT_EQ(TextOf(screen.hairColor), "Hair colours");
    EXPECT_EQ(TextOf(screen.wingsColor), "Wings colours");
    ASSERT_TRUE(screen.listTextStructura);
    EXPECT_EQ(screen.listTextStructura->size(), 6u);  // labels the scene left out register as none
}

TEST_F(LanguageManagerTest, FixedLabelShapesItsTextWhenItFirstBecomesActive) {
    engine::Object& object = engine.CreateObject("Title");
    object.AddComponent<engine::Text>().SetText("سلام ١");
    auto& label = object.AddComponent<ArabicFixedLabel>();
    // Both flags are on by default, unlike for the interface strings, which are shaped with both
    // off; the expected text below passes true twice for that reason.
    EXPECT_TRUE(label.showTashkeel && label.useHinduNumbers);
    engine.Step(0.016);
    EXPECT_EQ(object.GetComponent<engine::Text>()->GetText(), platform::text::Shape("سلام ١", true, true));
}

}  // namespace
