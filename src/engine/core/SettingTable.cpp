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
    }
    return "?";
}

const SettingTable::Setting* SettingTable::Find(std::string_view name) const {
    for (const auto& [settingName, setting] : settings_) {
        if (settingName == name) {
            return &setting;
        }
    }
    return nullptr;
}

void SettingTable::Put(std::string name, SettingKind kind,
                       std::function<bool(Component&, SettingValue&)> set) {
    for (auto& [settingName, setting] : settings_) {
        if (settingName == name) {
            setting = Setting{kind, std::move(set)};
            return;
        }
    }
    settings_.emplace_back(std::move(name), Setting{kind, std::move(set)});
}

}  // namespace engine
