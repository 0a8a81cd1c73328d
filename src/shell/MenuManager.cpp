/*
 * Switches menus and panels by setting animator bools and remembers the previous one of each.
 * `ShowMenu` works on `CurrentMenu` and `LastMenu`, while `PlayOpenAnimation` and
 * `PlayStopAnimation` work on `openObject` and `lastOpenObject`. The "Single" and "ReOpen" methods
 * drive a panel without touching either history.
 */
#include "shell/MenuManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "platform/Log.h"
#include "progress/GlobalVariables.h"

namespace TemplateStory {

namespace {

using platform::Log;

constexpr std::string_view kReOpen = "ReOpen";

}  // namespace

void MenuManager::Awake() {
    for (const engine::Ref<engine::Object>& object : disabledObjects) {
        if (object) {
            object->SetActive(false);
        }
    }
    // The menu passed is the current one already, so it gets past the check in `ShowMenu` when its
    // object is named "MainMenu".
    if (GetEngine().ActiveSceneName() == "EndMenu") {
        ShowMenu(CurrentMenu.Get());
    }
}

void MenuManager::ShowMenu(Menu* menu) {
    if (menu == nullptr || (menu == CurrentMenu.Get() && menu->Owner().Name() != "MainMenu")) {
        return;
    }
    Log::Info("MENU {}", menu->Owner().Name());
    if (CurrentMenu) {
        CurrentMenu->SetIsOpen(false);
    }
    // With A current, showing B leaves B current and A last; `ShowLastMenu` then swaps them, so
    // repeated calls alternate between the two.
    LastMenu = CurrentMenu;
    CurrentMenu = menu;
    // The object is made active before its bool is set, because `Menu::ResetObject` may have
    // hidden it.
    menu->Owner().SetActive(true);
    menu->SetIsOpen(true);
}

void MenuManager::ShowLastMenu() {
    if (LastMenu) {
        ShowMenu(LastMenu.Get());
    }
}

void MenuManager::PlayOpenAnimation(engine::Animator* controller) {
    if (controller == nullptr) {
        return;
    }
    controller->Owner().SetActive(true);
    if (controller == openObject.Get()) {
        PlayStopAnimation(controller);
        return;
    }
    // With X open and Y asked for, X is closed and becomes the last panel, then Y becomes the open
    // one.
    if (openObject) {
        Log::Info("Animator {}", openObject->Owner().Name());
        PlayStopAnimation(openObject.Get());
    }
    controller->SetBool("IsOpen", true);
    openObject = controller;
}

void MenuManager::PlayStopAnimation(engine::Animator* controller) {
    // Moves the history on whichever panel is passed. With nothing open, the last panel is cleared
    // too, and `ShowLastAnimation` then does nothing.
    lastOpenObject = openObject;
    openObject.Reset();
    if (controller != nullptr && controller->GetBool("IsOpen")) {
        controller->SetBool("IsOpen", false);
    }
}

void MenuManager::ShowLastAnimation() {
    if (lastOpenObject) {
        PlayOpenAnimation(lastOpenObject.Get());
    }
}

// Does not activate the panel's object, unlike `PlayOpenAnimation`, and leaves other open panels
// alone.
bool MenuManager::PlayOpenSingleAnimaton(engine::Animator* controller) {
    if (controller == nullptr || controller->GetBool("IsOpen")) {
        return false;
    }
    controller->SetBool("IsOpen", true);
    return true;
}

void MenuManager::PlayStopSingleAnimaton(engine::Animator* controller) {
    if (controller != nullptr) {
        controller->SetBool("IsOpen", false);
    }
}

void MenuManager::PlayOpenSingleAnimatonTrigger(engine::Animator* controller) {
    if (controller != nullptr) {
        controller->SetTrigger("IsOpenTrigger");
    }
}

void MenuManager::PlayReOpenAnimation(engine::Animator* controller) {
    if (controller == nullptr) {
        return;
    }
    if (!controller->GetBool("IsOpen")) {
        controller->SetBool("IsOpen", true);
        return;
    }
    controller->SetBool("IsOpen", false);
    // Reopenings share one sequence name, so a new one replaces one still waiting.
    StopSequence(kReOpen);
    StartSequence(std::string(kReOpen), ReOpen(controller, GeneralGlobalVariables::timeForScrollRefresh));
}

// The reference is taken by value so that it lives in the coroutine across the wait; it is tested
// afterwards because the panel may be gone by then.
engine::Sequence MenuManager::ReOpen(engine::Ref<engine::Animator> controller, float delay) {
    co_await engine::WaitSeconds(delay);
    if (controller) {
        controller->SetBool("IsOpen", true);
    }
}

void MenuManager::SetSpeed(float speed) {
    GeneralGlobalVariables::speed = speed;
    GetEngine().SetTimeScale(speed);
}

void MenuManager::ShowCloseBtnInsertName() {
    engine::Object* canvas = GetEngine().Find("Canvas");
    engine::Object* button = canvas != nullptr ? canvas->FindChild("InsertName/Panel/ButtonClose") : nullptr;
    if (button == nullptr) {
        Log::Error("MenuManager.ShowCloseBtnInsertName: no \"Canvas/InsertName/Panel/ButtonClose\"");
        return;
    }
    button->SetActive(true);
}

bool MenuManager::IsCurrentMenuEdit() const {
    return CurrentMenu && CurrentMenu->Owner().Name() == "BuildMode2";
}

void MenuManager::RegisterMethods(engine::MethodTable& table) {
    using M = MenuManager;
    table.Add("ShowMenu", &M::ShowMenu);
    table.Add("ShowLastMenu", &M::ShowLastMenu);
    table.Add("PlayOpenAnimation", &M::PlayOpenAnimation);
    table.Add("PlayStopAnimation", &M::PlayStopAnimation);
    table.Add("ShowLastAnimation", &M::ShowLastAnimation);
    // Bound through the wrapper that drops the bool result.
    table.Add("PlayOpenSingleAnimaton", &M::PlayOpenSingleAnimatonMessage);
    table.Add("PlayStopSingleAnimaton", &M::PlayStopSingleAnimaton);
    table.Add("PlayOpenSingleAnimatonTrigger", &M::PlayOpenSingleAnimatonTrigger);
    table.Add("PlayReOpenAnimation", &M::PlayReOpenAnimation);
    table.Add("SetSpeed", &M::SetSpeed);
    table.Add("ShowCloseBtnInsertName", &M::ShowCloseBtnInsertName);
}

void MenuManager::RegisterSettings(engine::SettingTable& table) {
    // The last menu and both panel references are not settings; they are filled as menus and
    // panels open and close.
    table.Add("CurrentMenu", &MenuManager::CurrentMenu);
    table.Add("disabledObjects", &MenuManager::disabledObjects);
}

}  // namespace TemplateStory
