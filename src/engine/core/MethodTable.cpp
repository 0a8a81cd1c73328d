/*
 * Looks up callable methods by name and gives argument kinds their printable names. An unknown
 * name yields null, which callers must test.
 */
#include "engine/core/MethodTable.h"

namespace engine {

std::string_view ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Object:
            return "object";
        case ArgKind::Component:
            return "component";
    }
    return "none";
}

const MethodTable::Method* MethodTable::Find(std::string_view name) const {
    auto found = methods_.find(name);
    return found == methods_.end() ? nullptr : &found->second;
}

// Assigning through the index replaces an earlier method of the same name, so overloads cannot
// share one.
void MethodTable::Put(std::string name, Method method) {
    methods_[std::move(name)] = std::move(method);
}

}  // namespace engine
