/*
 * Fits a panel to its parent once, then on each update copies the animator's state into the canvas
 * group. `SetIsOpen` changes just the animator's bool, and input follows when the animation
 * arrives in "Open".
 */
#include "shell/Menu.h"

#include "engine/core/Object.h"

namespace TemplateStory {

void Menu::Awake() {
    animator_ = Owner().GetComponent<engine::Animator>();
    canvasGroup_ = Owner().GetComponent<engine::CanvasGroup>();
    // Stretched over the whole parent: anchors at its corners, both corner offsets 0.
    Owner().SetAnchorMin({0, 0});
    Owner().SetAnchorMax({1, 1});
    Owner().SetOffsetMin({0, 0});
    Owner().SetOffsetMax({0, 0});
}

void Menu::Update() {
    engine::CanvasGroup* group = canvasGroup_.Get();
    if (group == nullptr) {
        return;
    }
    // Reads the state, not the bool "IsOpen", which is already true while the panel is still
    // moving in.
    bool open = animator_ && animator_->IsInState(0, "Open");
    group->SetInteractable(open);
    group->SetBlocksRaycasts(open);
}

bool Menu::IsOpen() const {
    return animator_ && animator_->GetBool("IsOpen");
}

void Menu::SetIsOpen(bool open) {
    if (animator_) {
        animator_->SetBool("IsOpen", open);
    }
}

void Menu::ResetObject() {
    Owner().SetActive(false);
}

}  // namespace TemplateStory
