#pragma once
// Plays an animation controller on its object: parameters set by the game, per layer a state
// machine with a current state and a weight, clips that move the object or its children and events
// that call methods by name on the object. A disabled animator stands still; becoming active again
// starts the controller afresh (defaults, default states).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/SettingTable.h"

namespace engine {

class Animator final : public Component {
public:
    static constexpr const char* kTypeName = "Animator";

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    // Parameters. An unknown name, or one of another type, is a warning and changes nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // Stays set until a transition takes it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Layers: -1 for an unknown name.
    int GetLayerIndex(std::string_view name) const;
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // clamped to 0..1

    // The state a layer is in ("" for a layer that does not exist), and seconds spent in it.
    std::string_view CurrentStateName(int layer) const;
    bool IsInState(int layer, std::string_view name) const { return CurrentStateName(layer) == name; }
    float StateTime(int layer) const;

    void OnEnable() override { Restart(); }
    void AnimatorStep() override;
    // One animation step of `dt` seconds: transitions, tracks, then the events passed, in time order.
    void Advance(float dt);

    static void RegisterSettings(SettingTable& table) {
        table.Add("controller", &Animator::LoadControllerSetting);
    }
    // Layout bindings fire and reset triggers by name.
    static void RegisterMethods(MethodTable& table);

private:
    struct LayerRun {
        int state = 0;
        float time = 0;
        bool fresh = true;    // just entered (or a new lap): events at time 0 are still due
        bool played = false;  // the clip has played to its end at least once
        float weight = 1;
    };
    struct DueEvent {
        float at;  // seconds into this step
        const AnimationEvent* event;
    };

    bool LoadControllerSetting(std::string path);
    void SetTriggerByName(std::string name) { SetTrigger(name); }
    void ResetTriggerByName(std::string name) { ResetTrigger(name); }
    void Restart();
    int Parameter(std::string_view name, ParameterType type) const;
    bool TakeTransition(int layer);
    bool Holds(const AnimatorTransition& transition, int layer) const;
    bool AtEnd(const LayerRun& run, const AnimatorLayer& layer) const;
    void StepLayer(int layer, float dt, std::vector<DueEvent>& due);
    void Collect(const AnimationClip& clip, float from, float to, bool inclusive, float at, float speed,
                 std::vector<DueEvent>& due) const;
    void ApplyTracks();
    void Apply(const Track& track, const TrackValue& value, float weight);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    std::vector<LayerRun> layers_;
};

}  // namespace engine
