#pragma once
// The encoding check of the content checker: where a text stops being UTF-8.
#include <cstddef>
#include <optional>
#include <string_view>

namespace TemplateStory {

// The offset of the first byte that breaks UTF-8 (a stray continuation byte, a truncated or
// overlong sequence, a surrogate, a code point past U+10FFFF); none for valid text.
std::optional<std::size_t> InvalidUtf8(std::string_view text);

}  // namespace TemplateStory
