#pragma once
// Original → copy for every object and component of a cloned subtree. A component whose settings
// refer to objects or components of the same subtree overrides RemapReferences and passes each
// reference through Remap, so the clone refers to its own parts; references outside the subtree
// stay as they were.
#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

class CloneMap {
public:
    void Add(const Tracked* original, Tracked* copy) { copies_[original] = copy; }

    template <typename T>
    T* Remap(T* original) const {
        auto found = copies_.find(original);
        return found == copies_.end() ? original : static_cast<T*>(found->second);
    }
    template <typename T>
    Ref<T> Remap(const Ref<T>& original) const {
        return Ref<T>(Remap(original.Get()));
    }

private:
    std::unordered_map<const Tracked*, Tracked*> copies_;
};

}  // namespace engine
