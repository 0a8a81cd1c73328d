/*
 * Connects a card's button to its OnClick. Set-up runs from Start, or earlier through EnsureButton
 * when a card needs its button before then.
 */
#include "shell/ScrollItem.h"

#include "engine/core/Object.h"
#include "platform/Log.h"

namespace TemplateStory {

using platform::Log;

void ScrollItemBase::Start() {
    ButtonSetup(Owner().GetComponent<engine::Button>());
}

void ScrollItemBase::EnsureButton() {
    if (!button) {
        ButtonSetup(Owner().GetComponent<engine::Button>());
    }
}

void ScrollItemBase::ButtonSetup(engine::Button* card) {
    button = card;
    if (card == nullptr) {
        Log::Error("ScrollItem: no Button on {}", Owner().Path());
        return;
    }
    // Set-up can run twice for one card, first from EnsureButton and then from Start. Removing the
    // old listener first keeps one press from calling OnClick twice. The listener captures this
    // card.
    card->OnClick().RemoveAllListeners();
    card->OnClick().AddListener([this](const engine::Argument&) { handleButton(); });
}

void ScrollItemBase::handleButton() {
    Log::Info("Button pressed!");
    OnClick();
}

void ScrollItemBase::setOnOnClickAction(int index) {
    if (button) {
        button->OnClick().SetPersistentEnabled(index, true);
    }
}

void ScrollItemBase::setOffOnClickAction(int index) {
    if (button) {
        button->OnClick().SetPersistentEnabled(index, false);
    }
}

void ScrollItemBase::ResetCenaAnimator() {
    Log::Info("ResetCenaAnimator()");
}

}  // namespace TemplateStory
