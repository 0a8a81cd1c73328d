/*
 * Switches the interface language in a fixed order: store the choice, load its strings, then
 * redraw the listed screens. A redrawn screen comes back here through FontFor, which asks the
 * current manager which font the chosen language needs. Scene starts and scene loads feed the same
 * path, except that build index 0 only loads strings.
 */
#include "i18n/LanguageManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SettingTable.h"
#include "i18n/LanguageBase.h"
#include "platform/KeyValueStore.h"
#include "platform/Services.h"
#include "progress/GlobalVariables.h"
#include "shell/SceneLookup.h"

namespace TemplateStory {

namespace {

constexpr const char* kLanguageKey = "choosenLanguage";

// Plain substring search: "_ko" is found in "_ko", and an empty code is found in any text.
bool Contains(const std::string& text, const std::string& code) {
    return text.find(code) != std::string::npos;
}

}  // namespace

LanguageManager* LanguageManager::Instance() {
    // The search runs only while the cached reference is empty; a later call reuses what it found.
    if (!instance) {
        if (const engine::Engine* running = SceneLookup::Current()) {
            instance = running->FindObjectOfType<LanguageManager>();
        }
    }
    return instance.Get();
}

void LanguageManager::SetChangeLanguageSceneMenu(std::string name) {
    // Comes first because the next line moves `name` away.
    GeneralGlobalVariables::SetMyLanguge(name);
    chosenLanguage = std::move(name);
    // Needs chosenLanguage set, since the table's path is built from it, and must precede the
    // redraw, which copies the strings into labels.
    RefreshTexts();
    for (const engine::Ref<engine::Object>& screen : arrAllMeniWithLanguage) {
        if (LanguageBase* base = screen ? screen->GetComponent<LanguageBase>() : nullptr) {
            base->OnLanguageChange();
        }
    }
}

std::string LanguageManager::GetFont(const std::string& myFont) const {
    // Tested before the Korean list, so a code found in both gets the fallback font.
    if (Contains(badLanguages, chosenLanguage)) {
        return fallBackFont;
    }
    if (Contains(badLanguages2, chosenLanguage)) {
        return koreanFont;
    }
    return myFont;
}

std::string LanguageManager::FontFor(const std::string& myFont) {
    const LanguageManager* manager = Instance();
    return manager ? manager->GetFont(myFont) : myFont;
}

void LanguageManager::Start() {
    if (GetEngine().ActiveSceneBuildIndex() != 0) {
        StartStep();
    }
}

void LanguageManager::OnSceneLoaded(const std::string& /*sceneName*/, int buildIndex) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (buildIndex == 0) {
        // Reads the stored code straight from the store and redraws no screen; without a store the
        // code becomes empty.
        const platform::KeyValueStore* store = platform::Services::Current().store;
        chosenLanguage = store ? store->GetString(kLanguageKey) : std::string();
        RefreshTexts();
    } else if (buildIndex == 1) {
        StartStep();
    }
}

void LanguageManager::StartStep() {
    GeneralGlobalVariables::SetStoryShop();
    SetChangeLanguageSceneMenu(GeneralGlobalVariables::strMyLanguage);
}

void LanguageManager::RegisterSettings(engine::SettingTable& table) {
    table.Add("fallBackFont", &LanguageManager::fallBackFont);
    table.Add("koreanFont", &LanguageManager::koreanFont);
    table.Add("arrAllMeniWithLanguage", &LanguageManager::arrAllMeniWithLanguage);
}

void LanguageManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("SetChangeLanguageSceneMenu", &LanguageManager::SetChangeLanguageSceneMenu);
}

}  // namespace TemplateStory
