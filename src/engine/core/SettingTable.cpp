/*
 * Keeps one entry per setting name and finds entries by scanning in order. The header's Add
 * templates end in Put, which replaces or appends an entry; Find then hands one out by name, and
 * RemapReferences walks the same list to redirect the references of a cloned component.
 */
#include "engine/core/SettingTable.h"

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
        case SettingKind::Component:
            return "component";
        case SettingKind::ComponentList:
            return "component list";
        case SettingKind::StringList:
            return "text list";
    }
    return "?";
}

// The pointer leads into settings_, so it holds only until the next Put, which may grow the vector
// and move its entries.
const SettingTable::Setting* SettingTable::Find(std::string_view name) const {
    for (const auto& [settingName, setting] : settings_) {
        if (settingName == name) {
            return &setting;
        }
    }
    return nullptr;
}

void SettingTable::RemapReferences(Component& component, const CloneMap& map) const {
    for (const auto& [name, setting] : settings_) {
        // Add fills remap for reference kinds alone, and calling an empty std::function would
        // throw.
        if (setting.remap) {
            setting.remap(component, map);
        }
    }
}

void SettingTable::Put(std::string name, Setting setting) {
    for (auto& [settingName, existing] : settings_) {
        if (settingName == name) {
            existing = std::move(setting);
            return;
        }
    }
    settings_.emplace_back(std::move(name), std::move(setting));
}

}  // namespace engine
