// Host callbacks come from outside the game: any method name with any text must end in a status,
// an error log or nothing, never a crash.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "bridge/HostMethods.h"
#include "bridge/InputGate.h"
#include "engine/core/Object.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progress/GlobalVariables.h"
#include "shell/GameComponents.h"
#include "shell/SceneLookup.h"
#include "support/PlatformFakes.h"
#include "timers/NotificationLogic.h"

namespace {

namespace Host = TemplateStory::HostMethods;

constexpr std::string_view kCallbacks[] = {
    Host::kOnCMSReady,
    Host::kOnStartAdCallback,
    Host::kOnConsentCallback,
    Host::kIsEU,
    Host::kTurnOffUserInteraction,
    Host::kTurnOnUserInteraction,
    Host::kValueFromServer,
    Host::kBannerAlert,
    Host::kRewardFinished,
    Host::kIsActionLoadedResult,
    Host::kCurrentTime,
    Host::kVideoADAlert,
    Host::kInterstitialStatus,
    Host::kReturnedValueFromServer,
    Host::kNativeAdsResults,
    Host::kSaveToAllShared,
    Host::kSetGDPR,
    Host::kSetCCPA,
};

struct Game : testsupport::PlatformFakes {
    Game() {
        TemplateStory::RegisterGameComponents(engine.Registry());
        platform::Services::Install(Services());
        engine::Object& bridge = engine.CreateObject("VantrelCMS");
        bridge.AddComponent("TemplateStory.VantrelCMS");
        bridge.AddComponent<TemplateStory::NotificationLogic>();
        TemplateStory::GlobalVariables::storyBook = std::make_unique<TemplateStory::StoryBook>();
        TemplateStory::GlobalVariables::storyBook->listChapter.emplace_back();
    }

    engine::Engine engine;
    TemplateStory::SceneLookup::Scope lookup{engine};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::LogCapture quiet;  // keeps the errors off the console
    static Game game;
    quiet.Clear();
    if (size == 0) {
        return 0;
    }
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string method;
    // The first byte picks a callback, or says that the method's name comes first, up to a line break.
    std::size_t pick = data[0] % (std::size(kCallbacks) + 1);
    if (pick < std::size(kCallbacks)) {
        method = kCallbacks[pick];
    } else {
        std::size_t end = text.find('\n');
        method = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    game.engine.DeliverHostCallback({"VantrelCMS", method, std::string(text)});
    TemplateStory::InputGate::TurnOnUserInteraction();
    return 0;
}
