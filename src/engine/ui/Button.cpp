/*
 * Runs a button's listeners on a tap and tells in advance whether a tap would get through. The tap
 * handler checks only the button's own state, while the query adds the event system and a walk up
 * the parents.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"

namespace engine {

bool Button::OnPointerClick() {
    if (interactable_ && IsActiveAndEnabled()) {
        onClick_.Invoke();
    }
    // True in both cases, so the result does not tell whether the listeners ran.
    return true;
}

bool Button::TakesTaps() const {
    return interactable_ && IsActiveAndEnabled() && GetEngine().EventSystemEnabled() &&
           ReachableByTaps(Owner());
}

bool ReachableByTaps(const Object& object) {
    if (!object.ActiveInHierarchy()) {
        return false;
    }
    // The same walk as the engine's tap delivery: blocking and disabling groups up to one that
    // ignores its parents.
    for (const Object* at = &object; at; at = at->Parent()) {
        bool ignoreParents = false;
        for (std::size_t i = 0; i < at->ComponentCount(); ++i) {
            const Component& component = at->ComponentAt(i);
            if (!component.Enabled()) {
                continue;
            }
            if (!component.BlocksRaycasts() || !component.Interactable()) {
                return false;
            }
            ignoreParents = ignoreParents || component.IgnoresParentGroups();
        }
        // Acted on only after the whole object is checked, so component order does not matter and
        // a refusing group beside this one still counts.
        if (ignoreParents) {
            break;
        }
    }
    return true;
}

}  // namespace engine
