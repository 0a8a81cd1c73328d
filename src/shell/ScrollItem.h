#pragma once
// A card of a scroll list. The list creates cards by type name and speaks to them through
// ScrollItemBase; ScrollItem<T> is a card that shows one record of type T.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace TemplateStory {

class ScrollItemBase : public engine::Component {
public:
    engine::Ref<engine::Button> button;  // the card's own button

    virtual void OnClick() = 0;
    // `index`: the record's place in its source, looked up again at every use.
    virtual void SetData(int index) = 0;
    virtual void OnLanguageChange() = 0;
    virtual void RefreshUnlockItemData() = 0;
    // The record's name, for the card's object name; empty when the record is gone.
    virtual std::string DataName() const = 0;

    // The card set-up, when the card first becomes active.
    void Start() override;
    // Takes the card's button, removes its run-time listeners and adds the one that calls OnClick.
    void ButtonSetup(engine::Button* card);
    void handleButton();
    // Switch the layout's click listener number `index` on or off for this run.
    void setOnOnClickAction(int index);
    void setOffOnClickAction(int index);
    void ResetCenaAnimator();

protected:
    // Runs the card set-up when it has not run yet.
    void EnsureButton();
};

template <typename T>
class ScrollItem : public ScrollItemBase {
public:
    // The record shown; null when its source no longer has it.
    virtual T* data() const = 0;
};

}  // namespace TemplateStory
