#pragma once
// Component types by name ("TemplateStory.ScrolItemChapter"): how to make one, how to copy one for
// a clone, which frame phases it takes part in, and its table of methods callable by name.
// One registry per Engine; nothing here is global.
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/SettingTable.h"
#include "engine/core/TypeName.h"

namespace engine {

struct ComponentType {
    std::string name;
    std::size_t size = 0;  // of one, in the engine's pool
    // Makes one in `memory` (`size` bytes).
    Component* (*make)(void* memory) = nullptr;
    // Makes in `memory` a copy of the settings of an existing component of this type (its copy
    // constructor), or a fresh one for types that cannot be copied.
    Component* (*copy)(void* memory, const Component& original) = nullptr;
    MethodTable methods;
    // What a layout file may set on it (T::RegisterSettings, same rule as RegisterMethods).
    SettingTable settings;
    // Which lifecycle virtuals the type overrides; the engine keeps only those in its per-frame lists.
    bool hasUpdate = false;
    bool hasLateUpdate = false;
    bool hasAnimatorStep = false;
};

class ComponentRegistry {
public:
    // Registers T under `name`, or under T::kTypeName when it declares one, or else under its C++
    // name with dots for "::". T may declare `static void RegisterMethods(MethodTable&)`; a
    // derived type that declares its own should call its base's first. Registering again returns
    // the existing entry.
    template <typename T>
    ComponentType& Register(std::string name = {});

    const ComponentType* FindByName(std::string_view name) const;
    template <typename T>
    const ComponentType& Of() {
        return Register<T>();
    }

private:
    ComponentType& Add(std::type_index key, std::unique_ptr<ComponentType> type);

    // Looked up by a name read in place (a layout's attribute text), without making a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType_;
    std::unordered_map<std::string, ComponentType*, NameHash, std::equal_to<>> byName_;
};

template <typename T>
ComponentType& ComponentRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    if (auto found = byType_.find(std::type_index(typeid(T))); found != byType_.end()) {
        return *found->second;
    }
    auto type = std::make_unique<ComponentType>();
    if (!name.empty()) {
        type->name = std::move(name);
    } else {
        type->name = DefaultTypeName<T>();
    }
    static_assert(alignof(T) <= alignof(std::max_align_t), "the engine's pool aligns to max_align_t");
    type->size = sizeof(T);
    type->make = [](void* memory) -> Component* { return new (memory) T(); };
    type->copy = [](void* memory, const Component& original) -> Component* {
        if constexpr (std::is_copy_constructible_v<T>) {
            return new (memory) T(static_cast<const T&>(original));
        } else {
            return new (memory) T();
        }
    };
    if constexpr (requires(MethodTable & table) { T::RegisterMethods(table); }) {
        T::RegisterMethods(type->methods);
    }
    if constexpr (requires(SettingTable & table) { T::RegisterSettings(table); }) {
        T::RegisterSettings(type->settings);
    }
    // A public override changes the member pointer's class from Component to the overriding one.
    type->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    type->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    type->hasAnimatorStep = !std::is_same_v<decltype(&T::AnimatorStep), void (Component::*)()>;
    return Add(std::type_index(typeid(T)), std::move(type));
}

}  // namespace engine
