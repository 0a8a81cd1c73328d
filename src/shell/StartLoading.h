#pragma once
// The loading screen: keeps the screen awake, fills two bars in timed phases, tells the host that
// ads are off, then loads the main menu in the background while a third bar follows the load, and
// lets it take over at 90 %. The bridge's start-ad notices can cut the waits short.
#include <memory>
#include <string_view>

#include "bridge/Notice.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SettingTable.h"
#include "engine/ui/Slider.h"

namespace TemplateStory {

class StartLoading : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.StartLoading";

    engine::Ref<engine::Slider> loadingBarWarmUp;
    engine::Ref<engine::Slider> loadingBarStartAd;
    engine::Ref<engine::Slider> loadingBarScene;
    float warmUpTime = 0.5f;
    float startAdTimeShort = 0.5f;

    void Start() override;
    void OnDestroy() override;

    // Restores the screen's sleep time-out and lets a started load activate.
    void EnableSceneActivation();
    void SetStartAdReady() { startAdReady_ = true; }

    static void RegisterMethods(engine::MethodTable& table);
    static void RegisterSettings(engine::SettingTable& table);

private:
    engine::Sequence WaitForWarmUp();
    engine::Sequence WaitForStartAd();
    engine::Sequence LoadScene();
    // Steps of 0.01 s, counted as whole steps, each adding its share to the bar.
    engine::Sequence TimedPhase(engine::Ref<engine::Slider> bar, float maxTime, bool endsWhenAdReady);

    std::shared_ptr<engine::SceneLoad> asyncOperation_;
    bool startAdReady_ = false;
    int oldTimeout_ = 0;
    bool callOnce_ = false;
    Notice::Token finishedToken_ = 0;
    Notice::Token readyToken_ = 0;
};

}  // namespace TemplateStory
