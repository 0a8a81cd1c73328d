/*
 * Walks an object's components by index and returns the first that the pick accepts, or null
 * without a match.
 */
#include "engine/core/ComponentPick.h"

#include "engine/core/Object.h"

namespace engine {

Component* ComponentPick::FindOn(const Object& object) const {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (matches(object.ComponentAt(i))) {
            return &object.ComponentAt(i);
        }
    }
    return nullptr;
}

}  // namespace engine
