/*
 * Turns a type's runtime name into a dotted one by demangling it and rejoining its parts without
 * the anonymous namespaces: engine::(anonymous namespace)::Probe gives engine.Probe.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string_view>

namespace engine {

std::string DottedTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Copied before the demangler's buffer is freed below; when demangling fails, the raw name
    // serves instead.
    const std::string full = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    std::string name;
    std::string_view rest = full;
    while (!rest.empty()) {
        const auto colons = rest.find("::");
        const std::string_view part = rest.substr(0, colons);
        rest = colons == std::string_view::npos ? std::string_view() : rest.substr(colons + 2);
        if (part == "(anonymous namespace)" || part == "{anonymous}") {
            continue;
        }
        name += name.empty() ? "" : ".";
        name += part;
    }
    return name;
}

}  // namespace engine
