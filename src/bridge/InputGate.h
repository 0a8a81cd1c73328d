#pragma once
// The game's one way to read keys: the host can switch all user input off while it shows
// something full-screen. Off, the engine's event dispatcher is off (no taps reach the controls)
// and every key reads as not pressed, so the back key is ignored. One instance sits on the bridge
// object, where the device's pointer and motion mirrors would be refreshed; this engine has no
// pointer or motion sensors, so the instance holds nothing.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Input.h"

namespace TemplateStory {

class InputGate : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.InputGate";

    static inline bool overRideNeeded = false;
    // The engine whose dispatcher was on when input was switched off; it is switched on again.
    static inline engine::Engine* last = nullptr;

    static void TurnOffUserInteraction();
    // Only after TurnOffUserInteraction.
    static void TurnOnUserInteraction();

    static bool GetKey(engine::KeyCode key);
    static bool GetKeyDown(engine::KeyCode key);
    static bool GetKeyUp(engine::KeyCode key);

    static void ResetForTests() {
        overRideNeeded = false;
        last = nullptr;
    }
};

}  // namespace TemplateStory
