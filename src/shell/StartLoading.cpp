/*
 * Three chained sequences drive the screen: WaitForWarmUp starts WaitForStartAd, which starts
 * LoadScene, and each begins only when the one before has run its steps. The bridge's two notices
 * arrive beside this chain and meet it through members: startAdReady_ ends the second wait, and
 * asyncOperation_ lets EnableSceneActivation release the load. Start must run first, since it
 * saves the sleep time-out that EnableSceneActivation puts back.
 */
#include "shell/StartLoading.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "bridge/VantrelCMS.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "platform/Log.h"

namespace TemplateStory {

namespace {

constexpr double kStep = 0.01;

void SetBar(const engine::Ref<engine::Slider>& bar, float value) {
    if (bar) {
        bar->SetValue(value);
    }
}

}  // namespace

void StartLoading::Start() {
    // Read before the next line overwrites it, otherwise kNeverSleep would be what gets restored.
    oldTimeout_ = GetEngine().SleepTimeout();
    GetEngine().SetSleepTimeout(engine::Engine::kNeverSleep);
    const std::pair<const char*, const engine::Ref<engine::Slider>*> bars[] = {
        {"loadingBarWarmUp", &loadingBarWarmUp},
        {"loadingBarStartAd", &loadingBarStartAd},
        {"loadingBarScene", &loadingBarScene},
    };
    // A missing bar is logged but does not stop loading, as the later steps check the bar before
    // writing to it.
    for (const auto& [name, bar] : bars) {
        if (!*bar) {
            platform::Log::Error("StartLoading: {} is not set", name);
        }
        SetBar(*bar, 0);
    }
    finishedToken_ = VantrelCMS::OnStartAdFinished.Subscribe([this] { EnableSceneActivation(); });
    readyToken_ = VantrelCMS::OnStartAdReady.Subscribe([this] { SetStartAdReady(); });
    StartSequence("WaitForWarmUp", WaitForWarmUp());
}

void StartLoading::OnDestroy() {
    // The subscribed lambdas capture this, so they must be gone before the component is.
    VantrelCMS::OnStartAdFinished.Unsubscribe(finishedToken_);
    VantrelCMS::OnStartAdReady.Unsubscribe(readyToken_);
}

engine::Sequence StartLoading::TimedPhase(engine::Ref<engine::Slider> bar, float maxTime,
                                          bool endsWhenAdReady) {
    // Whole steps: float sums of 0.01 would run one step too many.
    long steps = maxTime > 0 ? std::lround(maxTime / kStep) : 0;
    // With maxTime 0.5 there are 50 steps of 0.02 each. A zero or negative time gives 0 steps, and
    // the phase ends without waiting.
    float percentage = steps > 0 ? 1.0f / static_cast<float>(steps) : 0;
    for (long step = 0; step < steps; ++step) {
        co_await engine::WaitSeconds(kStep);
        // Without a bar the steps still take their time, so the phase lasts as long.
        if (bar) {
            bar->SetValue(bar->Value() + percentage);
        }
        // Checked after the wait, so a notice that came during the warm-up ends this phase after
        // its first step. The bar is then filled by hand, because the break leaves the remaining
        // shares unadded.
        if (endsWhenAdReady && startAdReady_) {
            SetBar(bar, 1);
            break;
        }
    }
}

engine::Sequence StartLoading::WaitForWarmUp() {
    co_await TimedPhase(loadingBarWarmUp, warmUpTime, false);
    if (VantrelCMS* bridge = VantrelCMS::Instance()) {
        bridge->EnableAds("disable");
    } else {
        platform::Log::Error("StartLoading: no VantrelCMS to tell that ads are off");
    }
    StartSequence("WaitForStartAd", WaitForStartAd());
}

engine::Sequence StartLoading::WaitForStartAd() {
    co_await TimedPhase(loadingBarStartAd, startAdTimeShort, true);
    StartSequence("LoadScene", LoadScene());
}

engine::Sequence StartLoading::LoadScene() {
    asyncOperation_ = GetEngine().LoadSceneAsync(1);
    if (!asyncOperation_) {
        co_return;  // the engine has logged the unknown scene
    }
    // Holds the new scene back until EnableSceneActivation allows it, either from the loop below
    // or from the start-ad finished notice.
    asyncOperation_->allowSceneActivation = false;
    while (!asyncOperation_->isDone) {
        SetBar(loadingBarScene, asyncOperation_->progress);
        // callOnce_ limits this to the first frame at or above 0.9, though the loop goes on until
        // the load is done.
        if (!callOnce_ && asyncOperation_->progress >= 0.9f) {
            callOnce_ = true;
            EnableSceneActivation();
        }
        co_await engine::NextFrame();
    }
}

void StartLoading::EnableSceneActivation() {
    GetEngine().SetSleepTimeout(oldTimeout_);
    // A finished notice can come before LoadScene has begun. Then only the time-out is restored,
    // and the load that follows still waits for its 0.9.
    if (asyncOperation_) {
        asyncOperation_->allowSceneActivation = true;
    }
}

void StartLoading::RegisterMethods(engine::MethodTable& table) {
    table.Add("EnableSceneActivation", &StartLoading::EnableSceneActivation);
    table.Add("SetStartAdReady", &StartLoading::SetStartAdReady);
}

void StartLoading::RegisterSettings(engine::SettingTable& table) {
    table.Add("loadingBarWarmUp", &StartLoading::loadingBarWarmUp);
    table.Add("loadingBarStartAd", &StartLoading::loadingBarStartAd);
    table.Add("loadingBarScene", &StartLoading::loadingBarScene);
    table.Add("warmUpTime", &StartLoading::warmUpTime);
    table.Add("startAdTimeShort", &StartLoading::startAdTimeShort);
}

}  // namespace TemplateStory
