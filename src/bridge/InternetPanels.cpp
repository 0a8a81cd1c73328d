/*
 * Fills the panel's labels whenever it is enabled and carries out its two answers. "Yes" goes to
 * the bridge's consent request; "no" saves progress if the active scene is a story scene, then
 * schedules Quit, which ends the engine's run.
 */
#include "bridge/InternetPanels.h"

#include "bridge/VantrelCMS.h"
#include "engine/core/Engine.h"
#include "i18n/LanguageManager.h"
#include "platform/Log.h"
#include "progress/GlobalVariables.h"
#include "shell/Aplikacija.h"

namespace TemplateStory {

namespace {

void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);  // as it stands: these labels are not shaped
    }
}

}  // namespace

void InternetPanels::OnEnable() {
    Show(adPersonalizationQuestion, LanguageManager::adsQuestion);
    Show(yesContinue, LanguageManager::yesContinue);
    Show(noExitApp, LanguageManager::noExit);
}

void InternetPanels::OpenPersonalizedAds() {
    if (VantrelCMS* bridge = VantrelCMS::Instance()) {
        bridge->CheckConsent();
    } else {
        platform::Log::Error("InternetPanels.OpenPersonalizedAds: no VantrelCMS to ask for consent");
    }
}

void InternetPanels::ExitApp() {
    // The text may stand anywhere in the scene's name, in lower case: "scene_3" and
    // "intro_scene_3" both save, "Scene_3" does not.
    if (GetEngine().ActiveSceneName().find("scene_") != std::string::npos) {
        if (Aplikacija* application = Aplikacija::Instance()) {
            application->SaveProgress();
        } else {
            platform::Log::Warning(
                "InternetPanels.ExitApp: no Aplikacija in a story scene; saving the cursor");
            // Without the application object, progress is still saved directly, so leaving does
            // not depend on it.
            GlobalVariables::SaveCurrentProgress();
        }
    }
    // Quit is named by a string, so renaming the method means changing this text and its entry in
    // RegisterMethods. The save above has already been called when the delay starts.
    Invoke("Quit", 0.5);
}

void InternetPanels::Quit() {
    GetEngine().Quit();
}

void InternetPanels::RegisterSettings(engine::SettingTable& table) {
    table.Add("adPersonalizationQuestion", &InternetPanels::adPersonalizationQuestion);
    table.Add("yesContinue", &InternetPanels::yesContinue);
    table.Add("noExitApp", &InternetPanels::noExitApp);
}

void InternetPanels::RegisterMethods(engine::MethodTable& table) {
    table.Add("OpenPersonalizedAds", &InternetPanels::OpenPersonalizedAds);
    table.Add("ExitApp", &InternetPanels::ExitApp);
    table.Add("Quit", &InternetPanels::Quit);
}

}  // namespace TemplateStory
