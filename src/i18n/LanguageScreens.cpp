/*
 * Binds each screen's labels to the strings they show, as tables that LabelScreen walks for
 * settings, fonts and texts. A row holds the address of a LanguageManager string, not a copy, so a
 * redraw after a new table is loaded picks up the new text without touching these rows. Adding a
 * label takes a field in the class, a row here and a larger array size in both places.
 */
#include "i18n/LanguageScreens.h"

#include "i18n/LanguageManager.h"
#include "platform/Log.h"
#include "sound/SoundManager.h"

namespace TemplateStory {

using LM = LanguageManager;
using Editor = Language_EditorCharacter;
using Options = Language_Options;

// The editor's labels come in another order than the strings of the language file.
const std::array<ScreenLabel<Editor>, 6> Editor::kLabels = {{
    {"hairStyle", &Editor::hairStyle, &LM::hairStyles},
    {"hairColor", &Editor::hairColor, &LM::hairColours},
    {"hairAccessories", &Editor::hairAccessories, &LM::hairAccessories},
    {"skinColor", &Editor::skinColor, &LM::skinColors},
    {"wingsColor", &Editor::wingsColor, &LM::wingsColors},
    {"outfits", &Editor::outfits, &LM::outfits},
}};

// Row order is registration order, and the first column is the name under which the field is
// filled from the scene's settings.
const std::array<ScreenLabel<Language_EndMenu>, 3> Language_EndMenu::kLabels = {{
    {"end", &Language_EndMenu::end, &LM::end},
    {"moreGames", &Language_EndMenu::moreGames, &LM::moreGames},
    {"watchVideo", &Language_EndMenu::watchVideo, &LM::watchVideo},
}};

const std::array<ScreenLabel<Language_InsertName>, 1> Language_InsertName::kLabels = {{
    {"insertName", &Language_InsertName::insertName, &LM::insertName},
}};

// The null text makes the shared text pass skip `sound`, while the label is still registered for
// settings and fonts; OnLanguageChange writes it.
const std::array<ScreenLabel<Options>, 5> Options::kLabels = {{
    {"languages", &Options::languages, &LM::languages},
    {"rate", &Options::rate, &LM::rate},
    {"setName", &Options::setName, &LM::setName},
    {"sound", &Options::sound, nullptr},
    {"settings", &Options::settings, &LM::settings},
}};

const std::array<ScreenLabel<Language_StartLanguage>, 1> Language_StartLanguage::kLabels = {{
    {"chooseLanguage", &Language_StartLanguage::chooseLanguage, &LM::chooseLanguage},
}};

const std::array<ScreenLabel<Language_PopUpShare>, 1> Language_PopUpShare::kLabels = {{
    {"btnShare", &Language_PopUpShare::btnShare, nullptr},
}};

// With no rows the loops do nothing, yet the empty label list is still created, so SetFont does
// not register again.
const std::array<ScreenLabel<Language_PopUpAlert>, 0> Language_PopUpAlert::kLabels = {};
const std::array<ScreenLabel<Language_PopUpTemplate>, 0> Language_PopUpTemplate::kLabels = {};

void Editor::Awake() {
    platform::Log::Info("Awake");
}

void Language_EndMenu::Awake() {
    platform::Log::Info("Awake");
}

void Options::OnLanguageChange() {
    LabelScreen::OnLanguageChange();
    // Picks one of two strings by the sound state, which a table row with a single fixed address
    // cannot express.
    Write(sound, SoundManager::soundOn ? LM::soundOn : LM::soundOff);
}

}  // namespace TemplateStory
