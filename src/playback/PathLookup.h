#pragma once
// Scene objects the game reaches by path. A layout may lack any of them: a miss is one error naming
// the path and the operation that wanted it, and the caller skips that step.
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace TemplateStory {

engine::Object* FindFor(const engine::Engine& engine, std::string_view path, std::string_view operation);
engine::Object* FindChildFor(const engine::Object& from, std::string_view path, std::string_view operation);

// The component T on the object at `path`; null (logged) when the object or the component is missing.
template <typename T>
T* ComponentFor(const engine::Engine& engine, std::string_view path, std::string_view operation);

// Shows or hides the object of a control; nothing for a control that is gone.
template <typename T>
void SetShown(const engine::Ref<T>& control, bool shown) {
    if (T* target = control.Get()) {
        target->Owner().SetActive(shown);
    }
}

void LogMissingComponent(const engine::Object& object, std::string_view type, std::string_view operation);

template <typename T>
T* ComponentFor(const engine::Engine& engine, std::string_view path, std::string_view operation) {
    engine::Object* object = FindFor(engine, path, operation);
    if (object == nullptr) {
        return nullptr;
    }
    T* component = object->GetComponent<T>();
    if (component == nullptr) {
        LogMissingComponent(*object, engine::DefaultTypeName<T>(), operation);
    }
    return component;
}

}  // namespace TemplateStory
