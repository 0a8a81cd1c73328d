/*
 * Brings the panel's controls in line with the current sound, language and consents when it is
 * enabled, and passes presses on to SoundManager, LanguageManager, GlobalVariables or VantrelCMS.
 * For sound and language the start methods end in the same setters as a press, so enabling the
 * panel also applies those values again. The consent switches are filled without notifying, so
 * filling them does not run their toggle handlers.
 */
#include "bridge/AplicationOptionController.h"

#include "bridge/VantrelCMS.h"
#include "engine/core/Object.h"
#include "i18n/LanguageManager.h"
#include "i18n/LanguageScreens.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progress/GlobalVariables.h"
#include "sound/SoundManager.h"

namespace TemplateStory {

namespace {

using platform::Log;

// A consent stored as "True", or never stored.
bool StoredConsent(const char* key) {
    // Without a store the consent counts as given. The comparison is exact, so any stored text
    // other than "True" reads as refused.
    platform::KeyValueStore* store = platform::Services::Current().store;
    return store == nullptr || store->GetString(key, "True") == "True";
}

VantrelCMS* Bridge(std::string_view operation) {
    VantrelCMS* bridge = VantrelCMS::Instance();
    if (bridge == nullptr) {
        Log::Error("AplicationOptionController.{}: no VantrelCMS", operation);
    }
    return bridge;
}

}  // namespace

void AplicationOptionController::OnEnable() {
    // The first enabling sets up sound, language and consents; later ones apply only the language
    // again.
    if (!opened_) {
        opened_ = true;
        SetStartSound();
        SetStartLanguage();
        SetConsents();
        return;
    }
    SetStartLanguage();
}

void AplicationOptionController::SetStartSound() {
    if (SoundManager::soundOn) {
        SetSoundOn();
    } else {
        SetSoundOff();
    }
}

void AplicationOptionController::SetStartLanguage() {
    // The code doubles as the name of the button to find. An empty code or an unset holder is
    // treated like a missing button.
    const std::string& code = GeneralGlobalVariables::strMyLanguage;
    engine::Object* button =
        btnLanguageHolder && !code.empty() ? btnLanguageHolder->FindChild(code) : nullptr;
    if (button == nullptr) {
        Log::Error("AplicationOptionController.SetStartLanguage: no language button \"{}\"; the flag stays",
                   code);
        return;
    }
    SetLanguage(button);
}

void AplicationOptionController::SetConsents() {
    if (gdprToggle) {
        gdprToggle->SetIsOnWithoutNotify(StoredConsent("GDPR"));
    }
    if (ccpaToggle) {
        ccpaToggle->SetIsOnWithoutNotify(StoredConsent("CCPA"));
    }
}

// The state is asked of SoundManager, so the panel holds no copy that could differ.
void AplicationOptionController::SetSound() {
    if (SoundManager::soundOn) {
        SetSoundOff();
    } else {
        SetSoundOn();
    }
}

void AplicationOptionController::SetSoundOn() {
    SoundManager::SoundOn();
    ShowSound(sprtSoundOn);
}

void AplicationOptionController::SetSoundOff() {
    SoundManager::SoundOff();
    ShowSound(sprtSoundOff);
}

// Called after SoundManager has switched, so the label is refreshed from the new state, even when
// no sound button is set.
void AplicationOptionController::ShowSound(const std::string& sprite) {
    if (soundButton) {
        soundButton->SetSprite(sprite);
    }
    // The panel's sound label says what the switch now is.
    if (Language_Options* labels = Owner().GetComponent<Language_Options>()) {
        labels->OnLanguageChange();
    }
}

// The button supplies both the flag picture and, through its object name, the language code.
// Without a LanguageManager the flag still changes and the story items are still cleared.
void AplicationOptionController::SetLanguage(engine::Object* button) {
    if (button == nullptr) {
        Log::Error("AplicationOptionController.SetLanguage: no language button given");
        return;
    }
    Log::Info("Jezik za namestanje: {}", button->Name());
    if (curentlanguageImage) {
        if (engine::Image* flag = button->GetComponent<engine::Image>()) {
            curentlanguageImage->SetSprite(flag->Sprite());
        }
    }
    if (LanguageManager* manager = LanguageManager::Instance()) {
        manager->SetChangeLanguageSceneMenu(button->Name());
    } else {
        Log::Error("AplicationOptionController.SetLanguage: no LanguageManager in this scene");
    }
    // The next scene is read again, in the language now chosen.
    if (GlobalVariables::storyBook) {
        GlobalVariables::storyBook->ClearAllStoryItems();
    }
}

void AplicationOptionController::SetName(engine::InputField* text) {
    if (text == nullptr) {
        Log::Error("AplicationOptionController.SetName: no name field given");
        return;
    }
    // The same text becomes both names, and an empty entry is passed on as it is.
    std::string name = text->GetText();
    GlobalVariables::SetMyName(name);
    GlobalVariables::SetMyAvatartName(name);
}

void AplicationOptionController::GDPROnToggle() {
    // An unset toggle ends here silently; the missing bridge is logged only when there is a toggle
    // to report.
    if (VantrelCMS* bridge = gdprToggle ? Bridge("GDPROnToggle") : nullptr) {
        bridge->ToggledGDPR(gdprToggle->IsOn());
    }
}

void AplicationOptionController::CCPAOnToggle() {
    if (VantrelCMS* bridge = ccpaToggle ? Bridge("CCPAOnToggle") : nullptr) {
        bridge->ToggledCCPA(ccpaToggle->IsOn());
    }
}

// These strings are the names by which settings find their fields, so renaming a member does not
// require changing its string.
void AplicationOptionController::RegisterSettings(engine::SettingTable& table) {
    using A = AplicationOptionController;
    table.Add("soundButton", &A::soundButton);
    table.Add("curentlanguageImage", &A::curentlanguageImage);
    table.Add("btnLanguageHolder", &A::btnLanguageHolder);
    table.Add("sprtSoundOn", &A::sprtSoundOn);
    table.Add("sprtSoundOff", &A::sprtSoundOff);
    table.Add("inputName", &A::inputName);
    table.Add("gdprToggle", &A::gdprToggle);
    table.Add("ccpaToggle", &A::ccpaToggle);
}

void AplicationOptionController::RegisterMethods(engine::MethodTable& table) {
    using A = AplicationOptionController;
    table.Add("SetSound", &A::SetSound);
    table.Add("SetSoundOn", &A::SetSoundOn);
    table.Add("SetSoundOff", &A::SetSoundOff);
    table.Add("SetLanguage", &A::SetLanguage);
    table.Add("SetName", &A::SetName);
    table.Add("GDPROnToggle", &A::GDPROnToggle);
    table.Add("CCPAOnToggle", &A::CCPAOnToggle);
    table.Add("RateApp", &A::RateApp);
}

}  // namespace TemplateStory
