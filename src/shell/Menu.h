#pragma once
// A full-screen menu panel that slides or fades through its animator's bool "IsOpen". It takes
// taps only while its animation rests in the state "Open", so it is inert while it moves.
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace TemplateStory {

class Menu : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.Menu";

    // Takes its animator and group, and fills its parent.
    void Awake() override;
    void Update() override;

    // False, and no change, without an animator.
    bool IsOpen() const;
    void SetIsOpen(bool open);
    // Hides the menu; bound in layouts (a closing clip's event or a button).
    void ResetObject();

    static void RegisterMethods(engine::MethodTable& table) { table.Add("ResetObject", &Menu::ResetObject); }

private:
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::CanvasGroup> canvasGroup_;
};

}  // namespace TemplateStory
