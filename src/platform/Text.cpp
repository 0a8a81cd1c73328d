/*
 * Converts between UTF-8, UTF-16 and UTF-32 and cuts UTF-8 text by UTF-16 units. Everything that
 * reads UTF-8 goes through one decoder, which moves at least one byte per call, so the loops end
 * on malformed input too. Positions are counted by adding up the units of each decoded code point,
 * so a cut costs a walk from the start of the text.
 */
#include "platform/Text.h"

namespace platform::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `at` and moves past it; a malformed sequence (overlong form, surrogate,
// beyond U+10FFFF, cut short) reads as U+FFFD and consumes only its first byte.
char32_t NextCodePoint(std::string_view utf8, std::size_t& at) {
    unsigned char lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // Zero marks a byte that cannot start a sequence, a stray continuation byte (0x80 to 0xBF).
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // The smallest value that needs this length. The bytes C0 80 decode to 0, below 0x80, so they
    // are rejected as overlong.
    char32_t minimum = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
    char32_t code = length == 4 ? lead & 0x07 : length == 3 ? lead & 0x0F : lead & 0x1F;
    // The length test comes before the loop reads ahead. E2 82 at the end of the text fails it at
    // E2, then 82 fails as a stray byte, giving two replacements.
    if (length == 0 || lead > 0xF4 || at + length > utf8.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        unsigned char next = static_cast<unsigned char>(utf8[at + i]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += length;
    return code;
}

// Each continuation byte carries six bits, lowest last: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::size_t Units(char32_t code) {
    return code >= 0x10000 ? 2 : 1;
}

}  // namespace

std::u32string ToUtf32(std::string_view utf8) {
    std::u32string out;
    for (std::size_t at = 0; at < utf8.size();) {
        out += NextCodePoint(utf8, at);
    }
    return out;
}

std::string FromUtf32(std::u32string_view codes) {
    std::string out;
    for (char32_t code : codes) {
        AppendUtf8(out, code);
    }
    return out;
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        units += Units(NextCodePoint(utf8, at));
    }
    return units;
}

std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t count) {
    // Keeps start + count from wrapping when count is npos, the default.
    std::size_t end = count > std::string::npos - start ? std::string::npos : start + count;
    std::string out;
    std::size_t unit = 0;
    for (std::size_t at = 0; at < utf8.size() && unit < end;) {
        char32_t code = NextCodePoint(utf8, at);
        // A code point belongs to the cut if its first unit does. With a pair at units 0 and 1, a
        // start of 1 skips it whole, and an end of 1 takes it whole, one unit more than asked.
        if (unit >= start) {
            AppendUtf8(out, code);
        }
        unit += Units(code);
    }
    return out;
}

std::string Utf16Last(std::string_view utf8, std::size_t count) {
    std::size_t length = Utf16Length(utf8);
    // If the cut lands inside a pair, that pair is left out and the result is one unit short of
    // `count`.
    return Utf16Substring(utf8, length > count ? length - count : 0);
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t code = NextCodePoint(utf8, at);
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600 here: its upper ten bits, 0x3D, give D83D and its lower ten,
            // 0x200, give DE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t code = utf16[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = kReplacement;  // a lone half of a pair
        }
        AppendUtf8(out, code);
    }
    return out;
}

}  // namespace platform::text
