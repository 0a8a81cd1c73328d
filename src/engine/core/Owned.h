#pragma once
// How an engine owns its objects and components: each made in the engine's BlockPool and held in
// lists whose storage comes from it too.
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"

namespace engine {

class Component;
class Object;

// Destroys and gives the memory back to the owning engine's pool.
struct ObjectDeleter {
    void operator()(Object* object) const;
};

struct ComponentDeleter {
    void operator()(Component* component) const;
};

using ObjectPtr = std::unique_ptr<Object, ObjectDeleter>;
using ComponentPtr = std::unique_ptr<Component, ComponentDeleter>;
template <typename T>
using PoolVector = std::vector<T, BlockAllocator<T>>;
using ObjectList = PoolVector<ObjectPtr>;
using ComponentList = PoolVector<ComponentPtr>;

}  // namespace engine
