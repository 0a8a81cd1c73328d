#pragma once
// Weak handles: code keeps a Ref<T> to an object or component across frames, and it reads as none
// once the target has been destroyed (at the end of the frame it was marked in). No dangling pointers.
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point at. The shared link is made the first time a handle is taken
// and cleared when the target dies, so every handle sees the death.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) {}  // a copy is a new thing with no handles yet
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() {
        if (link_) {
            link_->alive = false;
        }
    }

    struct Link {
        bool alive = true;
    };
    // Every handle reads none from now on, though the target's memory lives a little longer (an
    // object destroyed at once is freed at the end of the step).
    void RevokeHandles() {
        if (link_) {
            link_->alive = false;
            link_.reset();
        }
    }
    const std::shared_ptr<Link>& LinkOf() const {
        if (!link_) {
            link_ = std::make_shared<Link>();
        }
        return link_;
    }

private:
    mutable std::shared_ptr<Link> link_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) {
            link_ = target->LinkOf();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : target_(other.Get()) {
        if (target_) {
            link_ = other.Link();
        }
    }

    // The target, or null once it has been destroyed.
    T* Get() const { return link_ && link_->alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

    const std::shared_ptr<Tracked::Link>& Link() const { return link_; }

private:
    T* target_ = nullptr;
    std::shared_ptr<Tracked::Link> link_;
};

}  // namespace engine
