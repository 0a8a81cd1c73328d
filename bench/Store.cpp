// The save store's write of one key plus Save, against the floor any durable write has to pay:
// writing the same bytes to a file in the same folder and fsync-ing it. Both are timed in the
// same iteration so that disk noise falls on both alike; the "ratio" counter is store / bare.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/KeyValueStore.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path BenchFolder() {
    auto folder = std::filesystem::temp_directory_path() / ("templatestory-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

void StoreSaveAgainstBareFsync(benchmark::State& state) {
    const auto folder = BenchFolder();
    auto store = platform::KeyValueStore::Open(folder / "prefs.sqlite");
    int bare = open((folder / "bare.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string key = "Notify_Time_Chapter_5";
    double storeSeconds = 0, bareSeconds = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        const std::string value = "12/22/2026 9:14:" + std::to_string(n++ % 60) + " PM";

        auto start = Clock::now();
        store->SetString(key, value);
        if (!store->Save()) {
            state.SkipWithError("Save failed");
            break;
        }
        auto middle = Clock::now();
        const std::string bytes = key + value;
        if (pwrite(bare, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) || fsync(bare) != 0) {
            state.SkipWithError("bare write failed");
            break;
        }
        auto end = Clock::now();

        storeSeconds += std::chrono::duration<double>(middle - start).count();
        bareSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    close(bare);
    store.reset();
    std::filesystem::remove_all(folder);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["store_us"] = 1e6 * storeSeconds / iterations;
    state.counters["bare_fsync_us"] = 1e6 * bareSeconds / iterations;
    state.counters["ratio"] = bareSeconds > 0 ? storeSeconds / bareSeconds : 0;
}

}  // namespace

BENCHMARK(StoreSaveAgainstBareFsync)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
