#include "engine/core/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

const ComponentType* ComponentRegistry::FindByName(std::string_view name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

std::string ComponentRegistry::NameOf(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string full = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    std::string name;
    std::string_view rest = full;
    while (!rest.empty()) {
        const auto colons = rest.find("::");
        const std::string_view part = rest.substr(0, colons);
        rest = colons == std::string_view::npos ? std::string_view() : rest.substr(colons + 2);
        if (part == "(anonymous namespace)" || part == "{anonymous}") {
            continue;
        }
        name += name.empty() ? "" : ".";
        name += part;
    }
    return name;
}

ComponentType& ComponentRegistry::Add(std::type_index key, std::unique_ptr<ComponentType> type) {
    ComponentType& added = *type;
    byName_[added.name] = &added;
    byType_.emplace(key, std::move(type));
    return added;
}

}  // namespace engine
