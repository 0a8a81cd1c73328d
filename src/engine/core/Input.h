#pragma once
// Keys as the game reads them during a frame (the back key is KeyCode::Escape): a key tap delivered by
// the frame step is "down" and "held" that frame, and "up" the next.
#include <array>

namespace engine {

enum class KeyCode { Escape, Return, Space, Count };

class Input {
public:
    bool GetKey(KeyCode key) const { return state(key).held; }
    bool GetKeyDown(KeyCode key) const { return state(key).down; }
    bool GetKeyUp(KeyCode key) const { return state(key).up; }

    // Used by the engine's frame step: a tap is a press delivered this frame and released the next.
    void Tap(KeyCode key);
    void NewFrame();

private:
    struct KeyState {
        bool held = false, down = false, up = false, tapped = false;
    };
    const KeyState& state(KeyCode key) const { return keys_[static_cast<int>(key)]; }
    std::array<KeyState, static_cast<int>(KeyCode::Count)> keys_{};
};

}  // namespace engine
