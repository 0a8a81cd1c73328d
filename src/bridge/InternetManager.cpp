/*
 * Keeps one manager across scene loads and ties three events together: waking claims `instance`, a
 * scene load clones the panel under the canvas, and a raised consent notice shows or hides that
 * clone.
 */
#include "bridge/InternetManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace TemplateStory {

void InternetManager::Awake() {
    engine::Engine& engine = GetEngine();
    engine.DontDestroyOnLoad(Owner());
    // At once, so that the copy neither hears this load's notice nor places a second panel.
    if (engine.FindObjectsOfType<InternetManager>(true).size() >= 2) {
        engine.DestroyImmediate(Owner());
        return;
    }
    instance = this;
}

void InternetManager::OnEnable() {
    // Zero marks "not subscribed": Notice hands out tokens from 1. The check keeps a repeated
    // enable from adding a second handler.
    if (answerToken_ == 0) {
        answerToken_ = OnPersonalizedAnswer.Subscribe([this] { CheckForPersonalized(); });
    }
}

void InternetManager::OnDisable() {
    OnPersonalizedAnswer.Unsubscribe(answerToken_);
    answerToken_ = 0;
}

void InternetManager::OnDestroy() {
    // Harmless after an earlier disable, since token 0 matches no handler.
    OnDisable();
}

void InternetManager::OnSceneLoaded(const std::string& /*sceneName*/, int /*buildIndex*/) {
    if (IsActiveAndEnabled()) {
        InitPanels();
    }
}

void InternetManager::InitPanels() {
    engine::Object* canvas = GetEngine().Find("Canvas");
    if (canvas == nullptr || !personalizedAdsPanel) {
        return;
    }
    canvasInScene = canvas;
    refPAP = &GetEngine().Clone(*personalizedAdsPanel, canvas);
}

void InternetManager::CheckForPersonalized() {
    EnablePersonalizedPanel(!personalizedAds);
}

void InternetManager::EnablePersonalizedPanel(bool enable) {
    if (refPAP) {
        refPAP->SetActive(enable);
    }
}

void InternetManager::RegisterSettings(engine::SettingTable& table) {
    table.Add("personalizedAdsPanel", &InternetManager::personalizedAdsPanel);
}

}  // namespace TemplateStory
