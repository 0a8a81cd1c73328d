/*
 * Turns a word into its enum value by linear search, which is right only while each name array
 * keeps its enumeration's order.
 */
#include "story/GlobalEnum.h"

#include <string>

#include "platform/Log.h"

namespace TemplateStory {

int GlobalEnum::Lookup(std::span<const std::string_view> names, std::string_view text) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            return static_cast<int>(i);
        }
    }
    platform::Log::Error("GetEnumType :{}_", text);
    return static_cast<int>(names.size());
}

}  // namespace TemplateStory
