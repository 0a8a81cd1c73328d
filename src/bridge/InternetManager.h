#pragma once
// The consent panel's keeper: one object that lives for the whole run, places a fresh copy of the
// panel into every loaded scene's "Canvas" and shows it while the host's last consent answer is not
// "true". The static flags are what the bridge's consent callbacks leave; later copies of the
// manager destroy themselves.
#include <string>
#include <string_view>

#include "bridge/Notice.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingTable.h"

namespace TemplateStory {

class InternetManager : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.InternetManager";

    engine::Ref<engine::Object> personalizedAdsPanel;  // the template, an inactive child
    engine::Ref<engine::Object> refPAP;                // its copy in the current scene
    engine::Ref<engine::Object> canvasInScene;

    static inline engine::Ref<InternetManager> instance;
    static inline bool personalizedAds = false;
    static inline bool isEU = false;
    static inline Notice OnPersonalizedAnswer;

    static void PersonalizedAnswerEvent() { OnPersonalizedAnswer.Raise(); }

    // Keeps the object across loads; a second manager destroys itself.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnSceneLoaded(const std::string& sceneName, int buildIndex) override;

    void InitPanels();
    bool HasInternet() const { return true; }
    void CheckForPersonalized();
    void EnablePersonalizedPanel(bool enable);

    static void RegisterSettings(engine::SettingTable& table);
    static void ResetForTests() {
        instance = nullptr;
        personalizedAds = false;
        isEU = false;
        OnPersonalizedAnswer.Clear();
    }

private:
    Notice::Token answerToken_ = 0;
};

}  // namespace TemplateStory
