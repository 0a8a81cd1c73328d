// The main menu's chapter list on a book of 150 chapters: building it (OpenScroll("Chapter")) against
// making 150 bare copies of its card template in the same scene (goal: at most 3), and a frame step
// with 150 waiting cards counting down against a frame of the same menu without cards.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/layout/EngineComponents.h"
#include "engine/layout/LayoutLoader.h"
#include "platform/Clock.h"
#include "platform/HostActivity.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "progress/GlobalVariables.h"
#include "shell/GameComponents.h"
#include "shell/SceneLookup.h"
#include "shell/ScrollManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace TemplateStory;
using Status = GlobalEnum::ChapterStatus;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kChapters = 150;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Replaces the process-wide book. Chapter 0 is Unlock whatever the argument, so with FreeToUnlock
// one chapter is Unlock and 149 take the status. Titles are filed under "_usa", the same key
// MainMenu puts in strMyLanguage.
void UseBook(Status status) {
    GlobalVariables::storyBook = std::make_unique<StoryBook>();
    for (int i = 0; i < kChapters; ++i) {
        StoryChapter& chapter = GlobalVariables::storyBook->listChapter.emplace_back();
        chapter.name = std::to_string(i + 1);
        chapter.dicNameLanguages.Insert("_usa", "Chapter " + chapter.name);
        chapter.state = i == 0 ? Status::Unlock : status;
    }
}

// The bundled main menu, on an in-memory store and a host that answers nothing.
struct MainMenu {
    // Services, language and the store's entry are set up and the component types registered
    // before LoadScene, so whatever the scene runs while loading or in its first frames finds them
    // in place.
    MainMenu() {
        services.store = store.get();
        services.resources = &resources;
        services.clock = &clock;
        services.host = &host;
        platform::Services::Install(services);
        GeneralGlobalVariables::strMyLanguage = "_usa";
        store->SetInt("isAppStarted", 1);
        engine::RegisterEngineComponents(engine.Registry());
        RegisterGameComponents(engine.Registry());
        engine.SetBuildList(engine::BuildList({"Loading", "MainMenu"}));
        engine.SetSceneBuilder(loader.Builder());
        engine.LoadScene("MainMenu");
        Step(3);
        engine.Find("Canvas/Chapters")->SetActive(true);  // the list is built while it is shown
        manager = engine.Find("Canvas/Chapters/Holder_Chapters/ChapterScroll/Scroll")
                      ->GetComponent<ScrollManager>();
    }
    // This body runs before the members are destroyed, so the installed services are replaced by
    // empty ones while the store, resources, clock and host they point to still exist.
    ~MainMenu() {
        GlobalVariables::ResetForTests();
        platform::Services::Install({});
    }
    // The fake clock moves only here, by one frame's length after each engine step, so clock time
    // and engine time advance together: 60 frames add one second to both.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(kFrame);
            clock.Advance(std::chrono::duration<double>(kFrame));
        }
    }

    // Members are built in this order and destroyed in reverse. The loader takes resources and
    // lookup takes engine, so each must stay declared below what it is given.
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::InMemory();
    platform::Resources resources{std::filesystem::path(TEMPLATESTORY_SOURCE_DIR) / "content"};
    platform::FakeClock clock;
    platform::AbsentHost host;
    platform::Services services;
    engine::LayoutLoader loader{resources};
    engine::Engine engine;
    SceneLookup::Scope lookup{engine};
    ScrollManager* manager = nullptr;
};

void OpenScrollAgainstBareCopies(benchmark::State& state) {
    MainMenu menu;
    UseBook(Status::Lock);
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        menu.manager->OpenScroll("Chapter");
        menu.Step(1);  // the old cards go
        Clock::time_point middle = Clock::now();
        // Each half ends with one engine step, so the ratio compares card making plus a frame on
        // both sides.
        menu.manager->scroll->Test(kChapters);
        menu.Step(1);
        Clock::time_point end = Clock::now();
        ours += Seconds(middle - start);
        baseline += Seconds(end - middle);
        // Only the first half is reported as the iteration's time; the baseline shows up solely in
        // the ratio, which is taken from the sums over all iterations.
        state.SetIterationTime(Seconds(middle - start));
    }
    state.counters["ratio"] = baseline > 0 ? ours / baseline : 0;
}

void FrameWithWaitingCardsAgainstEmptyList(benchmark::State& state) {
    MainMenu menu;
    UseBook(Status::FreeToUnlock);
    menu.manager->OpenScroll("Chapter");
    // The frames right after the list opens are spent here, outside the timed loop.
    menu.Step(5);
    MainMenu empty;
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        // Sixty frames of 1/60 s make one simulated second, so work done once a second falls into
        // every sample.
        menu.Step(60);
        Clock::time_point middle = Clock::now();
        empty.Step(60);
        Clock::time_point end = Clock::now();
        ours += Seconds(middle - start);
        baseline += Seconds(end - middle);
        // Divided by 60 to report one frame; the ratio needs no such division, as both halves run
        // 60 frames.
        state.SetIterationTime(Seconds(middle - start) / 60);
    }
    state.counters["ratio"] = baseline > 0 ? ours / baseline : 0;
}

}  // namespace

// Manual time is needed because an iteration also runs the baseline, which the library's own timer
// would count in.
BENCHMARK(OpenScrollAgainstBareCopies)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithWaitingCardsAgainstEmptyList)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
