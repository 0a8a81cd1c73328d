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
enum class ArgKind { None, Int, Float, String, Bool, Object };

using Argument = std::variant<std::monostate, int, float, std::string, bool, Object*>;
static_assert(AlternativeIndex<Object*, Argument>::value == static_cast<std::size_t>(ArgKind::Object));

// "none", "int", "float", "string", "bool", "object".
std::string_view ArgKindName(ArgKind kind);
inline ArgKind KindOf(const Argument& argument) {
    return static_cast<ArgKind>(argument.index());
}

class MethodTable {
public:
    struct Method {
        ArgKind kind = ArgKind::None;
        std::function<void(Component&, const Argument&)> call;
    };

    // Registers a member function by name. The parameter type gives the kind: none, int, float,
    // std::string (by value or const&), bool, Object*.
    template <typename C>
    void Add(std::string name, void (C::*method)()) {
        Put(std::move(name), ArgKind::None,
            [method](Component& c, const Argument&) { (static_cast<C&>(c).*method)(); });
    }
    template <typename C, typename A>
    void Add(std::string name, void (C::*method)(A)) {
        using Plain = std::remove_cvref_t<A>;
        constexpr ArgKind kind = KindFor<Plain>();
        Put(std::move(name), kind, [method](Component& c, const Argument& argument) {
            (static_cast<C&>(c).*method)(std::get<static_cast<std::size_t>(kind)>(argument));
        });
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
    void Put(std::string name, ArgKind kind, std::function<void(Component&, const Argument&)> call);

    std::map<std::string, Method, std::less<>> methods_;
};

}  // namespace engine
