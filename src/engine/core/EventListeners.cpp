#include "engine/core/EventListeners.h"

#include "engine/core/Object.h"
#include "platform/Log.h"

namespace engine {

namespace {

void CallPersistent(const PersistentListener& listener, const Argument& value) {
    Object* target = listener.target.Get();
    if (!target) {
        platform::Log::Error(fmt::format("A listener's target of \"{}\" is gone", listener.method));
        return;
    }
    const Argument& argument = listener.passValue ? value : listener.argument;
    if (listener.component.empty()) {
        if (listener.method == "SetActive" && KindOf(argument) == ArgKind::Bool) {
            target->SetActive(std::get<bool>(argument));
            return;
        }
        target->SendMessage(listener.method, argument);
        return;
    }
    Component* component = target->GetComponent(listener.component);
    if (!component) {
        platform::Log::Error(fmt::format("\"{}\" has no {} for the listener \"{}\"", target->Path(),
                                         listener.component, listener.method));
        return;
    }
    component->CallMethod(listener.method, argument);
}

}  // namespace

void EventListeners::SetPersistentEnabled(int index, bool enabled) {
    if (index < 0 || static_cast<std::size_t>(index) >= persistent_.size()) {
        platform::Log::Error(fmt::format("No listener number {} (there are {})", index, persistent_.size()));
        return;
    }
    persistent_[index].enabled = enabled;
}

void EventListeners::Invoke(const Argument& value) const {
    // Copies, because a listener may change the lists or destroy the control that owns them.
    std::vector<PersistentListener> persistent = persistent_;
    std::vector<Callback> runtime = runtime_;
    for (const PersistentListener& listener : persistent) {
        if (listener.enabled) {
            CallPersistent(listener, value);
        }
    }
    for (const Callback& callback : runtime) {
        callback(value);
    }
}

}  // namespace engine
