#pragma once
// What a control calls when it reports something (a click, a new value, a new page): the listeners
// the layout set, each switchable at run time, then the listeners code added.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"

namespace engine {

class CloneMap;
class Object;

// A layout binding: a method by name on a target object, on one component type or on every
// component that has it. With `passValue` the control's reported value is the argument, otherwise
// the fixed `argument`.
struct PersistentListener {
    Ref<Object> target;
    std::string component;  // type name; empty: any component of the target with the method
    std::string method;
    Argument argument;
    bool passValue = false;
    bool enabled = true;
};

class EventListeners {
public:
    using Callback = std::function<void(const Argument& value)>;

    void AddPersistent(PersistentListener listener);
    std::size_t PersistentCount() const { return persistent_.size(); }
    const PersistentListener& PersistentAt(std::size_t index) const { return persistent_[index].listener; }
    // Switches one layout binding on or off for this run; an index out of range is an error log.
    void SetPersistentEnabled(int index, bool enabled);

    void AddListener(Callback callback) { runtime_.push_back(std::move(callback)); }
    // Removes the listeners added by code; the layout's bindings stay.
    void RemoveAllListeners() { runtime_.clear(); }
    std::size_t ListenerCount() const { return runtime_.size(); }

    // Listeners added or removed by a listener take effect from the next report.
    void Invoke(const Argument& value = {}) const;

    // After a clone: targets and object or component arguments inside the copied subtree become the
    // copy's. Listeners added by code are kept as they are.
    void RemapReferences(const CloneMap& map);

private:
    struct Stored {
        PersistentListener listener;
        // Watches an object or component argument, so a destroyed one is never passed on.
        Ref<Tracked> argumentHandle;
    };

    std::vector<Stored> persistent_;
    std::vector<Callback> runtime_;
};

}  // namespace engine
