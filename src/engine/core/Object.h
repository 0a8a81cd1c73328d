#pragma once
// A named object of a scene tree: tag, active flag, ordered children, components, a transform
// (local position, rotation about the screen axis in degrees, scale) and, for UI objects, a rectangle
// (anchors, anchored position, size, pivot). The anchored position is the local position's x and y:
// the pivot's offset from the anchors' reference point in the parent's rectangle, which with the
// default anchors (the parent's centre) and a centred parent pivot is the parent's origin.
// Objects are made, cloned and destroyed through the Engine, which owns them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Owned.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {

class Engine;

class Object : public Tracked {
public:
    Object(Engine& engine, std::string name);
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Engine& GetEngine() const { return engine_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Active flags. Changing the own flag runs Awake/OnEnable or OnDisable on the components of
    // every object whose active-in-hierarchy state changes; deactivation stops their sequences.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Marked by Engine::Destroy, destroyed at the end of the frame.
    bool IsDestroyMarked() const { return destroyMarked_; }

    // Hierarchy. Roots belong to the engine; their siblings are the other roots.
    Object* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    Object& Child(std::size_t index) const { return *children_[index]; }
    // Moves this object under `parent` (null: to the roots) as its last child. With
    // `keepWorldPosition` the local position is adjusted so the world position stays.
    void SetParent(Object* parent, bool keepWorldPosition = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the siblings' range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Object& ancestor) const;  // true for the object itself too
    Object& Root();
    // "Panel/Talk": a path of child names below this object (inactive ones included); null if absent.
    Object* FindChild(std::string_view path) const;
    // "Canvas/Panel/Talk" for logs.
    std::string Path() const;

    // Transform.
    Vec3 LocalPosition() const { return position_; }
    void SetLocalPosition(Vec3 position) { position_ = position; }
    float Rotation() const { return rotation_; }  // degrees about the screen axis
    void SetRotation(float degrees) { rotation_ = degrees; }
    Vec3 Scale() const { return scale_; }
    void SetScale(Vec3 scale) { scale_ = scale; }
    // Composes the parents' transforms.
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    float WorldRotation() const;

    // UI rectangle. Setting any of these makes the object a UI object.
    bool HasRect() const { return hasRect_; }
    Vec2 AnchoredPosition() const { return {position_.x, position_.y}; }
    void SetAnchoredPosition(Vec2 position);
    // The size now: along an axis whose anchors differ, the parent's span between them plus the size
    // delta; elsewhere the size delta itself.
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    Vec2 Size() const;
    // Sets the size delta so that the size is this, anchors kept.
    void SetSize(float width, float height);
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 delta);
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);
    // Anchors, as fractions of the parent's rectangle (0,0 its lower left, 1,1 its upper right; a
    // parent without a rectangle counts as a point). Equal anchors pin the object to a point; apart,
    // the axis stretches with the parent. Default 0.5,0.5.
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    // The lower-left corner's offset from the anchorMin point and the upper-right corner's from the
    // anchorMax point. Setting one moves that edge only.
    Vec2 OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
    Vec2 OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (Vec2{1, 1} - pivot_); }
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    // The rectangle in this object's own space (the pivot at the origin).
    Rect LocalRect() const;
    // The rectangle's bounds in world space, through every parent's position, rotation and scale.
    Rect WorldRect() const;
    // Where the local position is measured from in the parent's space: the anchors' reference point
    // relative to the parent's pivot (zero for objects without a rectangle).
    Vec2 AnchorReference() const;

    // Components. AddComponent runs Awake and OnEnable at once when the object is active (unless the
    // engine holds lifecycle calls for a scene build or clone). By name: null with an error log for
    // an unknown type.
    template <typename T>
    T& AddComponent();
    Component* AddComponent(std::string_view typeName);
    // By a type already looked up (the layout loader reports unknown names itself).
    Component& AddComponent(const ComponentType& type) { return Attach(type, nullptr); }
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This object and its descendants, depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // Every component of type T on this object and its descendants, depth first, appended to `found`.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    Component* GetComponent(std::string_view typeName) const;
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_[index]; }

    // Calls `method` on every component of this object whose table has it. Returns how many
    // received it; none is an error log naming the object and the method.
    int SendMessage(std::string_view method, const Argument& argument = {});

private:
    friend class Engine;

    // The object at `path` whose first name is one of `objects` (children or the engine's roots).
    static Object* FindAmong(const ObjectList& objects, std::string_view path);
    // Makes a component of `type` here: fresh, or a copy of `original`'s settings.
    Component& Attach(const ComponentType& type, const Component* original);
    ObjectList& Siblings();
    void RefreshActiveInHierarchy(bool parentActive);

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyMarked_ = false;
    bool persistent_ = false;  // a root kept across scene loads
    bool hasRect_ = false;
    Object* parent_ = nullptr;
    ObjectList children_;
    ComponentList components_;
    Vec3 position_;
    float rotation_ = 0;
    Vec3 scale_{1, 1, 1};
    Vec2 sizeDelta_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
};

}  // namespace engine

#include "engine/core/Engine.h"

namespace engine {

template <typename T>
T& Object::AddComponent() {
    auto& type = engine_.Registry().Register<T>();
    return static_cast<T&>(Attach(type, nullptr));
}

template <typename T>
T* Object::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* found = dynamic_cast<T*>(component.get())) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found.push_back(typed);
        }
    }
    return found;
}

template <typename T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (auto* found = GetComponent<T>()) {
        return found;
    }
    for (const auto& child : children_) {
        if (auto* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
void Object::GetComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found.push_back(typed);
        }
    }
    for (const auto& child : children_) {
        child->GetComponentsInChildren(found, includeInactive);
    }
}

template <typename T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& root : roots_) {
        root->GetComponentsInChildren(found, includeInactive);
    }
    return found;
}

template <typename T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (const auto& root : roots_) {
        if (auto* found = root->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
T* Object::GetComponentInParent() const {
    for (const Object* object = this; object; object = object->parent_) {
        if (auto* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
