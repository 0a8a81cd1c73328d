#pragma once
// The settings of one component type that a layout file may give (`<component type="Text"
// text="Hello" color="#ffffff"/>`): each has a name, a kind that says how its text is read, and a
// way to store the value. Object references are resolved once the whole layout exists.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "platform/Color.h"

namespace engine {

class Component;
class Object;

// The order matches the alternatives of SettingValue.
enum class SettingKind { Int, Float, String, Bool, Color, Vec2, Object, ObjectList };

using SettingValue =
    std::variant<int, float, std::string, bool, platform::Color, Vec2, Object*, std::vector<Object*>>;

// "int", "float", "text", "bool", "colour", "vector", "object", "object list".
std::string_view SettingKindName(SettingKind kind);

class SettingTable {
public:
    struct Setting {
        SettingKind kind = SettingKind::Int;
        // False when the component refuses the value (a resource that does not load, say). The value
        // is moved from: a long text is not copied twice.
        std::function<bool(Component&, SettingValue&)> set;
    };

    // A field stored as it is: int, float, std::string, bool, Color, Vec2, Ref<Object>,
    // std::vector<Ref<Object>>.
    template <typename C, typename F>
    void Add(std::string name, F C::*field) {
        constexpr SettingKind kind = KindFor<F>();
        Put(std::move(name), kind, [field](Component& c, SettingValue& value) {
            auto& stored = static_cast<C&>(c).*field;
            auto& given = std::get<static_cast<std::size_t>(kind)>(value);
            if constexpr (std::is_same_v<F, std::vector<Ref<Object>>>) {
                stored.assign(given.begin(), given.end());
            } else {
                stored = std::move(given);
            }
            return true;
        });
    }
    // A setter that may refuse the value.
    template <typename C, typename A>
    void Add(std::string name, bool (C::*setter)(A)) {
        using Plain = std::remove_cvref_t<A>;
        constexpr SettingKind kind = KindFor<Plain>();
        Put(std::move(name), kind, [setter](Component& c, SettingValue& value) {
            return (static_cast<C&>(c).*setter)(std::move(std::get<static_cast<std::size_t>(kind)>(value)));
        });
    }

    const Setting* Find(std::string_view name) const;

private:
    template <typename F>
    static constexpr SettingKind KindFor() {
        // Handles are given as the objects they point at.
        using Given = std::conditional_t<
            std::is_same_v<F, Ref<Object>>, Object*,
            std::conditional_t<std::is_same_v<F, std::vector<Ref<Object>>>, std::vector<Object*>, F>>;
        static_assert(AlternativeIndex<Given, SettingValue>::found,
                      "a setting is int, float, string, bool, Color, Vec2, an object or a list of objects");
        return static_cast<SettingKind>(AlternativeIndex<Given, SettingValue>::value);
    }
    void Put(std::string name, SettingKind kind, std::function<bool(Component&, SettingValue&)> set);

    // A type has a handful of settings: a scan comparing lengths first beats a tree of strings.
    std::vector<std::pair<std::string, Setting>> settings_;
};

}  // namespace engine
