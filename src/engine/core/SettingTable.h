#pragma once
// The settings of one component type that a layout file may give (`<component type="Text"
// text="Hello" color="#ffffff"/>`): each has a name, a kind that says how its text is read, and a
// way to store the value. References (objects, or components of a type: Ref<Button>) are resolved
// once the whole layout exists; a clone points those that name parts of its subtree at the copies.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentPick.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "platform/Color.h"

namespace engine {

class Component;
class Object;

// The order matches the alternatives of SettingValue.
enum class SettingKind {
    Int,
    Float,
    String,
    Bool,
    Color,
    Vec2,
    Object,
    ObjectList,
    Component,
    ComponentList,
    StringList
};

using SettingValue =
    std::variant<int, float, std::string, bool, platform::Color, Vec2, Object*, std::vector<Object*>,
                 Component*, std::vector<Component*>, std::vector<std::string>>;

// "int", "float", "text", "bool", "colour", "vector", "object", "object list", "component",
// "component list", "text list".
std::string_view SettingKindName(SettingKind kind);

// How a stored field type is given: as itself, or a handle as what it points at.
template <typename F>
struct SettingOf {
    using Given = F;
    static const ComponentPick* Pick() { return nullptr; }
    static F Take(Given& given) { return std::move(given); }
    static void Remap(F&, const CloneMap&) {}
};
// Templates with T = Object, so that Object need not be complete here.
template <typename T>
requires std::is_same_v<T, Object>
struct SettingOf<Ref<T>> {
    using Given = Object*;
    static const ComponentPick* Pick() { return nullptr; }
    static Ref<T> Take(Given given) { return given; }
    static void Remap(Ref<T>& field, const CloneMap& map) { field = map.Remap(field); }
};
template <typename T>
requires std::is_same_v<T, Object>
struct SettingOf<std::vector<Ref<T>>> {
    using Given = std::vector<Object*>;
    static const ComponentPick* Pick() { return nullptr; }
    static std::vector<Ref<T>> Take(const Given& given) { return {given.begin(), given.end()}; }
    static void Remap(std::vector<Ref<T>>& field, const CloneMap& map) {
        for (Ref<T>& item : field) {
            item = map.Remap(item);
        }
    }
};
template <typename T>
requires(!std::is_same_v<T, Object>) struct SettingOf<Ref<T>> {
    using Given = Component*;
    static const ComponentPick* Pick() { return &PickOf<T>(); }
    static Ref<T> Take(Given given) { return dynamic_cast<T*>(given); }
    static void Remap(Ref<T>& field, const CloneMap& map) { field = map.Remap(field); }
};
template <typename T>
requires(!std::is_same_v<T, Object>) struct SettingOf<std::vector<Ref<T>>> {
    using Given = std::vector<Component*>;
    static const ComponentPick* Pick() { return &PickOf<T>(); }
    static std::vector<Ref<T>> Take(const Given& given) {
        std::vector<Ref<T>> taken;
        for (Component* component : given) {
            taken.emplace_back(dynamic_cast<T*>(component));
        }
        return taken;
    }
    static void Remap(std::vector<Ref<T>>& field, const CloneMap& map) {
        for (Ref<T>& item : field) {
            item = map.Remap(item);
        }
    }
};

class SettingTable {
public:
    struct Setting {
        SettingKind kind = SettingKind::Int;
        // For component kinds: the type the named objects must have.
        const ComponentPick* pick = nullptr;
        // False when the component refuses the value (a resource that does not load, say). The value
        // is moved from: a long text is not copied twice.
        std::function<bool(Component&, SettingValue&)> set;
        // For reference fields: points what names the original subtree at the copy's parts.
        std::function<void(Component&, const CloneMap&)> remap;
    };

    // A field stored as it is: int, float, std::string, bool, Color, Vec2, Ref<Object>, Ref<T> for a
    // component type T, std::vector of those handles, std::vector<std::string>.
    template <typename C, typename F>
    void Add(std::string name, F C::*field) {
        constexpr SettingKind kind = KindFor<F>();
        std::function<void(Component&, const CloneMap&)> remap;
        if constexpr (IsReference(kind)) {
            remap = [field](Component& c, const CloneMap& map) {
                SettingOf<F>::Remap(static_cast<C&>(c).*field, map);
            };
        }
        Put(std::move(name), Setting{kind, SettingOf<F>::Pick(),
                                     [field](Component& c, SettingValue& value) {
                                         static_cast<C&>(c).*field = SettingOf<F>::Take(
                                             std::get<static_cast<std::size_t>(kind)>(value));
                                         return true;
                                     },
                                     std::move(remap)});
    }
    // A setter that may refuse the value.
    template <typename C, typename A>
    void Add(std::string name, bool (C::*setter)(A)) {
        using Plain = std::remove_cvref_t<A>;
        constexpr SettingKind kind = KindFor<Plain>();
        Put(std::move(name), Setting{kind,
                                     SettingOf<Plain>::Pick(),
                                     [setter](Component& c, SettingValue& value) {
                                         return (static_cast<C&>(c).*setter)(SettingOf<Plain>::Take(
                                             std::get<static_cast<std::size_t>(kind)>(value)));
                                     },
                                     {}});
    }

    const Setting* Find(std::string_view name) const;
    // Remaps every reference field of `component`, a fresh clone (see CloneMap).
    void RemapReferences(Component& component, const CloneMap& map) const;

private:
    template <typename F>
    static constexpr SettingKind KindFor() {
        using Given = typename SettingOf<F>::Given;
        static_assert(AlternativeIndex<Given, SettingValue>::found,
                      "a setting is int, float, string, bool, Color, Vec2, a handle (Ref<Object>, Ref<T>), a "
                      "list of handles or a list of strings");
        return static_cast<SettingKind>(AlternativeIndex<Given, SettingValue>::value);
    }
    static constexpr bool IsReference(SettingKind kind) {
        return kind == SettingKind::Object || kind == SettingKind::ObjectList ||
               kind == SettingKind::Component || kind == SettingKind::ComponentList;
    }
    void Put(std::string name, Setting setting);

    // A type has a handful of settings: a scan comparing lengths first beats a tree of strings.
    std::vector<std::pair<std::string, Setting>> settings_;
};

}  // namespace engine
