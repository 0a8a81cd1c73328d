/*
 * Keeps the types under two keys: the map by type index owns each entry, while the map by name
 * holds a pointer into it.
 */
#include "engine/core/ComponentRegistry.h"

namespace engine {

const ComponentType* ComponentRegistry::FindByName(std::string_view name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

ComponentType& ComponentRegistry::Add(std::type_index key, std::unique_ptr<ComponentType> type) {
    ComponentType& added = *type;
    byName_[added.name] = &added;
    byType_.emplace(key, std::move(type));
    return added;
}

}  // namespace engine
