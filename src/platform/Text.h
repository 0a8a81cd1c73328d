#pragma once
// Strings are UTF-8; where the game counts characters it counts UTF-16 units, as its texts were
// measured on a UTF-16 platform. Helpers never split a surrogate pair's bytes into invalid UTF-8:
// a cut through a pair keeps the whole code point on the side where it starts.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

std::size_t Utf16Length(std::string_view utf8);
// Units [start, start + count) as UTF-8; clamped to the text.
std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t count = std::string::npos);
// The last `count` units.
std::string Utf16Last(std::string_view utf8, std::size_t count);

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
// Code points; malformed UTF-8 (and lone surrogates) read as U+FFFD.
std::u32string ToUtf32(std::string_view utf8);
std::string FromUtf32(std::u32string_view codes);

// Arabic and Persian shaping: letters joined into presentation forms, each row (split at line
// breaks) in left-to-right drawing order; vowel marks dropped unless `diacritics`; Western digits
// turned into Arabic-Indic ones only with `hinduDigits`.
std::string Shape(std::string_view text, bool diacritics, bool hinduDigits);

}  // namespace platform::text
