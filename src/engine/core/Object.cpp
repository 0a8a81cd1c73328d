#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Log.h"

namespace engine {

namespace {

// One object's local transform applied to a point of its own space.
Vec3 ToParentSpace(const Object& object, Vec3 point) {
    const double radians = object.Rotation() * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const Vec3 scale = object.Scale();
    const float x = point.x * scale.x;
    const float y = point.y * scale.y;
    return Vec3{c * x - s * y, s * x + c * y, point.z * scale.z} + object.LocalPosition();
}

Vec3 FromParentSpace(const Object& object, Vec3 point) {
    const Vec3 d = point - object.LocalPosition();
    const double radians = object.Rotation() * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const Vec3 scale = object.Scale();
    const auto divide = [](float value, float by) { return by == 0 ? 0 : value / by; };
    return Vec3{divide(c * d.x + s * d.y, scale.x), divide(-s * d.x + c * d.y, scale.y),
                divide(d.z, scale.z)};
}

}  // namespace

Object::Object(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Object::~Object() = default;

void Object::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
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

std::vector<std::unique_ptr<Object>>& Object::Siblings() {
    return parent_ ? parent_->children_ : engine_.roots_;
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
    if (parent == parent_) {
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        platform::Log::Error("Cannot move '" + Path() + "' under its own descendant '" + parent->Path() +
                             "'");
        return;
    }
    const Vec3 world = WorldPosition();
    // An object taken out to the roots stays with the scene of its old root, kept across loads or not.
    const bool keptAcrossLoads = !parent && Root().persistent_;
    auto& from = Siblings();
    auto found =
        std::find_if(from.begin(), from.end(), [this](const auto& item) { return item.get() == this; });
    std::unique_ptr<Object> self = std::move(*found);
    from.erase(found);
    parent_ = parent;
    persistent_ = keptAcrossLoads;
    Siblings().push_back(std::move(self));
    if (destroyMarked_ || (parent_ && parent_->destroyMarked_)) {
        engine_.RefreshDestroyMarks(*this);
    }
    if (keepWorldPosition) {
        SetWorldPosition(world);
    }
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

Object* Object::FindAmong(const std::vector<std::unique_ptr<Object>>& objects, std::string_view path) {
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
    Vec3 point = position_;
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
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        position = FromParentSpace(**it, position);
    }
    position_ = position;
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

void Object::SetSize(float width, float height) {
    hasRect_ = true;
    size_ = {width, height};
}

void Object::SetPivot(Vec2 pivot) {
    hasRect_ = true;
    pivot_ = pivot;
}

Component* Object::AddComponent(std::string_view typeName) {
    const ComponentType* type = engine_.Registry().FindByName(typeName);
    if (!type) {
        platform::Log::Error("Unknown component type '" + std::string(typeName) + "' on '" + Path() + "'");
        return nullptr;
    }
    return &Attach(type->create(), *type);
}

Component& Object::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& attached = *component;
    attached.object_ = this;
    attached.type_ = &type;
    components_.push_back(std::move(component));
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
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.Type().methods.Find(method)) {
            ++receivers;
            component.CallMethod(method, argument);
        }
    }
    if (receivers == 0) {
        platform::Log::Error("SendMessage " + std::string(method) + " has no receiver on '" + Path() + "'");
    }
    return receivers;
}

}  // namespace engine
