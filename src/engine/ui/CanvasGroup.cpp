/*
 * Multiplies group alphas up the parent chain, so 0.5 inside 0.5 gives 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace engine {

float GroupAlpha(const Object& object) {
    float alpha = 1;
    for (const Object* at = &object; at; at = at->Parent()) {
        if (const CanvasGroup* group = at->GetComponent<CanvasGroup>(); group && group->Enabled()) {
            alpha *= group->Alpha();
            // Checked after the multiplication, so this group's own alpha still counts.
            if (group->IgnoresParentGroups()) {
                break;
            }
        }
    }
    return alpha;
}

}  // namespace engine
