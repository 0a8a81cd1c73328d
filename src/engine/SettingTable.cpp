/*
 * Stores a component type's settings by name, each as a value kind plus the function that applies
 * it. Put fills the table, Find looks entries up, and SettingKindName gives the kind as a readable
 * word.
 */
#include "engine/SettingTable.h"

namespace engine {

std::string_view SettingKindName(SettingKind kind) {
    switch (kind) {
        case SettingKind::Int:
            return "int";
        case SettingKind::Float:
            return "float";
        case SettingKind::String:
            return "text";
        case SettingKind::Bool:
            return "bool";
        case SettingKind::Color:
            return "colour";
        case SettingKind::Vec2:
            return "vector";
        case SettingKind::Object:
            return "object";
        case SettingKind::ObjectList:
            return "object list";
    }
    // Reached only by a value outside the cases above.
    return "?";
}

const SettingTable::Setting* SettingTable::Find(std::string_view name) const {
    auto found = settings_.find(name);
    return found == settings_.end() ? nullptr : &found->second;
}

void SettingTable::Put(std::string name, SettingKind kind,
                       std::function<bool(Component&, const SettingValue&)> set) {
    // Putting a name again replaces its earlier kind and setter.
    settings_[std::move(name)] = Setting{kind, std::move(set)};
}

}  // namespace engine
