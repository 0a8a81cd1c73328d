#include "engine/core/Input.h"

namespace engine {

void Input::Tap(KeyCode key) {
    KeyState& state = keys_[static_cast<int>(key)];
    state.down = true;
    state.held = true;
    state.tapped = true;
}

void Input::NewFrame() {
    for (KeyState& state : keys_) {
        state.down = false;
        state.up = false;
        if (state.tapped) {
            state.tapped = false;
            state.held = false;
            state.up = true;
        }
    }
}

}  // namespace engine
