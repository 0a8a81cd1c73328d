#pragma once
// The name a component type goes by: T::kTypeName when it declares one, else its C++ name with dots
// for "::" ("TemplateStory::ScrolItemChapter" → "TemplateStory.ScrolItemChapter").
#include <string>
#include <typeinfo>

namespace engine {

// The demangled C++ name with dots for "::", anonymous namespaces left out.
std::string DottedTypeName(const std::type_info& type);

template <typename T>
std::string DefaultTypeName() {
    if constexpr (requires { T::kTypeName; }) {
        return std::string(T::kTypeName);
    } else {
        return DottedTypeName(typeid(T));
    }
}

}  // namespace engine
