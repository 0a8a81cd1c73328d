/*
 * Finds the media module's shared library, loads it and asks its entry function for the module
 * object. The first candidate that exists decides: if it fails to load or lacks the entry point,
 * the next one is not tried.
 */
#include "app/MediaModule.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <system_error>
#include <vector>

namespace app {

namespace {

namespace fs = std::filesystem;

// Beside the executable (the build tree), else in the install prefix's library folder.
std::vector<fs::path> Candidates() {
    std::error_code error;
    // For an executable at /opt/x/bin/app the candidates lie in /opt/x/bin and
    // /opt/x/lib/templatestory. If the link cannot be read there are none.
    fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path();
    if (error) {
        return {};
    }
    return {folder / kMediaModuleFile,
            (folder / ".." / "lib" / "templatestory" / kMediaModuleFile).lexically_normal()};
}

MediaModule* Load() {
    std::vector<fs::path> candidates = Candidates();
    std::error_code error;
    for (const fs::path& file : candidates) {
        if (!fs::exists(file, error)) {
            continue;
        }
        // RTLD_NOW resolves the module's functions here, so a missing one is reported at loading
        // and not in the middle of a game.
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            fmt::print(stderr, "templatestory: cannot load {}: {}\n", file.string(), dlerror());
            return nullptr;
        }
        auto* entry = reinterpret_cast<MediaModuleEntry*>(dlsym(module, kMediaModuleEntry));
        if (entry == nullptr) {
            fmt::print(stderr, "templatestory: {} has no {}\n", file.string(), kMediaModuleEntry);
            return nullptr;
        }
        return entry();
    }
    std::vector<std::string> folders;
    for (const fs::path& file : candidates) {
        folders.push_back(file.parent_path().string());
    }
    fmt::print(stderr, "templatestory: the window, sound and pictures need {}, which is not in {}\n",
               kMediaModuleFile,
               folders.empty() ? "the executable's folder" : fmt::format("{}", fmt::join(folders, " nor ")));
    return nullptr;
}

}  // namespace

MediaModule* MediaModule::Get() {
    // Initialised once, and a null result is kept too, so later calls neither retry nor repeat the
    // message.
    static MediaModule* const module = Load();
    return module;
}

}  // namespace app
