/*
 * Keeps component types findable by text name and derives that name from C++ type information. Add
 * stores each type once by type key, with a name index beside it that FindByName reads.
 */
#include "engine/ComponentRegistry.h"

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
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Each search restarts from the beginning, so nested occurrences go too.
    for (const std::string_view anonymous : {"(anonymous namespace)::", "{anonymous}::"}) {
        for (auto at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous)) {
            name.erase(at, anonymous.size());
        }
    }
    // For example, "engine::Button" becomes "engine.Button".
    for (auto at = name.find("::"); at != std::string::npos; at = name.find("::")) {
        name.replace(at, 2, ".");
    }
    return name;
}

ComponentType& ComponentRegistry::Add(std::type_index key, std::unique_ptr<ComponentType> type) {
    // Taken before the move below empties the pointer.
    ComponentType& added = *type;
    byName_[added.name] = &added;
    byType_.emplace(key, std::move(type));
    return added;
}

}  // namespace engine
