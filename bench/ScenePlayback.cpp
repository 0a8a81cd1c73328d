// Frame steps of the bundled first story scene while its speech box types a 100-unit line, against
// frame steps of the same layout built without the game's components (its objects, texts and
// animators only): the ratio is what playing a scene costs per frame (goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/layout/EngineComponents.h"
#include "engine/layout/LayoutLoader.h"
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "playback/StoryManager.h"
#include "playback/TextBox.h"
#include "progress/GlobalVariables.h"
#include "shell/GameComponents.h"
#include "shell/SceneLookup.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace TemplateStory;

constexpr double kFrame = 1.0 / 60.0;
// At 60 frames a second the 100-unit line takes 200 frames, or about 3.3 simulated seconds.
constexpr int kFramesPerLine = 200;  // two frames a unit
// 100 units.
const char* const kLine =
    "The great clock above the square has stopped, and the fair cannot open until someone winds it. Tick.";

// Component types are registered before the scene loads, because the layout is built from the
// engine's registry. With gameComponents false the same scene is built with the engine's own types
// alone, which gives the baseline.
std::unique_ptr<engine::Engine> SceneOne(const engine::LayoutLoader& loader, bool gameComponents) {
    auto engine = std::make_unique<engine::Engine>();
    engine::RegisterEngineComponents(engine->Registry());
    if (gameComponents) {
        RegisterGameComponents(engine->Registry());
    }
    engine->SetBuildList(engine::BuildList({"MainMenu", "scene_1"}));
    engine->SetSceneBuilder(loader.Builder());
    engine->LoadScene("scene_1");
    // 60 steps of 1/60 s advance the scene by one simulated second, without waiting in real time.
    for (int i = 0; i < 60; ++i) {  // past the story's delayed start
        engine->Step(kFrame);
    }
    return engine;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void TypingFramesAgainstBareLayout(benchmark::State& state) {
    auto store = platform::KeyValueStore::InMemory();
    platform::Resources resources(std::filesystem::path(TEMPLATESTORY_SOURCE_DIR) / "content");
    platform::Services services;
    // Services keeps plain pointers to these locals, so they must outlive every use until the
    // empty Install at the end.
    services.store = store.get();
    services.resources = &resources;
    platform::Services::Install(services);
    GlobalVariables::SetStoryBook();
    GeneralGlobalVariables::strMyLanguage = "_usa";
    GlobalVariables::isFirstSceneLoaded = true;

    engine::LayoutLoader loader(resources);
    auto game = SceneOne(loader, true);
    auto bare = SceneOne(loader, false);
    SceneLookup::Scope lookup(*game);
    TextBox* box = game->Find("Aplikacija")->GetComponent<StoryManager>()->_textBox.Get();
    Line line;
    line.textLine = kLine;
    line.actor = "Granny";

    double ours = 0, baseline = 0;
    for (auto _ : state) {
        // The line is restarted before the clock is read, so each pass types it from the beginning
        // and the cost of putting it up stays out of the figures.
        box->ShowLine(line);
        box->AnimScaleFinish();
        Clock::time_point start = Clock::now();
        for (int i = 0; i < kFramesPerLine; ++i) {
            game->Step(kFrame);
        }
        // One reading ends the game's span and starts the bare one, so both are timed in the same
        // iteration and slow drift of the machine affects both.
        Clock::time_point middle = Clock::now();
        for (int i = 0; i < kFramesPerLine; ++i) {
            bare->Step(kFrame);
        }
        Clock::time_point end = Clock::now();
        ours += Seconds(middle - start);
        baseline += Seconds(end - middle);
        // Only the game's 200 frames count as the iteration's time; the bare frames show up in the
        // counters alone.
        state.SetIterationTime(Seconds(middle - start));
    }
    // This divides total by total, so 3 ms against 2 ms gives 1.5. The guard covers a run that
    // timed nothing.
    state.counters["ratio"] = baseline > 0 ? ours / baseline : 0;
    // For example, 0.004 s over 10 iterations is 0.0004 s a pass, or 2000 ns a frame.
    state.counters["bare_ns_per_frame"] =
        baseline / static_cast<double>(state.iterations()) / kFramesPerLine * 1e9;
    // The engines go first, while the story book and services their components were set up with
    // still exist.
    game.reset();
    bare.reset();
    GlobalVariables::ResetForTests();
    platform::Services::Install({});
}

}  // namespace

BENCHMARK(TypingFramesAgainstBareLayout)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
