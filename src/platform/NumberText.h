#pragma once
// Strict reading of numbers written as text in content files: surrounding blanks and a leading
// "+" are accepted; trailing junk, an empty text or an out-of-range value is none, so that
// readers can report it instead of guessing 0.
#include <optional>
#include <string_view>

namespace platform {

// Without leading and trailing spaces, tabs and line breaks.
std::string_view TrimBlanks(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

}  // namespace platform
