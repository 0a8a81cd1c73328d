/*
 * Disables the image and button it is given and destroys the child when the component awakes; a
 * reference left unset is skipped.
 */
#include "bridge/DisableCrossPromo.h"

#include "engine/core/Engine.h"

namespace TemplateStory {

void DisableCrossPromo::Awake() {
    if (image) {
        image->SetEnabled(false);
    }
    if (button) {
        button->SetEnabled(false);
    }
    if (child) {
        GetEngine().Destroy(*child);
    }
}

void DisableCrossPromo::RegisterSettings(engine::SettingTable& table) {
    table.Add("image", &DisableCrossPromo::image);
    table.Add("button", &DisableCrossPromo::button);
    table.Add("child", &DisableCrossPromo::child);
}

}  // namespace TemplateStory
