/*
 * Keeps a control's two listener lists and calls them when it reports a value, layout bindings
 * first and code callbacks second. A binding is resolved at each call: its target must still
 * exist, then the method is run by name on one component or sent to the whole object. Object and
 * component arguments are raw pointers, so each is stored with a handle that tells when the
 * pointee is gone. The two must be updated together, as adding and remapping do.
 */
#include "engine/core/EventListeners.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "platform/Log.h"

namespace engine {

namespace {

// The object or component an argument points at, if any.
Tracked* Pointee(const Argument& argument) {
    if (auto* object = std::get_if<Object*>(&argument)) {
        return *object;
    }
    if (auto* component = std::get_if<Component*>(&argument)) {
        return *component;
    }
    return nullptr;
}

void CallPersistent(const PersistentListener& listener, const Ref<Tracked>& argumentHandle,
                    const Argument& value) {
    Object* target = listener.target.Get();
    if (!target) {
        platform::Log::Error("A listener's target of \"{}\" is gone", listener.method);
        return;
    }
    // Only a fixed argument needs this test. One that was null from the start has no pointee and
    // is passed on as null.
    if (!listener.passValue && Pointee(listener.argument) && !argumentHandle) {
        platform::Log::Error("The argument of the listener \"{}\" on \"{}\" is gone", listener.method,
                             target->Path());
        return;
    }
    const Argument& argument = listener.passValue ? value : listener.argument;
    if (listener.component.empty()) {
        // SetActive is called on the object itself here. With an argument that isn't a bool, the
        // name is sent as an ordinary message.
        if (listener.method == "SetActive" && KindOf(argument) == ArgKind::Bool) {
            target->SetActive(std::get<bool>(argument));
            return;
        }
        target->SendMessage(listener.method, argument);
        return;
    }
    Component* component = target->GetComponent(listener.component);
    if (!component) {
        platform::Log::Error("\"{}\" has no {} for the listener \"{}\"", target->Path(), listener.component,
                             listener.method);
        return;
    }
    component->CallMethod(listener.method, argument);
}

}  // namespace

void EventListeners::AddPersistent(PersistentListener listener) {
    // Made before the listener is moved from, since it reads the listener's argument.
    Ref<Tracked> handle(Pointee(listener.argument));
    persistent_.push_back({std::move(listener), std::move(handle)});
}

void EventListeners::RemapReferences(const CloneMap& map) {
    for (Stored& stored : persistent_) {
        PersistentListener& listener = stored.listener;
        listener.target = map.Remap(listener.target);
        if (auto* object = std::get_if<Object*>(&listener.argument)) {
            *object = map.Remap(*object);
        } else if (auto* component = std::get_if<Component*>(&listener.argument)) {
            *component = map.Remap(*component);
        }
        // The argument may now point into the copy, so the handle must follow it; otherwise it
        // would go on watching the original.
        stored.argumentHandle = Pointee(listener.argument);
    }
}

void EventListeners::SetPersistentEnabled(int index, bool enabled) {
    // The negative test must come first, as the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= persistent_.size()) {
        platform::Log::Error("No listener number {} (there are {})", index, persistent_.size());
        return;
    }
    persistent_[index].listener.enabled = enabled;
}

// The enabled flags are copied too, so a listener that switches off a later binding affects only
// the next report.
void EventListeners::Invoke(const Argument& value) const {
    // Copies, because a listener may change the lists or destroy the control that owns them.
    std::vector<Stored> persistent = persistent_;
    std::vector<Callback> runtime = runtime_;
    for (const Stored& stored : persistent) {
        if (stored.listener.enabled) {
            CallPersistent(stored.listener, stored.argumentHandle, value);
        }
    }
    for (const Callback& callback : runtime) {
        callback(value);
    }
}

}  // namespace engine
