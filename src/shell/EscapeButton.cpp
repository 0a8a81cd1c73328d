/*
 * Turns a press of Escape into presses of on-screen buttons. `Start` picks a first state from the
 * scene name, and the bound `StateToEscape` message replaces it later. `Update` polls the key, and
 * `Escape` looks at the pop-up before it looks at the state. `Escape` leaves the state as it is,
 * so a change has to come from outside, such as a pressed button's handler.
 */
#include "shell/EscapeButton.h"

#include <fmt/format.h>

#include "bridge/InputGate.h"
#include "bridge/VantrelCMS.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "platform/Log.h"

namespace TemplateStory {

namespace {

using platform::Log;

// A button or panel under a hidden parent counts as hidden, even if it is active itself.
bool Shown(const engine::Ref<engine::Object>& object) {
    return object && object->ActiveInHierarchy();
}

bool Shown(const engine::Ref<engine::Button>& button) {
    return button && button->Owner().ActiveInHierarchy();
}

}  // namespace

void EscapeButton::Start() {
    const std::string& scene = GetEngine().ActiveSceneName();
    if (scene == "MainMenu") {
        stateToEscape_ = "exit";
    } else if (scene == "EditorCharacter") {
        stateToEscape_ = "editor";
    } else {
        stateToEscape_ = "story";
    }
    // The name may hold "scene_" anywhere. The home button found by path then replaces the one
    // from the settings, which stays if the path or its Button is missing.
    if (scene.find("scene_") != std::string::npos) {
        engine::Object* home = GetEngine().Find("Canvas/Panel/ButtonMainMenu");
        if (auto* button = home != nullptr ? home->GetComponent<engine::Button>() : nullptr) {
            btnHome = button;
        }
    }
}

void EscapeButton::Update() {
    if (InputGate::GetKeyDown(engine::KeyCode::Escape)) {
        Escape();
    }
}

void EscapeButton::Escape() {
    if (Shown(popUpMenu)) {
        Log::Info("Radimo escape za popUp!!!");
        // If both exit buttons show, the update one wins and the other is not pressed.
        if (Shown(btnPopUpExitUpdate)) {
            Press(btnPopUpExitUpdate, "btnPopUpExitUpdate");
        } else if (Shown(btnPopUpExitPrevious)) {
            Press(btnPopUpExitPrevious, "btnPopUpExitPrevious");
        }
        // The pop-up takes the key even when neither button shows, so the screen behind it does
        // not react.
        return;
    }
    Log::Info("Radimo escape za {}", stateToEscape_);
    if (stateToEscape_ == "story") {
        Press(btnHome, "btnHome");
    } else if (stateToEscape_ == "options") {
        Press(btnOptionsExit, "btnOptionsExit");
    } else if (stateToEscape_ == "name") {
        Press(btnSetNameExit, "btnSetNameExit");
    } else if (stateToEscape_ == "chapters") {
        Press(btnChapterExit, "btnChapterExit");
    } else if (stateToEscape_ == "moments") {
        Press(btnMomentsExit, "btnMomentsExit");
    } else if (stateToEscape_ == "editor") {
        // One key press runs both buttons, reset before OK, so OK's handlers start from what
        // reset's have left.
        Press(btnResetEdit, "btnResetEdit");
        Press(btnOKEdit, "btnOKEdit");
    } else if (stateToEscape_ == "exit") {
        if (VantrelCMS* bridge = VantrelCMS::Instance()) {
            bridge->ShowAd("Exit");
        } else {
            Log::Error("EscapeButton: no VantrelCMS for the exit state");
        }
    }
}

void EscapeButton::Press(const engine::Ref<engine::Button>& button, std::string_view what) {
    if (!button) {
        Log::Error("EscapeButton: {} is not set", what);
        return;
    }
    button->Press();
}

void EscapeButton::RegisterMethods(engine::MethodTable& table) {
    // Layouts send "StateToEscape" with the new state, whereas the C++ method of that name reads
    // it.
    table.Add("StateToEscape", &EscapeButton::SetStateToEscape);
}

void EscapeButton::RegisterSettings(engine::SettingTable& table) {
    using E = EscapeButton;
    table.Add("btnHome", &E::btnHome);
    table.Add("btnOptionsExit", &E::btnOptionsExit);
    table.Add("btnSetNameExit", &E::btnSetNameExit);
    table.Add("btnChapterExit", &E::btnChapterExit);
    table.Add("btnMomentsExit", &E::btnMomentsExit);
    table.Add("btnPopUpExitUpdate", &E::btnPopUpExitUpdate);
    table.Add("btnPopUpExitPrevious", &E::btnPopUpExitPrevious);
    table.Add("btnResetEdit", &E::btnResetEdit);
    table.Add("btnOKEdit", &E::btnOKEdit);
    table.Add("popUpMenu", &E::popUpMenu);
}

}  // namespace TemplateStory
