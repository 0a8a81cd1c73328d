#pragma once
// The game's one way to read keys: the host can switch all user input off while it shows
// something full-screen. Off, the engine's event dispatcher is off (no taps reach the controls)
// and every key reads as not pressed, so the back key is ignored. One instance sits on the bridge
// object and refreshes the mirrors of the device's pointer each frame; this engine has no touch
// records or motion sensors to mirror.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Vector.h"

namespace TemplateStory {

class InputGate : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.InputGate";

    static inline bool overRideNeeded = false;
    // The engine whose dispatcher was on when input was switched off; it is switched on again.
    static inline engine::Engine* last = nullptr;
    // Where the pointer is reported while input is off: outside any screen.
    static constexpr engine::Vec3 outsite{-55555, 555555, 55555};
    static inline engine::Vec3 mousePosition;
    static inline int touchCount = 0;

    static void TurnOffUserInteraction();
    // Only after TurnOffUserInteraction.
    static void TurnOnUserInteraction();

    static bool GetKey(engine::KeyCode key);
    static bool GetKeyDown(engine::KeyCode key);
    static bool GetKeyUp(engine::KeyCode key);
    // Button 0 is the pointer (mouse or first finger); there is no other.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static void ResetForTests() {
        overRideNeeded = false;
        last = nullptr;
        mousePosition = {};
        touchCount = 0;
    }

    void Update() override;
};

}  // namespace TemplateStory
