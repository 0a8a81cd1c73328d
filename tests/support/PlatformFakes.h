#pragma once
// The platform a game runs on in behaviour tests and fuzz targets: an in-memory store, the desktop
// host on a fake clock with its callback queue, and the wiring of them into the services that the
// game's static holders reach. Header only, so that fuzz targets use it without the test library.
#include <memory>

#include "platform/Clock.h"
#include "platform/HostActivity.h"
#include "platform/KeyValueStore.h"
#include "platform/Services.h"

namespace testsupport {

struct PlatformFakes {
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::InMemory();
    platform::FakeClock clock;
    platform::HostCallbackQueue callbacks;
    platform::DesktopHost desktop{callbacks, clock};

    // These fakes with `resources` (none when null) and `host` (the desktop host when null); the
    // caller adds what else it has and installs them.
    platform::Services Services(platform::Resources* resources = nullptr,
                                platform::HostActivity* host = nullptr) {
        platform::Services services;
        services.store = store.get();
        services.resources = resources;
        services.clock = &clock;
        services.host = host ? host : &desktop;
        services.callbacks = &callbacks;
        return services;
    }
};

}  // namespace testsupport
