#include "engine/core/Input.h"

namespace engine {

namespace {

// Ends the previous frame's press or release: "down" and "up" last one frame, and a tap's release
// comes the frame after its press.
void Age(auto& state) {
    state.down = false;
    state.up = false;
    if (state.tapped) {
        state.tapped = false;
        state.held = false;
        state.up = true;
    }
}

}  // namespace

void Input::Tap(KeyCode key) {
    KeyState& state = keys_[static_cast<int>(key)];
    state.down = true;
    state.held = true;
    state.tapped = true;
}

void Input::PressPointer(Vec2 position) {
    reportedPosition_ = position;
    pressReported_ = true;
}

void Input::ReleasePointer(Vec2 position) {
    reportedPosition_ = position;
    releaseReported_ = true;
}

void Input::NewFrame() {
    for (KeyState& state : keys_) {
        Age(state);
    }
    Age(pointer_);
    if (pressReported_) {
        pointer_.down = true;
        pointer_.held = true;
        pointer_.tapped = releaseReported_;  // released before this step saw it: up next frame
    } else if (releaseReported_ && pointer_.held) {
        pointer_.held = false;
        pointer_.up = true;
    }
    pressReported_ = releaseReported_ = false;
    pointerPosition_ = reportedPosition_;
    touchCount_ = reportedTouches_;
}

}  // namespace engine
