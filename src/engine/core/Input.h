#pragma once
// Keys and the pointer as the game reads them during a frame (the back key is KeyCode::Escape).
// A key tap delivered by the frame step is "down" and "held" that frame, and "up" the next. The
// front-end reports the pointer (mouse or first finger) and the number of fingers between steps; each
// step shows what was reported before it, a press as "down" for that one frame, a release as "up".
#include <array>

#include "engine/core/Vector.h"

namespace engine {

enum class KeyCode { Escape, Return, Space, Count };

class Input {
public:
    bool GetKey(KeyCode key) const { return state(key).held; }
    bool GetKeyDown(KeyCode key) const { return state(key).down; }
    bool GetKeyUp(KeyCode key) const { return state(key).up; }

    // In screen pixels as the front-end gives them, origin at the lower left.
    Vec2 PointerPosition() const { return pointerPosition_; }
    bool GetPointer() const { return pointer_.held; }
    bool GetPointerDown() const { return pointer_.down; }
    bool GetPointerUp() const { return pointer_.up; }
    int TouchCount() const { return touchCount_; }

    // For front-ends, between steps. A press and release before one step show as down in that step
    // and up in the next.
    void MovePointer(Vec2 position) { reportedPosition_ = position; }
    void PressPointer(Vec2 position);
    void ReleasePointer(Vec2 position);
    void SetTouchCount(int touches) { reportedTouches_ = touches < 0 ? 0 : touches; }

    // Used by the engine's frame step: a tap is a press delivered this frame and released the next.
    void Tap(KeyCode key);
    void NewFrame();

private:
    struct KeyState {
        bool held = false, down = false, up = false, tapped = false;
    };
    const KeyState& state(KeyCode key) const { return keys_[static_cast<int>(key)]; }
    std::array<KeyState, static_cast<int>(KeyCode::Count)> keys_{};

    KeyState pointer_;
    bool pressReported_ = false, releaseReported_ = false;
    Vec2 pointerPosition_, reportedPosition_;
    int touchCount_ = 0, reportedTouches_ = 0;
};

}  // namespace engine
