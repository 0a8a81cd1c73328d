/*
 * Rewrites a text byte by byte so that it holds no raw control characters of the ASCII range.
 */
#include "app/Escaped.h"

#include <fmt/format.h>

namespace app {

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, so bytes from 0x80 up, as in UTF-8, do not count as below 0x20 and pass
        // through.
        auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += fmt::format("\\x{:02x}", byte);
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace app
