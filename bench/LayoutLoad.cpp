// A story-scene-sized layout (about 400 objects) loaded from its file the way a scene load does it
// (the shared story-scene layout of a scene without its own), against pugixml loading the same file: the
// ratio of the two is the loader's cost (goal: at most 3), cold (the file read and parsed) and
// cached (built from the document parsed for an earlier story scene).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/layout/EngineComponents.h"
#include "engine/layout/LayoutLoader.h"
#include "platform/Resources.h"

namespace {

using Clock = std::chrono::steady_clock;

// 40 panels of 9 objects each (a button with a label and a listener, a picture, a text, a group).
std::string StorySceneLayout() {
    std::string text =
        "<Layout>\n<Object name=\"Canvas\" width=\"1080\" height=\"1920\">\n"
        "<Component type=\"Canvas\" sortingOrder=\"1\"/>\n";
    for (int panel = 0; panel < 40; ++panel) {
        text += fmt::format(
            "<Object name=\"Panel{0}\" y=\"-800\" active=\"false\">\n"
            "  <Component type=\"CanvasGroup\" alpha=\"0.5\"/>\n"
            "  <Object name=\"Title\"><Component type=\"Text\" text=\"Panel {0}\" color=\"#ffcc00\" "
            "fontSize=\"32\"/></Object>\n"
            "  <Object name=\"Picture\" width=\"200\" height=\"200\"><Component type=\"Image\" "
            "sprite=\"Sheet/Thumb{0}\"/></Object>\n"
            "  <Object name=\"Button\"><Component type=\"Button\"><Listener event=\"onClick\" "
            "target=\"Canvas/Panel{0}\" method=\"SetActive\" bool=\"false\"/></Component>\n"
            "    <Object name=\"Text\"><Component type=\"Text\" text=\"Close\"/></Object></Object>\n"
            "  <Object name=\"A\"><Object name=\"B\"><Object name=\"C\"/></Object></Object>\n"
            "  <Object name=\"Extra\" x=\"10\" scale=\"2\"/>\n"
            "</Object>\n",
            panel);
    }
    return text + "</Object>\n</Layout>\n";
}

const std::string& Bytes() {
    static const std::string bytes = StorySceneLayout();
    return bytes;
}

constexpr std::string_view kLayout = "TemplateStory/Layouts/StoryScene";

// A content root holding the layout, written once per run.
const std::filesystem::path& ContentRoot() {
    static const std::filesystem::path root = [] {
        std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("templatestory-bench-layout-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "TemplateStory" / "Layouts");
        std::ofstream(folder / (std::string(kLayout) + ".xml"), std::ios::binary) << Bytes();
        return folder;
    }();
    return root;
}

// A running game's engine: its component types are registered before any scene loads.
std::unique_ptr<engine::Engine> FreshEngine() {
    auto engine = std::make_unique<engine::Engine>();
    engine::RegisterEngineComponents(engine->Registry());
    return engine;
}

// Both are timed in the same iteration, so a busy machine slows them alike; "ratio" is ours / raw.
// A cold load reads and parses the file (a loader's first story scene); a cached one builds from
// the document the loader parsed for an earlier story scene.
void LoadAgainstRawPugixml(benchmark::State& state, bool cached) {
    const std::string file = (ContentRoot() / (std::string(kLayout) + ".xml")).string();
    platform::Resources resources(ContentRoot());
    engine::LayoutLoader loader(resources);
    auto engine = FreshEngine();
    if (loader.Load(*engine, kLayout) != 0) {
        state.SkipWithError("the layout does not load cleanly");
        return;
    }
    const engine::SceneBuilder build = loader.Builder();
    build(*engine, "scene_1");  // the cached side's first story scene parses the file
    double oursSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        engine = FreshEngine();  // tearing the last scene down is not loading this one
        auto fresh = std::make_unique<engine::LayoutLoader>(resources);
        const engine::SceneBuilder coldBuild = cached ? engine::SceneBuilder() : fresh->Builder();
        auto start = Clock::now();
        (cached ? build : coldBuild)(*engine, "scene_1");  // a story scene without its own layout
        auto middle = Clock::now();
        fresh.reset();  // its parsed copy is freed before pugixml's load asks for memory
        {
            pugi::xml_document raw;
            benchmark::DoNotOptimize(raw.load_file(file.c_str()));
        }
        auto end = Clock::now();
        oursSeconds += std::chrono::duration<double>(middle - start).count();
        rawSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    state.counters["objects"] = 1 + 40 * 9;
    state.counters["bytes"] = static_cast<double>(Bytes().size());
    state.counters["raw_us"] = rawSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["ratio"] = rawSeconds > 0 ? oursSeconds / rawSeconds : 0;
}

void LayoutLoadAgainstRawPugixml(benchmark::State& state) {
    LoadAgainstRawPugixml(state, false);
}
void CachedLayoutLoadAgainstRawPugixml(benchmark::State& state) {
    LoadAgainstRawPugixml(state, true);
}

BENCHMARK(LayoutLoadAgainstRawPugixml)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CachedLayoutLoadAgainstRawPugixml)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(ContentRoot());
    return 0;
}
