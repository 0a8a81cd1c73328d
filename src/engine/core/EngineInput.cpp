// Input between frames: taps on objects through the UI event dispatcher, the back key, and host
// callbacks delivered as messages by name.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "platform/HostActivity.h"
#include "platform/Log.h"

namespace engine {

std::string_view TapOutcomeName(TapOutcome outcome) {
    switch (outcome) {
        case TapOutcome::Clicked:
            return "clicked";
        case TapOutcome::NoHandler:
            return "no handler";
        case TapOutcome::NotFound:
            return "not found";
        case TapOutcome::Inactive:
            return "inactive";
        case TapOutcome::Blocked:
            return "blocked";
        case TapOutcome::NotInteractable:
            return "not interactable";
        case TapOutcome::EventSystemOff:
            return "input off";
    }
    // Reached only for a value outside the enumerators, since the switch has no default.
    return "not found";
}

// Queues the tap without looking the path up. The search happens in DeliverInput, so the object
// may appear or vanish in between.
void Engine::Tap(std::string path) {
    pendingInput_.push_back(PendingInput{PendingInput::TapObject, std::move(path), {}, false, 0});
}

// The path is taken now, so the observer can still be told it if the object is gone by delivery.
// The `true` marks a tap by object: an empty reference then means a destroyed target and not a tap
// by path.
void Engine::Tap(Object& object) {
    pendingInput_.push_back(PendingInput{PendingInput::TapObject, object.Path(), &object, true, 0});
}

void Engine::Swipe(std::string path, int direction) {
    pendingInput_.push_back(PendingInput{PendingInput::SwipeObject, std::move(path), {}, false, direction});
}

void Engine::PressBack() {
    pendingInput_.push_back(PendingInput{PendingInput::BackKey, {}, {}, false, 0});
}

void Engine::SetTapObserver(std::function<void(const std::string&, TapOutcome)> observer) {
    tapObserver_ = std::move(observer);
}

// Delivers the queued input in order, then the host callbacks. The queue is swapped out first, so
// input queued by a handler or the observer waits for the next call and cannot invalidate this
// loop.
void Engine::DeliverInput() {
    if (!pendingInput_.empty()) {
        std::vector<PendingInput> inputs;
        inputs.swap(pendingInput_);
        for (const PendingInput& input : inputs) {
            if (input.kind == PendingInput::BackKey) {
                // The back key goes straight to the key state. It skips the event system check and
                // is not reported to the tap observer.
                input_.Tap(KeyCode::Escape);
                continue;
            }
            // A tap by object never falls back to its path: if the object was destroyed, the
            // outcome is NotFound, even if another object now has that path.
            const TapOutcome outcome = input.kind == PendingInput::SwipeObject
                                           ? DeliverSwipe(input.path, input.direction)
                                       : !input.byObject ? DeliverTap(input.path)
                                       : input.object    ? DeliverTap(*input.object.Get())
                                                         : TapOutcome::NotFound;
            if (tapObserver_) {
                tapObserver_(input.path, outcome);
            }
        }
    }
    if (hostCallbacks_ && !hostCallbacks_->Empty()) {
        for (const platform::HostCallback& callback : hostCallbacks_->TakeAll()) {
            DeliverHostCallback(callback);
        }
    }
}

namespace {

bool Usable(const Component& component) {
    return component.Enabled() && component.Owner().ActiveInHierarchy();
}

}  // namespace

// Tells whether input can reach the target, with Clicked meaning yes. The walk goes from the
// target towards the root. A component that doesn't block raycasts ends it with Blocked, while a
// non-interactable one is only remembered, so Blocked further up wins over NotInteractable lower
// down.
TapOutcome Engine::Reach(Object& target) const {
    if (!eventSystemEnabled_) {
        return TapOutcome::EventSystemOff;
    }
    if (!target.ActiveInHierarchy()) {
        return TapOutcome::Inactive;
    }
    bool interactable = true;
    for (Object* object = &target; object; object = object->parent_) {
        bool lastGroup = false;
        for (const auto& component : object->components_) {
            if (!Usable(*component)) {
                continue;
            }
            if (!component->BlocksRaycasts()) {
                return TapOutcome::Blocked;
            }
            interactable = interactable && component->Interactable();
            lastGroup = lastGroup || component->IgnoresParentGroups();
        }
        // Tested after the object's whole component list, so siblings of the component that
        // ignores parent groups still count, whatever their order. Only the ancestors are left
        // out.
        if (lastGroup) {
            break;
        }
    }
    return interactable ? TapOutcome::Clicked : TapOutcome::NotInteractable;
}

// Offers the event to the target's usable components, then to each ancestor's, until one returns
// true. The index loop reads the size again each time because a handler may add components, which
// would invalidate iterators.
bool Engine::Handled(Object& target, const std::function<bool(Component&)>& handles) {
    for (Object* object = &target; object; object = object->parent_) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (Usable(component) && handles(component)) {
                return true;
            }
        }
    }
    return false;
}

TapOutcome Engine::DeliverTap(std::string_view path) {
    // Tested before the search, so with input off even a wrong path gives EventSystemOff and no
    // warning.
    if (!eventSystemEnabled_) {
        return TapOutcome::EventSystemOff;
    }
    Object* target = Find(path);
    if (!target) {
        platform::Log::Warning("Tap on '{}': no such object", path);
        return TapOutcome::NotFound;
    }
    return DeliverTap(*target);
}

// Delivers to the nearest component that takes the click. One that takes it while not accepting
// clicks still ends the search, but the outcome is NotInteractable.
TapOutcome Engine::DeliverTap(Object& target) {
    if (TapOutcome reached = Reach(target); reached != TapOutcome::Clicked) {
        return reached;
    }
    bool accepted = true;
    const bool handled = Handled(target, [&accepted](Component& component) {
        const bool accepts = component.AcceptsClicks();  // a listener may change it
        if (!component.OnPointerClick()) {
            return false;
        }
        // Set only by the component that took the click; those that declined leave no trace in the
        // outcome.
        accepted = accepts;
        return true;
    });
    if (!handled) {
        return TapOutcome::NoHandler;
    }
    return accepted ? TapOutcome::Clicked : TapOutcome::NotInteractable;
}

// Follows the same route as a tap, but without the AcceptsClicks test. Clicked here means that
// some component handled the swipe.
TapOutcome Engine::DeliverSwipe(std::string_view path, int direction) {
    if (!eventSystemEnabled_) {
        return TapOutcome::EventSystemOff;
    }
    Object* target = Find(path);
    if (!target) {
        platform::Log::Warning("Swipe on '{}': no such object", path);
        return TapOutcome::NotFound;
    }
    if (TapOutcome reached = Reach(*target); reached != TapOutcome::Clicked) {
        return reached;
    }
    return Handled(*target, [direction](Component& component) { return component.OnSwipe(direction); })
               ? TapOutcome::Clicked
               : TapOutcome::NoHandler;
}

// Does not go through Reach, so neither disabled input nor blocking components hold a host
// callback back. A missing target is logged and the message dropped.
void Engine::DeliverHostCallback(const platform::HostCallback& callback) {
    Object* target = Find(callback.target);
    if (!target) {
        platform::Log::Error("Host callback {}: no object '{}'", callback.method, callback.target);
        return;
    }
    target->SendMessage(callback.method, Argument(callback.text));
}

}  // namespace engine
