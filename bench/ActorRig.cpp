// The bundled rigs of the rig test scene: an outfit change of the avatar (28 quiet mesh loads and
// renderer refreshes) against pugixml loading the same 28 files (goal: at most 2), and a frame of
// both rigs blending emotions and talking against a frame of the same scene whose weights a bare
// loop writes by index (goal: at most 3).
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <chrono>
#include <memory>

#include "actors/ActorControl.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/layout/EngineComponents.h"
#include "engine/layout/LayoutLoader.h"
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "progress/GlobalVariables.h"
#include "shell/GameComponents.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace TemplateStory;

constexpr double kFrame = 1.0 / 60.0;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The rig test scene, loaded and started, with its services.
struct RigScene {
    RigScene() : resources(std::filesystem::path(TEMPLATESTORY_SOURCE_DIR) / "content"), loader(resources) {
        platform::Services services;
        services.store = store.get();
        services.resources = &resources;
        platform::Services::Install(services);
        engine::RegisterEngineComponents(engine.Registry());
        RegisterGameComponents(engine.Registry());
        engine.SetBuildList(engine::BuildList({"SpringDemo"}));
        engine.SetSceneBuilder(loader.Builder());
        engine.LoadScene("SpringDemo");
        engine.Step(kFrame);
    }
    ~RigScene() {
        GlobalVariables::ResetForTests();
        platform::Services::Install({});
    }
    ActorControl& Rig(const std::string& name) {
        return *engine.Find("Actors/" + name + "/" + name)->GetComponent<ActorControl>();
    }

    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::InMemory();
    platform::Resources resources;
    engine::LayoutLoader loader;
    engine::Engine engine;
};

void SetClothesAgainstPugixml(benchmark::State& state) {
    RigScene scene;
    ActorControl& me = scene.Rig("Me");
    std::vector<std::string> files;
    for (std::string_view part : ActorControl::OutfitParts()) {
        files.push_back((scene.resources.Root() / "TemplateStory/Outfits/Fablewood/Costume04" /
                         ("OutfitCostume04_" + std::string(part) + ".mesh.xml"))
                            .string());
    }
    double ours = 0, baseline = 0;
    std::size_t loaded = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        me.SetClothes("Costume04");
        Clock::time_point middle = Clock::now();
        for (const std::string& file : files) {
            pugi::xml_document document;
            loaded += document.load_file(file.c_str()) ? 1 : 0;
        }
        Clock::time_point end = Clock::now();
        ours += Seconds(middle - start);
        baseline += Seconds(end - middle);
        state.SetIterationTime(Seconds(middle - start));
    }
    benchmark::DoNotOptimize(loaded);
    state.counters["ratio"] = baseline > 0 ? ours / baseline : 0;
}

// Both scenes step a frame; in one the rigs' sequences blend and talk, in the other a plain loop
// writes the same layer weights by index. With argument 1 the animators play their clips as in the
// game; with 0 they stand still.
void BlendFrameAgainstWeightWrites(benchmark::State& state) {
    RigScene blending, bare;
    ActorControl* rigs[] = {&blending.Rig("Me"), &blending.Rig("Hiro")};
    // Argument 0: the animators stand still, so that only the weights' work is left in both frames.
    for (RigScene* scene : {&blending, &bare}) {
        for (const char* name : {"Me", "Hiro"}) {
            scene->Rig(name).Owner().SetActive(true);
            scene->Rig(name).anim->SetEnabled(state.range(0) != 0);
        }
    }
    std::vector<std::pair<engine::Animator*, int>> writes;  // what a blending frame writes
    for (const char* name : {"Me", "Hiro"}) {
        ActorControl& rig = bare.Rig(name);
        for (const char* layer :
             {"Face_Joy", "Brows_Joy", "Body_Joy", "Face_Sad", "Brows_Sad", "Body_Sad", "Talk"}) {
            writes.emplace_back(rig.anim.Get(), rig.anim->GetLayerIndex(layer));
        }
    }
    const char* emotions[] = {"Joy", "Sad"};
    double ours = 0, baseline = 0;
    long frame = 0;
    float w = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        if (frame % 12 == 0) {  // a new emotion and talk switch before the last blend ends
            for (ActorControl* rig : rigs) {
                rig->ChangeEmotion(emotions[(frame / 12) % 2]);
                rig->Talk((frame / 12) % 2 == 0);
            }
        }
        blending.engine.Step(kFrame);
        Clock::time_point middle = Clock::now();
        w = w > 1 ? 0 : w + 0.05f;
        for (const auto& [animator, index] : writes) {
            animator->SetLayerWeight(index, w);
        }
        bare.engine.Step(kFrame);
        Clock::time_point end = Clock::now();
        ++frame;
        ours += Seconds(middle - start);
        baseline += Seconds(end - middle);
        state.SetIterationTime(Seconds(middle - start));
    }
    state.counters["ratio"] = baseline > 0 ? ours / baseline : 0;
}

}  // namespace

BENCHMARK(SetClothesAgainstPugixml)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BlendFrameAgainstWeightWrites)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
