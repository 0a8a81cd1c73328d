#pragma once
// Keeps track of a scene's full-screen menu and of the one panel opened on top of it; each is a
// one-step history. Panels open and close through their animator's bool "IsOpen"; a panel given
// as none is skipped.
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingTable.h"
#include "shell/Menu.h"

namespace TemplateStory {

class MenuManager : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.MenuManager";

    engine::Ref<Menu> CurrentMenu;
    engine::Ref<Menu> LastMenu;
    engine::Ref<engine::Animator> openObject;
    engine::Ref<engine::Animator> lastOpenObject;
    std::vector<engine::Ref<engine::Object>> disabledObjects;

    // Hides `disabledObjects`; in "EndMenu" shows the current menu.
    void Awake() override;

    void ShowMenu(Menu* menu);
    void ShowLastMenu();
    // The single panel on top: a second call with the same panel closes it.
    void PlayOpenAnimation(engine::Animator* controller);
    void PlayStopAnimation(engine::Animator* controller);
    void ShowLastAnimation();
    // False when the panel was open already.
    bool PlayOpenSingleAnimaton(engine::Animator* controller);
    void PlayStopSingleAnimaton(engine::Animator* controller);
    void PlayOpenSingleAnimatonTrigger(engine::Animator* controller);
    // Opens a closed panel; closes an open one and opens it again after `timeForScrollRefresh`.
    void PlayReOpenAnimation(engine::Animator* controller);
    void SetSpeed(float speed);
    void ShowCloseBtnInsertName();
    bool IsCurrentMenuEdit() const;

    static void RegisterMethods(engine::MethodTable& table);
    static void RegisterSettings(engine::SettingTable& table);

private:
    // Bindings take no answer.
    void PlayOpenSingleAnimatonMessage(engine::Animator* controller) { PlayOpenSingleAnimaton(controller); }
    engine::Sequence ReOpen(engine::Ref<engine::Animator> controller, float delay);
};

}  // namespace TemplateStory
