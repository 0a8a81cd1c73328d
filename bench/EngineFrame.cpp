// The engine's per-frame cost against the floor of the work it dispatches, timed in the same
// iteration so that noise falls on both alike ("ratio" = engine / bare):
//   - a frame step over a scene of 500 objects of which 50 have Update, against a bare loop making
//     the same 50 virtual calls on the same components;
//   - 1,000 running sequences resumed once per frame, against 1,000 bare callbacks;
//   - and, as an absolute time, looking up a 4-deep path in that scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBatch = 256;  // frames per timed batch, so the clock's own cost disappears

struct Still : engine::Component {};

struct Ticking : engine::Component {
    void Update() override { ++ticks; }
    int ticks = 0;
};

struct Looping : engine::Component {
    engine::Sequence Loop() {
        for (;;) {
            co_await engine::NextFrame();
            ++resumes;
        }
    }
    long resumes = 0;
};

// 4 roots, 4 panels each, 4 groups each, then leaves up to 500 objects; every tenth has Update.
std::vector<engine::Component*> BuildScene(engine::Engine& engine) {
    std::vector<engine::Component*> updaters;
    int count = 0;
    auto add = [&](const std::string& name, engine::Object* parent) -> engine::Object& {
        engine::Object& object = engine.CreateObject(name, parent);
        if (count++ % 10 == 0) {
            updaters.push_back(&object.AddComponent<Ticking>());
        } else {
            object.AddComponent<Still>();
        }
        return object;
    };
    std::vector<engine::Object*> groups;
    for (int r = 0; r < 4; ++r) {
        engine::Object& root = add("Root" + std::to_string(r), nullptr);
        for (int p = 0; p < 4; ++p) {
            engine::Object& panel = add("Panel" + std::to_string(p), &root);
            for (int g = 0; g < 4; ++g) {
                groups.push_back(&add("Group" + std::to_string(g), &panel));
            }
        }
    }
    for (int leaf = 0; leaf * static_cast<int>(groups.size()) < 500; ++leaf) {
        for (engine::Object* group : groups) {
            if (count < 500) {
                add("Leaf" + std::to_string(leaf), group);
            }
        }
    }
    return updaters;
}

void FrameStepAgainstBareVirtualCalls(benchmark::State& state) {
    engine::Engine engine;
    const std::vector<engine::Component*> updaters = BuildScene(engine);
    engine.Step(1.0 / 60);  // Start runs; from now on only Update remains
    double engineSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            engine.Step(1.0 / 60);
        }
        auto middle = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            for (engine::Component* component : updaters) {
                component->Update();
            }
            benchmark::ClobberMemory();
        }
        auto end = Clock::now();
        engineSeconds += std::chrono::duration<double>(middle - start).count();
        bareSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double frames = static_cast<double>(state.iterations()) * kBatch;
    state.counters["step_ns"] = engineSeconds / frames * 1e9;
    state.counters["bare_ns"] = bareSeconds / frames * 1e9;
    state.counters["ratio"] = engineSeconds / bareSeconds;
    state.counters["updaters"] = static_cast<double>(updaters.size());
}
BENCHMARK(FrameStepAgainstBareVirtualCalls);

void SequencesAgainstBareCallbacks(benchmark::State& state) {
    engine::Engine engine;
    auto& looping = engine.CreateObject("Sequences").AddComponent<Looping>();
    for (int i = 0; i < 1000; ++i) {
        looping.StartSequence(looping.Loop());
    }
    long bareCalls = 0;
    std::vector<std::function<void()>> callbacks(1000, [&bareCalls] { ++bareCalls; });
    double engineSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < kBatch / 16; ++i) {
            engine.Step(1.0 / 60);
        }
        auto middle = Clock::now();
        for (int i = 0; i < kBatch / 16; ++i) {
            for (auto& callback : callbacks) {
                callback();
            }
            benchmark::ClobberMemory();
        }
        auto end = Clock::now();
        engineSeconds += std::chrono::duration<double>(middle - start).count();
        bareSeconds += std::chrono::duration<double>(end - middle).count();
    }
    benchmark::DoNotOptimize(bareCalls);
    const double frames = static_cast<double>(state.iterations()) * (kBatch / 16);
    state.counters["step_ns"] = engineSeconds / frames * 1e9;
    state.counters["bare_ns"] = bareSeconds / frames * 1e9;
    state.counters["ratio"] = engineSeconds / bareSeconds;
    if (looping.resumes != static_cast<long>(frames * 1000)) {
        state.SkipWithError("not every sequence was resumed every frame");
    }
}
BENCHMARK(SequencesAgainstBareCallbacks);

void FindFourDeepPath(benchmark::State& state) {
    engine::Engine engine;
    BuildScene(engine);
    engine.Step(1.0 / 60);
    const std::string path = "Root3/Panel3/Group3/Leaf1";
    if (!engine.Find(path)) {
        state.SkipWithError("path missing");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.Find(path));
    }
}
BENCHMARK(FindFourDeepPath);

}  // namespace

BENCHMARK_MAIN();
