/*
 * Keeps the run's one set of platform pointers in a function-local static and picks the folder for
 * saved data. Install copies the caller's struct over that static and Current returns a reference
 * to it, so whatever reads it before Install finds null pointers.
 */
#include "platform/Services.h"

#include <cstdlib>
#include <system_error>

#include "platform/Log.h"

namespace platform {

namespace {

Services& Installed() {
    static Services services;
    return services;
}

}  // namespace

Services& Services::Current() {
    return Installed();
}

void Services::Install(const Services& services) {
    Installed() = services;
}

std::filesystem::path AppDataFolder(const std::filesystem::path& override) {
    std::filesystem::path folder = override;
    if (folder.empty()) {
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A relative XDG_DATA_HOME is passed over, as the XDG rules ask, and HOME is tried next.
        if (dataHome != nullptr && *dataHome == '/') {
            folder = std::filesystem::path(dataHome) / "templatestory";
        } else if (home != nullptr && *home != '\0') {
            folder = std::filesystem::path(home) / ".local" / "share" / "templatestory";
        } else {
            folder = std::filesystem::current_path() / "templatestory-data";
        }
    }
    // The error_code form does not throw: a failure is logged and the path is still returned.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("Cannot create the data folder {}: {}", folder.string(), error.message());
    }
    return folder;
}

}  // namespace platform
