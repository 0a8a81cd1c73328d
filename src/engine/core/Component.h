#pragma once
// A behaviour attached to an object. The engine calls the lifecycle virtuals below; a type takes part
// in the per-frame lists only for the ones it overrides (override them `public`, the registry reads
// which ones a type has).
//
// Lifecycle: `Awake` once, as soon as the component exists and its object is active in the hierarchy
// (deferred to the first activation otherwise); `OnEnable` after Awake and every later time the
// component becomes active and enabled, `OnDisable` mirrors it; `Start` once, at the start of the next
// frame step, in creation order, before the first `Update`; `Update` every frame; `AnimatorStep` after
// the timed sequences (the animator's phase); `LateUpdate` at the end of every frame; `OnDestroy` when
// destroyed (only if Awake ran). `OnApplicationPause` and `OnSceneLoaded` go to every awoken component.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class CloneMap;
class Engine;
class Object;
struct ComponentType;

class Component : public Tracked {
public:
    Component() = default;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void AnimatorStep() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnSceneLoaded(const std::string& /*sceneName*/, int /*buildIndex*/) {}

    // Input hooks for a player's tap (Engine::Tap). The tap goes to the tapped object and then up
    // its ancestors until some enabled component answers OnPointerClick() with true ("I handle
    // clicks", e.g. a button, whether or not it did anything). Before that, the engine walks the
    // tapped object and its ancestors: an enabled component answering BlocksRaycasts() == false stops
    // the tap from landing, one answering Interactable() == false lets it land without effect (a
    // group with transparency and input blocking); IgnoresParentGroups() == true ends that walk.
    virtual bool OnPointerClick() { return false; }
    // A player's swipe reaches the object like a tap (same checks); the first enabled component, from
    // the object upwards, answering true has handled it. Negative: towards the next page.
    virtual bool OnSwipe(int /*direction*/) { return false; }
    virtual bool BlocksRaycasts() const { return true; }
    virtual bool Interactable() const { return true; }
    virtual bool IgnoresParentGroups() const { return false; }
    // Asked of the component that takes a tap, before it handles it: false for a control that takes
    // taps without effect (a non-interactable button), so the player is told it was not tappable.
    virtual bool AcceptsClicks() const { return true; }

    // After a clone, points references into the original subtree at their copies (see CloneMap).
    // Reference settings of the type's table are remapped before this; override it for others
    // (listeners, handles code keeps).
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    Object& Owner() const { return *object_; }
    Engine& GetEngine() const;
    const ComponentType& Type() const { return *type_; }
    const std::string& TypeName() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Calls a method of this component's table by name; false (with an error log naming the object,
    // type and method) when the method is unknown or the argument is of the wrong kind. A method
    // without argument ignores the one given.
    bool CallMethod(std::string_view method, const Argument& argument = {});

    // Timed sequences owned by this component. Starting on an inactive object is refused (error log,
    // id 0). Stopping by name stops every running sequence of that name.
    SequenceId StartSequence(Sequence sequence);
    SequenceId StartSequence(std::string name, Sequence sequence);
    void StopSequence(std::string_view name);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    bool IsSequenceRunning(std::string_view name) const;

    // Delayed calls of a method without argument from the table, in scaled time, at least a frame
    // later. They keep running while the object is inactive and die with the component.
    void Invoke(std::string method, double delaySeconds);
    void InvokeRepeating(std::string method, double delaySeconds, double repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

protected:
    // Copies the settings a clone keeps (the enabled flag); engine bookkeeping starts fresh.
    Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}

private:
    friend class Engine;
    friend class Object;
    friend struct SequencePromise;
    friend struct ComponentDeleter;

    struct StartedSequence {
        SequenceRun* run;
        SequenceId id;
        std::string name;  // empty when started without one
    };

    Object* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool held_ = false;  // created while lifecycle calls are held (scene build, clone)
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran, OnDisable not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyMarked_ = false;
    bool dead_ = false;         // OnDestroy ran; no further lifecycle calls or sequences
    std::uint64_t serial_ = 0;  // creation order within the engine
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
    int animatorSlot_ = -1;
    std::vector<StartedSequence> sequences_;  // running ones, in start order
};

}  // namespace engine
