// The save store file is outside input: whatever bytes it holds, opening it must give a working
// store (the damaged file moved aside), never a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        // Memory-backed when there is one: every Save syncs, and the disk is not what is tested.
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        auto path = base / ("templatestory-fuzz-store-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "prefs.sqlite";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    auto store = platform::KeyValueStore::Open(file);
    std::size_t total = 0;
    for (const auto& [key, value] : store->Entries()) {
        total += key.size() +
                 (std::holds_alternative<std::string>(value) ? std::get<std::string>(value).size() : 0);
        if (!store->HasKey(key)) {
            std::abort();
        }
    }
    store->SetInt("currentScene", static_cast<int>(total));
    if (!store->Save()) {
        std::abort();  // a fresh or repaired store must take writes
    }
    return 0;
}
