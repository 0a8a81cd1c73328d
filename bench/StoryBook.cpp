// The main menu's start-up, GlobalVariables::SetStoryBook, on a generated book of 150 chapters x
// 20 scenes, 40 actors and catalogues of 100 entries, against the floor: pugixml loading the same
// three files with the same options (blank text kept, as the readers need) and nothing else. Both
// are timed in the same iteration; "ratio" is ours / raw, "ratio_plain" against pugixml's default
// options.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/XmlDocument.h"
#include "progress/GlobalVariables.h"

namespace {

using Clock = std::chrono::steady_clock;

// A content root holding the generated book; empty if the generator could not be run.
std::filesystem::path GeneratedBook() {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("templatestory-bench-book-" + std::to_string(getpid()));
    std::string command = "python3 " TEMPLATESTORY_SOURCE_DIR "/tools/generate-book '" + root.string() +
                          "' --chapters 150 --scenes 20 --actors 40 --catalogue 100";
    return std::system(command.c_str()) == 0 ? root : std::filesystem::path();
}

void SetStoryBookAgainstRawPugixml(benchmark::State& state) {
    const std::filesystem::path root = GeneratedBook();
    if (root.empty()) {
        state.SkipWithError("tools/generate-book did not run");
        return;
    }
    const std::filesystem::path xml = root / "TemplateStory" / "XML";
    const std::filesystem::path files[] = {xml / "StoryBook.xml", xml / "ActorNames.xml",
                                           xml / "EditorCharacter.xml"};
    auto store = platform::KeyValueStore::InMemory();
    platform::Resources resources(root);
    platform::Services services;
    services.store = store.get();
    services.resources = &resources;
    platform::Services::Install(services);
    TemplateStory::GlobalVariables::SetStoryBook();  // the first run writes the defaults

    const unsigned options = platform::XmlDocument::ParseOptions(platform::XmlDocument::Blanks::Keep);
    double oursSeconds = 0, rawSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        TemplateStory::GlobalVariables::SetStoryBook();
        auto middle = Clock::now();
        for (const std::filesystem::path& file : files) {
            pugi::xml_document raw;
            benchmark::DoNotOptimize(raw.load_file(file.c_str(), options));
        }
        auto end = Clock::now();
        for (const std::filesystem::path& file : files) {
            pugi::xml_document raw;
            benchmark::DoNotOptimize(raw.load_file(file.c_str()));
        }
        plainSeconds += std::chrono::duration<double>(Clock::now() - end).count();

        oursSeconds += std::chrono::duration<double>(middle - start).count();
        rawSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    state.counters["chapters"] =
        static_cast<double>(TemplateStory::GlobalVariables::storyBook->listChapter.size());
    state.counters["ratio"] = rawSeconds > 0 ? oursSeconds / rawSeconds : 0;
    state.counters["ratio_plain"] = plainSeconds > 0 ? oursSeconds / plainSeconds : 0;
    TemplateStory::GlobalVariables::ResetForTests();
    platform::Services::Install({});
    std::filesystem::remove_all(root);
}

BENCHMARK(SetStoryBookAgainstRawPugixml)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
