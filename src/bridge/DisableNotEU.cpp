/*
 * Destroys its own object in Awake; its one registered method asks VantrelCMS to check consent and
 * does nothing without an instance.
 */
#include "bridge/DisableNotEU.h"

#include "bridge/VantrelCMS.h"
#include "engine/core/Engine.h"

namespace TemplateStory {

void DisableNotEU::Awake() {
    GetEngine().Destroy(Owner());
}

void DisableNotEU::OpenPanelForPersonalized() {
    if (VantrelCMS* bridge = VantrelCMS::Instance()) {
        bridge->CheckConsent();
    }
}

void DisableNotEU::RegisterMethods(engine::MethodTable& table) {
    table.Add("OpenPanelForPersonalized", &DisableNotEU::OpenPanelForPersonalized);
}

}  // namespace TemplateStory
