/*
 * A change made by code or by a tap ends in SetIsOnWithoutNotify, which stores the state and
 * updates the graphic; SetIsOn calls the listeners only afterwards, so they find the toggle
 * already updated.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Object.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    // Setting the current state again reaches no listener.
    if (on == isOn_) {
        return;
    }
    SetIsOnWithoutNotify(on);
    onValueChanged_.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

bool Toggle::OnPointerClick() {
    if (interactable_ && IsActiveAndEnabled()) {
        SetIsOn(!isOn_);
    }
    return true;
}

void Toggle::ShowGraphic() {
    if (Object* graphic = graphic_.Get()) {
        graphic->SetActive(isOn_);
    }
}

void Toggle::RegisterSettings(SettingTable& table) {
    table.Add("isOn", &Toggle::isOn_);
    table.Add("interactable", &Toggle::interactable_);
    table.Add("graphic", &Toggle::graphic_);
}

}  // namespace engine
