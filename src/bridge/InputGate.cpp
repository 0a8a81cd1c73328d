/*
 * Answers key and pointer queries from the current engine's input while a static flag allows it,
 * and otherwise reports nothing pressed. The off switch raises the flag, disables the engine's
 * event system and remembers that engine; the on switch undoes both. Update copies the pointer
 * into the static mirrors under the same flag.
 */
#include "bridge/InputGate.h"

#include "shell/SceneLookup.h"

namespace TemplateStory {

namespace {

const engine::Input* DeviceInput() {
    engine::Engine* engine = SceneLookup::Current();
    return engine != nullptr ? &engine->GetInput() : nullptr;
}

}  // namespace

void InputGate::TurnOffUserInteraction() {
    engine::Engine* engine = SceneLookup::Current();
    // A repeated switch-off finds the event system already disabled and leaves `last` alone, so
    // the first call's engine is still the one restored. A system that was off beforehand is not
    // remembered, and so is not turned on later.
    if (engine != nullptr && engine->EventSystemEnabled()) {
        last = engine;
        engine->SetEventSystemEnabled(false);
    }
    overRideNeeded = true;
}

void InputGate::TurnOnUserInteraction() {
    if (!overRideNeeded) {
        return;
    }
    if (last != nullptr) {
        last->SetEventSystemEnabled(true);
    }
    last = nullptr;
    overRideNeeded = false;
}

bool InputGate::GetKey(engine::KeyCode key) {
    const engine::Input* input = DeviceInput();
    return !overRideNeeded && input != nullptr && input->GetKey(key);
}

bool InputGate::GetKeyDown(engine::KeyCode key) {
    const engine::Input* input = DeviceInput();
    return !overRideNeeded && input != nullptr && input->GetKeyDown(key);
}

bool InputGate::GetKeyUp(engine::KeyCode key) {
    const engine::Input* input = DeviceInput();
    return !overRideNeeded && input != nullptr && input->GetKeyUp(key);
}

bool InputGate::GetMouseButton(int button) {
    const engine::Input* input = DeviceInput();
    return !overRideNeeded && button == 0 && input != nullptr && input->GetPointer();
}

bool InputGate::GetMouseButtonDown(int button) {
    const engine::Input* input = DeviceInput();
    return !overRideNeeded && button == 0 && input != nullptr && input->GetPointerDown();
}

bool InputGate::GetMouseButtonUp(int button) {
    const engine::Input* input = DeviceInput();
    return !overRideNeeded && button == 0 && input != nullptr && input->GetPointerUp();
}

void InputGate::Update() {
    const engine::Input& input = GetEngine().GetInput();
    if (overRideNeeded) {
        // While input is off the mirrors are overwritten each time, so no earlier touch or
        // position lingers in them.
        touchCount = 0;
        mousePosition = outsite;
        return;
    }
    touchCount = input.TouchCount();
    mousePosition = {input.PointerPosition().x, input.PointerPosition().y, 0};
}

}  // namespace TemplateStory
