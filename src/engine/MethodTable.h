#pragma once
// The methods of one component type that the outside may call by name: layout bindings (button
// clicks, toggle and page reports), animation events, send-message-to-object, delayed calls and
// host callbacks all go through this one table.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

class Component;
class Object;

// The order matches the alternatives of Argument.
enum class ArgKind { None, Int, Float, String, Bool, Object };

using Argument = std::variant<std::monostate, int, float, std::string, bool, Object*>;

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
        if constexpr (std::is_same_v<P, int>) {
            return ArgKind::Int;
        } else if constexpr (std::is_same_v<P, float>) {
            return ArgKind::Float;
        } else if constexpr (std::is_same_v<P, std::string>) {
            return ArgKind::String;
        } else if constexpr (std::is_same_v<P, bool>) {
            return ArgKind::Bool;
        } else {
            static_assert(std::is_same_v<P, Object*>,
                          "method argument must be int, float, string, bool or Object*");
            return ArgKind::Object;
        }
    }
    void Put(std::string name, ArgKind kind, std::function<void(Component&, const Argument&)> call);

    std::map<std::string, Method, std::less<>> methods_;
};

}  // namespace engine
