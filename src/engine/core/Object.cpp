/*
 * Keeps a scene tree's ownership, active state and geometry in step. An object is held by its
 * parent's child list or by the engine's roots, and a move hands that ownership over. World
 * coordinates and stretched sizes are computed by walking the parents on each call, so a change
 * higher up needs no update below. Active state is cached instead and has to be pushed down the
 * tree, running component callbacks that may change the tree meanwhile.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Log.h"

namespace engine {

namespace {

Vec3 PositionInParent(const Object& object) {
    const Vec2 reference = object.AnchorReference();
    return object.LocalPosition() + Vec3{reference.x, reference.y, 0};
}

Vec2 Lerp(Vec2 from, Vec2 to, Vec2 t) {
    return from + (to - from) * t;
}

// One object's local transform applied to a point of its own space.
Vec3 ToParentSpace(const Object& object, Vec3 point) {
    // Scale comes first, then rotation, then the offset. With scale 2 and 90 degrees, (10, 0)
    // becomes (20, 0), then (0, 20), before the position is added.
    const double radians = object.Rotation() * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const Vec3 scale = object.Scale();
    const float x = point.x * scale.x;
    const float y = point.y * scale.y;
    return Vec3{c * x - s * y, s * x + c * y, point.z * scale.z} + PositionInParent(object);
}

// Undoes ToParentSpace step by step in reverse. The two must change together, or SetWorldPosition
// and WorldPosition no longer agree.
Vec3 FromParentSpace(const Object& object, Vec3 point) {
    const Vec3 d = point - PositionInParent(object);
    const double radians = object.Rotation() * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const Vec3 scale = object.Scale();
    // A zero scale has no inverse; 0 is used on that axis instead of a division that would give
    // infinity or NaN.
    const auto divide = [](float value, float by) { return by == 0 ? 0 : value / by; };
    return Vec3{divide(c * d.x + s * d.y, scale.x), divide(-s * d.x + c * d.y, scale.y),
                divide(d.z, scale.z)};
}

}  // namespace

Object::Object(Engine& engine, std::string name)
    : engine_(engine),
      name_(std::move(name)),
      children_(BlockAllocator<ObjectPtr>(engine.blocks_)),
      components_(BlockAllocator<ComponentPtr>(engine.blocks_)) {}

Object::~Object() = default;

void ObjectDeleter::operator()(Object* object) const {
    // The engine is reached through the object, so the pool is fetched before the destructor runs.
    // Freeing sizeof(Object) fits plain Objects only, not a larger derived class.
    BlockPool& pool = object->GetEngine().blocks_;
    object->~Object();
    pool.Free(object, sizeof(Object));
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Ends the walk for the whole subtree: a child whose own flag is off stays inactive when its
    // parent is switched on, so nothing beneath it changes either.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    // Callbacks may add components or flip this object again; indices and the re-check keep up.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
        Component& component = *components_[i];
        if (now) {
            engine_.Activate(component);
        } else {
            engine_.Deactivate(component);
            component.StopAllSequences();
        }
    }
    for (std::size_t i = 0; i < children_.size() && activeInHierarchy_ == now; ++i) {
        children_[i]->RefreshActiveInHierarchy(now);
    }
}

ObjectList& Object::Siblings() {
    return parent_ ? parent_->children_ : engine_.roots_;
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
    if (parent == parent_) {
        return;
    }
    // IsChildOf also accepts the object itself, so self-parenting is refused along with longer
    // cycles, which would make parent walks endless.
    if (parent && parent->IsChildOf(*this)) {
        platform::Log::Error("Cannot move '{}' under its own descendant '{}'", Path(), parent->Path());
        return;
    }
    const Vec3 world = WorldPosition();
    // An object taken out to the roots stays with the scene of its old root, kept across loads or not.
    const bool keptAcrossLoads = !parent && Root().persistent_;
    auto& from = Siblings();
    auto found =
        std::find_if(from.begin(), from.end(), [this](const auto& item) { return item.get() == this; });
    // Ownership is taken out first; erasing the entry while it still held the pointer would
    // destroy this object.
    ObjectPtr self = std::move(*found);
    from.erase(found);
    parent_ = parent;
    persistent_ = keptAcrossLoads;
    Siblings().push_back(std::move(self));
    if (destroyMarked_ || (parent_ && parent_->destroyMarked_)) {
        engine_.RefreshDestroyMarks(*this);
    }
    if (keepWorldPosition) {
        // Only the position is preserved; local rotation and scale stay, so their world values can
        // change with the new parents.
        SetWorldPosition(world);
    }
    // Comes last, so callbacks see the object in its final place.
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

int Object::SiblingIndex() const {
    const auto& siblings = const_cast<Object*>(this)->Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const int from = SiblingIndex();
    // For siblings A B C D, moving B to 3 gives A C D B, and moving D to 1 gives A D B C. The
    // others keep their order, and an index of 99 is clamped to 3.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < to) {
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    } else if (to < from) {
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
}

void Object::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* object = this; object; object = object->parent_) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

Object& Object::Root() {
    Object* object = this;
    while (object->parent_) {
        object = object->parent_;
    }
    return *object;
}

Object* Object::FindChild(std::string_view path) const {
    return FindAmong(children_, path);
}

// Splits off the first name and recurses for the rest: "Panel/Talk" looks for Panel here, then
// Talk among its children. An empty path finds nothing, so "Panel/" with its trailing slash gives
// null.
Object* Object::FindAmong(const ObjectList& objects, std::string_view path) {
    if (path.empty()) {
        return nullptr;
    }
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // Siblings may share a name; the rest of the path is tried below each of them in turn.
    for (const auto& object : objects) {
        if (object->name_ != name) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return object.get();
        }
        if (Object* found = object->FindChild(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

std::string Object::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Vec3 Object::WorldPosition() const {
    // Starts from the object's own pivot, which its own rotation and scale do not move, so only
    // the ancestors' transforms are applied, nearest first.
    Vec3 point = PositionInParent(*this);
    for (const Object* object = parent_; object; object = object->parent_) {
        point = ToParentSpace(*object, point);
    }
    return point;
}

void Object::SetWorldPosition(Vec3 position) {
    std::vector<const Object*> ancestors;
    for (const Object* object = parent_; object; object = object->parent_) {
        ancestors.push_back(object);
    }
    // The list runs from the parent up, but a world point must be unwrapped from the outermost
    // transform inwards.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        position = FromParentSpace(**it, position);
    }
    const Vec2 reference = AnchorReference();
    position_ = position - Vec3{reference.x, reference.y, 0};
}

float Object::WorldRotation() const {
    float rotation = 0;
    for (const Object* object = this; object; object = object->parent_) {
        rotation += object->rotation_;
    }
    return rotation;
}

void Object::SetAnchoredPosition(Vec2 position) {
    hasRect_ = true;
    position_.x = position.x;
    position_.y = position.y;
}

namespace {

// The parent's size, or none for a root or a parent without a rectangle.
Vec2 ParentSize(const Object& object) {
    const Object* parent = object.Parent();
    return parent && parent->HasRect() ? parent->Size() : Vec2{};
}

}  // namespace

Vec2 Object::Size() const {
    const Vec2 span = anchorMax_ - anchorMin_;
    // With both spans zero the parent does not matter. Otherwise, anchors 0 to 1 across a parent
    // 200 wide with a delta of -20 give 180.
    if (span == Vec2{}) {
        return sizeDelta_;
    }
    return ParentSize(*this) * span + sizeDelta_;
}

void Object::SetSize(float width, float height) {
    hasRect_ = true;
    const Vec2 span = anchorMax_ - anchorMin_;
    // Solves Size() for the delta: a width of 150 stretched across a parent 200 wide stores -50.
    sizeDelta_ = span == Vec2{} ? Vec2{width, height} : Vec2{width, height} - ParentSize(*this) * span;
}

void Object::SetSizeDelta(Vec2 delta) {
    hasRect_ = true;
    sizeDelta_ = delta;
}

void Object::SetPivot(Vec2 pivot) {
    hasRect_ = true;
    pivot_ = pivot;
}

void Object::SetAnchorMin(Vec2 anchor) {
    hasRect_ = true;
    anchorMin_ = anchor;
}

void Object::SetAnchorMax(Vec2 anchor) {
    hasRect_ = true;
    anchorMax_ = anchor;
}

void Object::SetOffsetMin(Vec2 offset) {
    // Taken before the size delta changes, since OffsetMin() reads it. With width 100, pivot 0.5
    // and position 0, raising the offset from -50 to -30 gives delta 80 and position 10, so the
    // upper offset stays 50.
    const Vec2 change = offset - OffsetMin();
    sizeDelta_ = sizeDelta_ - change;
    SetAnchoredPosition(AnchoredPosition() + change * (Vec2{1, 1} - pivot_));
}

void Object::SetOffsetMax(Vec2 offset) {
    const Vec2 change = offset - OffsetMax();
    sizeDelta_ = sizeDelta_ + change;
    // The pivot takes its share of the growth, which holds the lower edge still: at pivot 0.5,
    // widening by 30 moves the position by 15.
    SetAnchoredPosition(AnchoredPosition() + change * pivot_);
}

// Both the object and its parent need a rectangle. Anchors at 1,1 in a 200 by 100 parent with a
// centred pivot give (100, 50), its upper-right corner.
Vec2 Object::AnchorReference() const {
    if (!hasRect_ || !parent_ || !parent_->hasRect_) {
        return {};
    }
    // The point between the anchors that the pivot sits on, from the parent's pivot.
    return parent_->Size() * (Lerp(anchorMin_, anchorMax_, pivot_) - parent_->pivot_);
}

Rect Object::LocalRect() const {
    const Vec2 size = Size();
    const Vec2 corner = Vec2{} - size * pivot_;
    return {corner.x, corner.y, size.x, size.y};
}

Rect Object::WorldRect() const {
    const Rect local = LocalRect();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    const Vec2 corners[] = {{local.x, local.y},
                            {local.x + local.width, local.y},
                            {local.x, local.y + local.height},
                            {local.x + local.width, local.y + local.height}};
    for (std::size_t i = 0; i < std::size(corners); ++i) {
        Vec3 point{corners[i].x, corners[i].y, 0};
        for (const Object* object = this; object; object = object->parent_) {
            point = ToParentSpace(*object, point);
        }
        // The first corner seeds the bounds; starting from the zeros would pull the world origin
        // into the rectangle.
        minX = i == 0 ? point.x : std::min(minX, point.x);
        minY = i == 0 ? point.y : std::min(minY, point.y);
        maxX = i == 0 ? point.x : std::max(maxX, point.x);
        maxY = i == 0 ? point.y : std::max(maxY, point.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Component* Object::AddComponent(std::string_view typeName) {
    const ComponentType* type = engine_.Registry().FindByName(typeName);
    if (!type) {
        platform::Log::Error("Unknown component type '{}' on '{}'", typeName, Path());
        return nullptr;
    }
    return &Attach(*type, nullptr);
}

Component& Object::Attach(const ComponentType& type, const Component* original) {
    BlockPool& pool = engine_.blocks_;
    void* memory = pool.Allocate(type.size);
    Component* made = nullptr;
    // Until a ComponentPtr holds it, the raw block has no owner, so a throwing constructor must
    // give it back here.
    try {
        made = original ? type.copy(memory, *original) : type.make(memory);
    } catch (...) {
        pool.Free(memory, type.size);
        throw;
    }
    made->object_ = this;
    made->type_ = &type;
    ComponentPtr component(made);
    Component& attached = *component;
    attached.serial_ = ++engine_.createdComponents_;
    components_.push_back(std::move(component));
    // The component is already listed, so code run from here can find it; `attached` stays valid
    // because only the pointer moved.
    engine_.OnCreated(attached);
    return attached;
}

Component* Object::GetComponent(std::string_view typeName) const {
    for (const auto& component : components_) {
        if (component->TypeName() == typeName) {
            return component.get();
        }
    }
    return nullptr;
}

int Object::SendMessage(std::string_view method, const Argument& argument) {
    int receivers = 0;
    // Uses an index, since a called method may add components and move the list's storage; those
    // added are reached as well.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.Type().methods.Find(method)) {
            ++receivers;
            component.CallMethod(method, argument);
        }
    }
    if (receivers == 0) {
        platform::Log::Error("SendMessage {} has no receiver on '{}'", method, Path());
    }
    return receivers;
}

}  // namespace engine
