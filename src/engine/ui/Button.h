#pragma once
// A button. A press from code runs its listeners whatever its state; a player's tap also needs the
// object active, the button interactable and no group in the way (the engine checks the groups).
#include "engine/core/Component.h"
#include "engine/core/EventListeners.h"
#include "engine/core/SettingTable.h"

namespace engine {

class Button final : public Component {
public:
    static constexpr const char* kTypeName = "Button";

    EventListeners& OnClick() { return onClick_; }
    const EventListeners& OnClick() const { return onClick_; }
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    // Runs the listeners, as code does.
    void Press() { onClick_.Invoke(); }
    // A player's tap: the listeners run only on an interactable button that is active and enabled.
    bool OnPointerClick() override;
    bool AcceptsClicks() const override { return interactable_; }
    // Whether a player's tap here would reach the listeners, groups and the event system included.
    bool TakesTaps() const;
    void RemapReferences(const CloneMap& map) override { onClick_.RemapReferences(map); }

    static void RegisterSettings(SettingTable& table) { table.Add("interactable", &Button::interactable_); }
    static void RegisterMethods(MethodTable& table) { table.Add("Press", &Button::Press); }

private:
    bool interactable_ = true;
    EventListeners onClick_;
};

// Whether taps can reach `object` past the groups on it and its ancestors (and it is active).
bool ReachableByTaps(const Object& object);

}  // namespace engine
