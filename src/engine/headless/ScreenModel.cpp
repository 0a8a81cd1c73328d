/*
 * Walks the object tree from each root and copies what it finds into plain strings, so the model
 * stays usable after the engine moves on.
 */
#include "engine/headless/ScreenModel.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Returning at an inactive object also drops its children, which are reached from here alone. An
// object may give several labels but at most one button entry.
void Visit(const Object& object, ScreenModel& model) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const Text* text : object.GetComponents<Text>()) {
        if (text->Enabled() && !text->GetText().empty() && text->Color().a > 0 && GroupAlpha(object) > 0) {
            model.labels.push_back({object.Path(), text->GetText()});
        }
    }
    if (const Button* button = object.GetComponent<Button>(); button && button->TakesTaps()) {
        model.buttons.push_back(object.Path());
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.Child(i), model);
    }
}

}  // namespace

ScreenModel ScreenModel::Capture(const Engine& engine) {
    ScreenModel model;
    model.scene = engine.ActiveSceneName();
    for (std::size_t i = 0; i < engine.RootCount(); ++i) {
        Visit(engine.RootAt(i), model);
    }
    return model;
}

}  // namespace engine
