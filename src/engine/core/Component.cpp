/*
 * Carries a component's requests to its engine, which does the scheduling, and calls methods by
 * name through the table of the component's type. The component keeps its own list of running
 * sequences, which the stop functions search before asking the engine to end a run. Delayed calls
 * are not recorded here, so cancelling and querying them go straight to the engine.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "platform/Log.h"

namespace engine {

void ComponentDeleter::operator()(Component* component) const {
    // The block starts where the whole object does, which a type with more bases may not share.
    void* block = dynamic_cast<void*>(component);
    // Size and pool are read through the component, so both must be fetched before the destructor
    // runs, as must the cast above.
    const std::size_t size = component->type_->size;
    BlockPool& pool = component->GetEngine().blocks_;
    component->~Component();
    pool.Free(block, size);
}

Engine& Component::GetEngine() const {
    return object_->GetEngine();
}

const std::string& Component::TypeName() const {
    return type_->name;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Set before the engine is told, so hooks it runs already see the new value. On an inactive
    // object only the flag changes.
    enabled_ = enabled;
    if (object_->ActiveInHierarchy()) {
        if (enabled) {
            GetEngine().Activate(*this);
        } else {
            GetEngine().Deactivate(*this);
        }
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_->ActiveInHierarchy();
}

bool Component::CallMethod(std::string_view method, const Argument& argument) {
    const MethodTable::Method* found = type_->methods.Find(method);
    if (!found) {
        platform::Log::Error("Method '{}' not found in '{}' on '{}'", method, TypeName(), object_->Path());
        return false;
    }
    // A method of kind None skips this check, so whatever argument came along is let through.
    if (found->kind != ArgKind::None && KindOf(argument) != found->kind) {
        platform::Log::Error("Method '{}' of '{}' on '{}' takes {}, got {}", method, TypeName(),
                             object_->Path(), ArgKindName(found->kind), ArgKindName(KindOf(argument)));
        return false;
    }
    if (found->pick) {
        // std::get throws if the argument holds another alternative, so the kind check has to come
        // first. A null component passes the type check and reaches the method.
        Component* given = std::get<Component*>(argument);
        if (given && !found->pick->matches(*given)) {
            platform::Log::Error("Method '{}' of '{}' on '{}' takes a {}, got a {}", method, TypeName(),
                                 object_->Path(), found->pick->typeName, given->TypeName());
            return false;
        }
    }
    found->call(*this, argument);
    return true;
}

SequenceId Component::StartSequence(Sequence sequence) {
    return GetEngine().Start(*this, {}, std::move(sequence));
}

SequenceId Component::StartSequence(std::string name, Sequence sequence) {
    return GetEngine().Start(*this, std::move(name), std::move(sequence));
}

// Sequences started without a name are stored with an empty one, so an empty name here stops all
// of those.
void Component::StopSequence(std::string_view name) {
    // Stopping removes the entry from sequences_, so walk from the back.
    for (std::size_t i = sequences_.size(); i-- > 0;) {
        if (sequences_[i].name == name) {
            GetEngine().StopRun(*sequences_[i].run);
        }
    }
}

void Component::StopSequence(SequenceId id) {
    auto found = std::find_if(sequences_.begin(), sequences_.end(),
                              [id](const StartedSequence& started) { return started.id == id; });
    if (found != sequences_.end()) {
        GetEngine().StopRun(*found->run);
    }
}

void Component::StopAllSequences() {
    std::vector<StartedSequence> stopping;
    // The list is emptied before any run is stopped, so changes to sequences_ during the loop
    // cannot upset it. A sequence started meanwhile lands in the fresh list and is not stopped by
    // this call.
    stopping.swap(sequences_);
    for (const StartedSequence& started : stopping) {
        GetEngine().StopRun(*started.run);
    }
}

bool Component::IsSequenceRunning(std::string_view name) const {
    return std::any_of(sequences_.begin(), sequences_.end(),
                       [name](const StartedSequence& started) { return started.name == name; });
}

void Component::Invoke(std::string method, double delaySeconds) {
    // A repeat time of 0 marks a single call, which is why InvokeRepeating refuses 0. The method
    // name is not checked here.
    GetEngine().AddInvocation(*this, std::move(method), delaySeconds, 0);
}

void Component::InvokeRepeating(std::string method, double delaySeconds, double repeatSeconds) {
    if (repeatSeconds <= 0) {
        platform::Log::Error("InvokeRepeating {} on '{}': repeat time must be above 0", method,
                             object_->Path());
        return;
    }
    GetEngine().AddInvocation(*this, std::move(method), delaySeconds, repeatSeconds);
}

void Component::CancelInvoke() {
    // The final true asks for every method, leaving the empty name unused; the overload below
    // passes false to match by name.
    GetEngine().CancelInvocations(*this, {}, true);
}

void Component::CancelInvoke(std::string_view method) {
    GetEngine().CancelInvocations(*this, method, false);
}

bool Component::IsInvoking() const {
    return GetEngine().HasInvocation(*this, {}, true);
}

bool Component::IsInvoking(std::string_view method) const {
    return GetEngine().HasInvocation(*this, method, false);
}

}  // namespace engine
