/*
 * Decodes the text one sequence at a time and returns the offset where the first faulty sequence
 * starts, even when a later byte of it is at fault.
 */
#include "story/ContentLintUtf8.h"

#include <cstdint>

namespace TemplateStory {

std::optional<std::size_t> InvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80           ? 1
                     : (byte >> 5) == 0x6  ? 2
                     : (byte >> 4) == 0xE  ? 3
                     : (byte >> 3) == 0x1E ? 4
                                           : 0;
        // The length is checked before the continuation bytes are read, so text[i + k] stays
        // inside the text.
        if (length == 0 || i + length > text.size()) {
            return i;
        }
        std::uint32_t point = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return i;
            }
            point = (point << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 decode to 0, below the 0x80 a two-byte sequence must reach, so they are
        // refused as overlong.
        if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return i;
        }
        i += static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

}  // namespace TemplateStory
