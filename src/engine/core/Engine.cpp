/*
 * Runs the life of objects and components, from creation and cloning through Awake, OnEnable,
 * Start and the per-frame passes to destruction. Activate and Deactivate switch a component on and
 * off; Join puts it in the Start queue or the phase lists that Step walks, and Leave takes it out
 * of the latter. The lists hold plain pointers and callbacks may change them mid-walk, so removal
 * writes null instead of shifting entries, and Unlist must run before a component's memory goes.
 * Destroy only marks; DestroyMarked does the work as the last act of Step.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "platform/Log.h"

namespace engine {

namespace {

// Phase is Engine's (private) frame phase; the names below are its members.
template <typename Phase>
void Enter(Phase& phase, Component& component, int& slot) {
    if (slot >= 0) {
        return;
    }
    // Back during the running pass, before its turn came: it keeps its turn.
    if (phase.cursor != Phase::kIdle) {
        // With the cursor at 2, a component that left place 5 and returns gets 5 back and still
        // runs this frame. One that left place 2 has had its turn, so it goes to the end and waits
        // for the next pass.
        for (const auto& [member, place] : phase.vacated) {
            if (member == &component && place > phase.cursor && !phase.members[place]) {
                phase.members[place] = &component;
                slot = static_cast<int>(place);
                return;
            }
        }
    }
    slot = static_cast<int>(phase.members.size());
    phase.members.push_back(&component);
}

template <typename Phase, typename Call>
void RunPhase(Phase& phase, int Component::*slot, Call call) {
    std::vector<Component*>& members = phase.members;
    // Holes are closed only before a pass, and slots must match positions again afterwards: A,
    // null, C becomes A, C, and C's slot changes from 2 to 1.
    if (phase.holes) {
        std::erase(members, nullptr);
        for (std::size_t i = 0; i < members.size(); ++i) {
            members[i]->*slot = static_cast<int>(i);
        }
        phase.holes = false;
    }
    // Members that join during the pass run from the next frame on.
    const std::size_t count = members.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = members[i]) {
            phase.cursor = i;
            call(*component);
        }
    }
    phase.cursor = Phase::kIdle;
    phase.vacated.clear();
}

void ForEachComponent(Object& object, const std::function<void(Component&)>& visit) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        visit(object.ComponentAt(i));
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        ForEachComponent(object.Child(i), visit);
    }
}

}  // namespace

Engine::Engine() : roots_(BlockAllocator<ObjectPtr>(blocks_)) {}

Engine::~Engine() {
    while (!roots_.empty()) {
        DestroyNow(*roots_.back());
    }
    destroyedNow_.clear();
    for (SequenceHandle handle : frameSequences_) {
        handle.destroy();
    }
    for (SequenceHandle handle : endSequences_) {
        handle.destroy();
    }
}

Object& Engine::CreateObject(std::string name, Object* parent) {
    ObjectPtr created(new (blocks_.Allocate(sizeof(Object))) Object(*this, std::move(name)));
    Object& object = *created;
    object.parent_ = parent;
    object.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    object.destroyMarked_ = parent && parent->destroyMarked_;
    (parent ? parent->children_ : roots_).push_back(std::move(created));
    return object;
}

Object& Engine::CopyTree(const Object& original, Object* parent, CloneMap& map, const Object* top) {
    Object& copy = CreateObject(original.Name(), parent);
    // A clone placed inside its own original must not copy itself (it would never end).
    top = top ? top : &copy;
    map.Add(&original, &copy);
    copy.SetTag(original.Tag());
    copy.SetActive(original.ActiveSelf());
    copy.SetLocalPosition(original.LocalPosition());
    copy.SetRotation(original.Rotation());
    copy.SetScale(original.Scale());
    if (original.HasRect()) {
        copy.SetAnchorMin(original.AnchorMin());
        copy.SetAnchorMax(original.AnchorMax());
        copy.SetSizeDelta(original.SizeDelta());
        copy.SetPivot(original.Pivot());
    }
    for (std::size_t i = 0; i < original.ComponentCount(); ++i) {
        const Component& component = original.ComponentAt(i);
        map.Add(&component, &copy.Attach(component.Type(), &component));
    }
    for (std::size_t i = 0; i < original.ChildCount(); ++i) {
        // Cloning A into itself makes the copy a child of A. When the loop over A's children
        // reaches that copy, it is `top` and is passed over.
        if (&original.Child(i) != top) {
            CopyTree(original.Child(i), &copy, map, top);
        }
    }
    return copy;
}

Object& Engine::Clone(const Object& original, Object* parent) {
    // Declared first so that it ends last: the new components stay held through the renaming and
    // remapping, and Awake finds references already pointing into the copy. Under an outer hold
    // they wait for that one instead.
    LifecycleHold hold(*this);
    CloneMap map;
    Object& copy = CopyTree(original, parent, map, nullptr);
    copy.SetName(original.Name() + "(Clone)");
    ForEachComponent(copy, [&map](Component& component) {
        component.Type().settings.RemapReferences(component, map);
        component.RemapReferences(map);
    });
    return copy;
}

void Engine::MarkTree(Object& object) {
    object.destroyMarked_ = true;
    for (auto& child : object.children_) {
        MarkTree(*child);
    }
}

void Engine::Destroy(Object& object) {
    if (object.destroyMarked_) {
        return;
    }
    // Marking the whole subtree lets RunStarts test only a component's own object. Just the top is
    // listed, as its descendants are destroyed with it.
    MarkTree(object);
    markedObjects_.emplace_back(object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyMarked_) {
        return;
    }
    component.destroyMarked_ = true;
    markedComponents_.emplace_back(component);
}

void Engine::RefreshDestroyMarks(Object& object) {
    // A child marked only through its old parent loses the mark under an unmarked one; an object
    // listed in `markedObjects_` itself keeps it. Parents are settled before children, which read
    // the parent's new value.
    const bool own = std::any_of(markedObjects_.begin(), markedObjects_.end(),
                                 [&object](const Ref<Object>& marked) { return marked.Get() == &object; });
    object.destroyMarked_ = own || (object.parent_ && object.parent_->destroyMarked_);
    for (auto& child : object.children_) {
        RefreshDestroyMarks(*child);
    }
}

void Engine::DestroyImmediate(Object& object) {
    auto& siblings = object.Siblings();
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [&object](const auto& item) { return item.get() == &object; });
    if (found == siblings.end()) {
        return;  // already gone
    }
    // Taken out of the tree before the callbacks, so a Find from OnDestroy misses it and a
    // repeated call returns above. `destroyedNow_` now owns the memory until it is cleared.
    destroyedNow_.push_back(std::move(*found));
    siblings.erase(found);
    MarkTree(object);
    RunDestroyCallbacks(object);
    UnlistTree(object);
    // Handles are revoked after the callbacks, over the whole subtree, since its memory outlives
    // this call and a Ref could otherwise still reach it.
    std::function<void(Object&)> revoke = [&revoke](Object& gone) {
        gone.RevokeHandles();
        for (auto& component : gone.components_) {
            component->RevokeHandles();
        }
        for (auto& child : gone.children_) {
            revoke(*child);
        }
    };
    revoke(object);
    object.parent_ = nullptr;  // the parent may be freed first
}

void Engine::DontDestroyOnLoad(Object& object) {
    if (object.parent_) {
        platform::Log::Warning("DontDestroyOnLoad only works for root objects: '{}'", object.Path());
        return;
    }
    object.persistent_ = true;
}

Object* Engine::Find(std::string_view path) const {
    if (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    if (Object* found = Object::FindAmong(roots_, path)) {
        return found;
    }
    // Only a bare name gets the deep search: "Talk" is found at any depth, while "Panel/Talk" with
    // Panel below Canvas gives null.
    if (path.empty() || path.find('/') != std::string_view::npos) {
        return nullptr;
    }
    std::function<Object*(Object&)> search = [&](Object& object) -> Object* {
        for (auto& child : object.children_) {
            if (child->name_ == path) {
                return child.get();
            }
            if (Object* found = search(*child)) {
                return found;
            }
        }
        return nullptr;
    };
    for (const auto& root : roots_) {
        if (Object* found = search(*root)) {
            return found;
        }
    }
    return nullptr;
}

Engine::LifecycleHold::LifecycleHold(Engine& engine) : engine_(engine) {
    ++engine_.holds_;
}

Engine::LifecycleHold::~LifecycleHold() {
    engine_.ReleaseHold();
}

void Engine::ReleaseHold() {
    if (--holds_ > 0) {
        return;
    }
    // This release's batch: a release further up the stack (one whose Awake cloned) owns what lies
    // before it, a hold taken by an Awake of this batch adds after it.
    const std::size_t begin = releasing_;
    const std::size_t end = heldComponents_.size();
    // Say three components are held: `releasing_` becomes 3. If the first one's Awake clones an
    // object with two, they land at 3 and 4, and the nested release runs and erases just those,
    // then puts `releasing_` back to 3.
    releasing_ = end;
    // All flags are cleared before the first Awake, because that Awake may activate an object
    // whose components come later in the batch, and Activate refuses held ones.
    for (std::size_t i = begin; i < end; ++i) {
        if (Component* component = heldComponents_[i]) {
            component->held_ = false;
        }
    }
    for (std::size_t i = begin; i < end; ++i) {
        if (Component* component = heldComponents_[i]) {
            Activate(*component);
        }
    }
    heldComponents_.erase(heldComponents_.begin() + static_cast<std::ptrdiff_t>(begin),
                          heldComponents_.begin() + static_cast<std::ptrdiff_t>(end));
    releasing_ = begin;
}

void Engine::OnCreated(Component& component) {
    if (holds_ > 0) {
        component.held_ = true;
        heldComponents_.push_back(&component);
        return;
    }
    Activate(component);
}

void Engine::Activate(Component& component) {
    if (component.held_ || component.dead_ || !component.object_->ActiveInHierarchy()) {
        return;
    }
    if (!component.awoken_) {
        // Set before the call, so that an Activate reached from within Awake does not run it
        // again. Awake may also destroy the component or deactivate its object, hence the second
        // check.
        component.awoken_ = true;
        component.Awake();
        if (component.dead_ || !component.object_->ActiveInHierarchy()) {
            return;
        }
    }
    if (component.enabled_ && !component.live_) {
        component.live_ = true;
        component.OnEnable();
        if (component.live_) {
            Join(component);
        }
    }
}

void Engine::Deactivate(Component& component) {
    if (!component.live_) {
        return;
    }
    component.live_ = false;
    Leave(component);
    component.OnDisable();
}

void Engine::Join(Component& component) {
    // Until Start has run, a component waits in the queue and is in no phase list, so no Update
    // precedes its Start. `startQueued_` prevents a second entry when it is switched off and on
    // again while waiting.
    if (!component.started_) {
        if (!component.startQueued_) {
            component.startQueued_ = true;
            pendingStart_.push_back(&component);
        }
        return;
    }
    const ComponentType& type = *component.type_;
    if (type.hasUpdate) {
        Enter(update_, component, component.updateSlot_);
    }
    if (type.hasLateUpdate) {
        Enter(lateUpdate_, component, component.lateUpdateSlot_);
    }
    if (type.hasAnimatorStep) {
        Enter(animator_, component, component.animatorSlot_);
    }
}

void Engine::Leave(Component& component) {
    const auto leave = [&component](Phase& phase, int& slot) {
        if (slot >= 0) {
            if (phase.cursor != Phase::kIdle) {
                phase.vacated.emplace_back(&component, slot);
            }
            // Erasing here would shift later members under a running pass and spoil their slots.
            // The slot of -1 makes a further Leave harmless.
            phase.members[slot] = nullptr;
            phase.holes = true;
            slot = -1;
        }
    };
    leave(update_, component.updateSlot_);
    leave(lateUpdate_, component.lateUpdateSlot_);
    leave(animator_, component.animatorSlot_);
}

void Engine::RunStarts() {
    // Creation order, whatever the order they became enabled in.
    std::erase(pendingStart_, nullptr);
    // Components with serials 7, 3 and 5 start as 3, 5, 7. Nulls go first because the comparison
    // reads through the pointers.
    std::sort(pendingStart_.begin(), pendingStart_.end(),
              [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    // Components made by a Start join this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* component = pendingStart_[i];
        if (!component) {
            continue;
        }
        // Cleared even when Start is then skipped, so a component that is disabled now is queued
        // again by Join once it is enabled.
        component->startQueued_ = false;
        if (!component->live_ || component->started_ || component->destroyMarked_ ||
            component->object_->destroyMarked_) {
            continue;
        }
        component->started_ = true;
        component->Start();
        if (component->live_) {
            Join(*component);
        }
    }
    pendingStart_.clear();
}

void Engine::RunDestroyCallbacks(Object& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.dead_) {
            continue;
        }
        Deactivate(component);
        component.dead_ = true;
        // OnDestroy pairs with Awake: a component whose object was never active gets neither.
        if (component.awoken_) {
            component.OnDestroy();
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        RunDestroyCallbacks(*object.children_[i]);
    }
}

void Engine::DestroyNow(Component& component) {
    if (!component.dead_) {
        Deactivate(component);
        component.dead_ = true;
        if (component.awoken_) {
            component.OnDestroy();
        }
    }
    Unlist(component);
    auto& components = component.object_->components_;
    std::erase_if(components, [&component](const auto& item) { return item.get() == &component; });
}

void Engine::Unlist(Component& component) {
    Leave(component);
    component.StopAllSequences();
    CancelInvocations(component, {}, true);
    // During a release `held_` is already false though the pointer is still in the list, so
    // `releasing_` is tested as well. Null replaces the pointer because ReleaseHold walks by
    // index.
    if (component.held_ || releasing_ > 0) {
        std::replace(heldComponents_.begin(), heldComponents_.end(), &component,
                     static_cast<Component*>(nullptr));
    }
    if (component.startQueued_) {
        std::replace(pendingStart_.begin(), pendingStart_.end(), &component,
                     static_cast<Component*>(nullptr));
        component.startQueued_ = false;
    }
}

void Engine::DestroyNow(Object& object) {
    RunDestroyCallbacks(object);
    UnlistTree(object);
    // Looked up after the callbacks, which may have changed the list or removed the object
    // themselves. Moving the owner out first means the object is destroyed only when the list is
    // whole again.
    auto& siblings = object.Siblings();
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [&object](const auto& item) { return item.get() == &object; });
    if (found != siblings.end()) {
        ObjectPtr dying = std::move(*found);
        siblings.erase(found);
    }
}

void Engine::UnlistTree(Object& object) {
    for (auto& component : object.components_) {
        Unlist(*component);
    }
    for (auto& child : object.children_) {
        UnlistTree(*child);
    }
}

void Engine::DestroyMarked() {
    destroyedNow_.clear();
    // Destruction callbacks may mark more; those go in the same pass.
    while (!markedObjects_.empty() || !markedComponents_.empty()) {
        std::vector<Ref<Component>> components;
        // Swapping lets callbacks append to an empty list while this one is walked; the outer loop
        // picks those up. A ref reads null when an earlier entry already destroyed its target.
        components.swap(markedComponents_);
        for (const auto& ref : components) {
            if (Component* component = ref.Get()) {
                DestroyNow(*component);
            }
        }
        std::vector<Ref<Object>> objects;
        objects.swap(markedObjects_);
        for (const auto& ref : objects) {
            if (Object* object = ref.Get()) {
                DestroyNow(*object);
            }
        }
    }
}

void Engine::Step(double dt) {
    dt = std::isfinite(dt) && dt > 0 ? dt : 0.0;  // a bad step must not poison the clock
    ++clock_.frame;
    unscaledDeltaTime_ = dt;
    // With a dt of 0.02 and a scale of 0.5, `clock_.time` gains 0.01 and `unscaledTime_` 0.02. A
    // scale of 0 stops the scaled clock, yet the passes still run.
    deltaTime_ = dt * timeScale_;
    unscaledTime_ += dt;
    clock_.time += deltaTime_;
    input_.NewFrame();

    ActivatePendingScene();
    if (!pendingStart_.empty()) {
        RunStarts();
    }
    DeliverInput();
    RunPhase(update_, &Component::updateSlot_, [](Component& c) { c.Update(); });
    ResumeFramePass();
    RunInvocations();
    RunPhase(animator_, &Component::animatorSlot_, [](Component& c) { c.AnimatorStep(); });
    RunPhase(lateUpdate_, &Component::lateUpdateSlot_, [](Component& c) { c.LateUpdate(); });
    ResumeEndOfFramePass();
    DestroyMarked();
}

void Engine::NotifyApplicationPause(bool paused) {
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        ForEachComponent(*roots_[i], [paused](Component& component) {
            // Disabled components are told as well, since `live_` is not tested.
            if (component.awoken_ && !component.dead_) {
                component.OnApplicationPause(paused);
            }
        });
    }
}

}  // namespace engine
