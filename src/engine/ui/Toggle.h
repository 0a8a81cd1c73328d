#pragma once
// An on/off switch. Its graphic (a checkmark object) is shown while it is on; every change of state
// is reported with the new state, from a tap or from code.
#include "engine/core/Component.h"
#include "engine/core/EventListeners.h"
#include "engine/core/SettingTable.h"

namespace engine {

class Toggle final : public Component {
public:
    static constexpr const char* kTypeName = "Toggle";

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // The object shown while on.
    Object* Graphic() const { return graphic_.Get(); }
    EventListeners& OnValueChanged() { return onValueChanged_; }

    void Awake() override { ShowGraphic(); }
    bool OnPointerClick() override;
    bool AcceptsClicks() const override { return interactable_; }
    void RemapReferences(const CloneMap& map) override { onValueChanged_.RemapReferences(map); }

    static void RegisterSettings(SettingTable& table);
    static void RegisterMethods(MethodTable& table) { table.Add("SetIsOn", &Toggle::SetIsOn); }

private:
    void ShowGraphic();

    bool isOn_ = false;
    bool interactable_ = true;
    Ref<Object> graphic_;
    EventListeners onValueChanged_;
};

}  // namespace engine
