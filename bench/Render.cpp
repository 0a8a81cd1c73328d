// Drawing a frame of the story scene with the software renderer into an offscreen surface at the
// reference resolution, against the floor of that work: the same pictures copied bare, at the
// same sizes, in one SDL_RenderCopy each (timed in the same iteration, "ratio" = frame / bare).
// Texts are unchanged between frames, as while a line is read. Also a whole frame (step + draw)
// against the same bare copies.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "engine/core/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/layout/EngineComponents.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/OffscreenFrame.h"
#include "platform/Clock.h"
#include "platform/HostActivity.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "shell/GameComponents.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBatch = 16;

// The first line of the bundled story, reached from the main menu's Continue as a player would.
struct Scene {
    platform::Resources resources{TEMPLATESTORY_SOURCE_DIR "/content"};
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::InMemory();
    platform::FakeClock clock;
    platform::AbsentHost host;
    platform::HostCallbackQueue callbacks;
    engine::Engine engine;
    engine::LayoutLoader loader{resources};
    std::unique_ptr<engine::OffscreenFrame> frame;
    std::vector<engine::Renderer::Copy> copies;

    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine.Step(1.0 / 60);
        }
    }

    Scene() {
        platform::Services::Install({store.get(), &resources, &clock, &host, &callbacks, nullptr, {}});
        engine::RegisterEngineComponents(engine.Registry());
        TemplateStory::RegisterGameComponents(engine.Registry());
        engine.SetSceneBuilder(loader.Builder());
        engine.SetHostCallbacks(&callbacks);
        if (std::optional<engine::BuildList> list = engine::BuildList::Load(resources)) {
            engine.SetBuildList(std::move(*list));
        }
        engine.LoadScene("MainMenu");
        Run(1);
        engine.Tap("Canvas/MainMenu/ButtonContinue");
        Run(6);
        if (engine.ActiveSceneName() != "scene_1") {
            throw std::runtime_error("the story scene did not open: " + engine.ActiveSceneName());
        }
        frame = std::make_unique<engine::OffscreenFrame>(resources);
        frame->Draw(engine);  // pictures and labels are made once
        frame->GetRenderer().Record(&copies);
        frame->Draw(engine);
        frame->GetRenderer().Record(nullptr);
    }
    ~Scene() { platform::Services::Install({}); }
};

// The recorded copies, replayed on the frame's own SDL renderer.
void CopyBare(SDL_Renderer* renderer, const std::vector<engine::Renderer::Copy>& copies) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const engine::Renderer::Copy& copy : copies) {
        if (copy.texture) {
            SDL_RenderCopyF(renderer, copy.texture, &copy.source, &copy.place);
        } else {
            SDL_RenderFillRectF(renderer, &copy.place);
        }
    }
    SDL_RenderPresent(renderer);
}

void Measure(benchmark::State& state, bool step) {
    platform::LogCapture quiet(platform::LogChannel::Error);  // keeps the console clean
    Scene scene;
    SDL_Renderer* sdl = scene.frame->Sdl();
    double frameSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            if (step) {
                scene.engine.Step(1.0 / 60);
            }
            scene.frame->Draw(scene.engine);
        }
        auto middle = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            CopyBare(sdl, scene.copies);
        }
        auto end = Clock::now();
        frameSeconds += std::chrono::duration<double>(middle - start).count();
        bareSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double frames = static_cast<double>(state.iterations()) * kBatch;
    state.counters["frame_us"] = frameSeconds / frames * 1e6;
    state.counters["bare_us"] = bareSeconds / frames * 1e6;
    state.counters["ratio"] = frameSeconds / bareSeconds;
    state.counters["copies"] = static_cast<double>(scene.copies.size());
    state.counters["objects"] = static_cast<double>(scene.frame->GetRenderer().LastFrame().ui.size());
}

void DrawAgainstBareCopies(benchmark::State& state) {
    Measure(state, false);
}
BENCHMARK(DrawAgainstBareCopies)->Unit(benchmark::kMillisecond);

void StepAndDrawAgainstBareCopies(benchmark::State& state) {
    Measure(state, true);
}
BENCHMARK(StepAndDrawAgainstBareCopies)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
