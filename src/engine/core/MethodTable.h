#pragma once
// The methods of one component type that the outside may call by name: layout bindings (button
// clicks, toggle and page reports), animation events, send-message-to-object, delayed calls and
// host callbacks all go through this one table.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/ComponentPick.h"

namespace engine {

class Component;
class Object;

// Where T stands among the alternatives of a std::variant. A kind enum that lists its variant's
// alternatives in order, as ArgKind does for Argument, gets a C++ type's kind as
// static_cast<Kind>(AlternativeIndex<T, Variant>::value), once `found` is checked.
template <typename T, typename Variant>
struct AlternativeIndex;

template <typename T, typename... Alternatives>
struct AlternativeIndex<T, std::variant<Alternatives...>> {
    static constexpr std::size_t value = [] {
        const bool same[] = {std::is_same_v<T, Alternatives>...};
        std::size_t index = 0;
        while (index < sizeof...(Alternatives) && !same[index]) {
            ++index;
        }
        return index;
    }();
    static constexpr bool found = value < sizeof...(Alternatives);
};

// The order matches the alternatives of Argument.
enum class ArgKind { None, Int, Float, String, Bool, Object, Component };

using Argument = std::variant<std::monostate, int, float, std::string, bool, Object*, Component*>;
static_assert(AlternativeIndex<Component*, Argument>::value == static_cast<std::size_t>(ArgKind::Component));

// "none", "int", "float", "string", "bool", "object", "component".
std::string_view ArgKindName(ArgKind kind);
inline ArgKind KindOf(const Argument& argument) {
    return static_cast<ArgKind>(argument.index());
}

class MethodTable {
public:
    struct Method {
        ArgKind kind = ArgKind::None;
        // For ArgKind::Component: the type the argument must have.
        const ComponentPick* pick = nullptr;
        std::function<void(Component&, const Argument&)> call;
    };

    // Registers a member function by name. The parameter type gives the kind: none, int, float,
    // std::string (by value or const&), bool, Object*, or a pointer to a component type (T*).
    template <typename C>
    void Add(std::string name, void (C::*method)()) {
        Put(std::move(name), {ArgKind::None, nullptr,
                              [method](Component& c, const Argument&) { (static_cast<C&>(c).*method)(); }});
    }
    template <typename C, typename A>
    void Add(std::string name, void (C::*method)(A)) {
        using Plain = std::remove_cvref_t<A>;
        if constexpr (std::is_pointer_v<Plain> && !std::is_same_v<Plain, Object*>) {
            using T = std::remove_cv_t<std::remove_pointer_t<Plain>>;
            static_assert(std::is_base_of_v<Component, T>, "a pointer argument is an Object* or a component");
            // Component::CallMethod checks the argument's type against the pick first.
            Put(std::move(name),
                {ArgKind::Component, &PickOf<T>(), [method](Component& c, const Argument& argument) {
                     (static_cast<C&>(c).*method)(static_cast<T*>(std::get<Component*>(argument)));
                 }});
        } else {
            constexpr ArgKind kind = KindFor<Plain>();
            Put(std::move(name),
                {kind, nullptr, [method](Component& c, const Argument& argument) {
                     (static_cast<C&>(c).*method)(std::get<static_cast<std::size_t>(kind)>(argument));
                 }});
        }
    }

    const Method* Find(std::string_view name) const;
    bool Empty() const { return methods_.empty(); }

private:
    template <typename P>
    static constexpr ArgKind KindFor() {
        static_assert(AlternativeIndex<P, Argument>::found && !std::is_same_v<P, std::monostate>,
                      "method argument must be int, float, string, bool or Object*");
        return static_cast<ArgKind>(AlternativeIndex<P, Argument>::value);
    }
    void Put(std::string name, Method method);

    std::map<std::string, Method, std::less<>> methods_;
};

}  // namespace engine
