#pragma once
// The platform facilities the game's static holders reach: one set per run, installed by the
// front-end (or by a test) and never owned here.
#include <filesystem>

namespace platform {

class KeyValueStore;
class Resources;
class Clock;
class HostActivity;
class HostCallbackQueue;
class UrlOpener;

struct Services {
    KeyValueStore* store = nullptr;
    Resources* resources = nullptr;
    const Clock* clock = nullptr;
    HostActivity* host = nullptr;
    HostCallbackQueue* callbacks = nullptr;
    UrlOpener* urls = nullptr;
    std::filesystem::path dataFolder;

    static Services& Current();
    static void Install(const Services& services);
};

// `$XDG_DATA_HOME/templatestory`, else `~/.local/share/templatestory`; `override` wins when set.
std::filesystem::path AppDataFolder(const std::filesystem::path& override = {});

}  // namespace platform
