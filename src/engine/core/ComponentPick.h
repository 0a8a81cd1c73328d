#pragma once
// The component type a typed reference wants (a setting held as Ref<Button>, a method taking an
// Animator*): its name for messages and a test of a component, so a layout can be checked at load.
#include <string>

#include "engine/core/TypeName.h"

namespace engine {

class Component;
class Object;

struct ComponentPick {
    std::string typeName;
    bool (*matches)(const Component&);

    // The first component of the type on `object`, or null.
    Component* FindOn(const Object& object) const;
};

// One pick per type, made on first use and never changed.
template <typename T>
const ComponentPick& PickOf() {
    static const ComponentPick pick{DefaultTypeName<T>(), [](const Component& component) {
                                        return dynamic_cast<const T*>(&component) != nullptr;
                                    }};
    return pick;
}

}  // namespace engine
