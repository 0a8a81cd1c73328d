#include "shell/Menu.h"

#include "engine/core/Object.h"

namespace TemplateStory {

void Menu::Awake() {
    animator_ = Owner().GetComponent<engine::Animator>();
    canvasGroup_ = Owner().GetComponent<engine::CanvasGroup>();
    if (const engine::Object* parent = Owner().Parent(); parent != nullptr && parent->HasRect()) {
        Owner().SetAnchoredPosition({0, 0});
        Owner().SetSize(parent->Width(), parent->Height());
    }
}

void Menu::Update() {
    engine::CanvasGroup* group = canvasGroup_.Get();
    if (group == nullptr) {
        return;
    }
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
