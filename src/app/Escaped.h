#pragma once
// Text shown on one terminal line: line breaks, tabs and other control characters (and the
// backslash that introduces an escape) written as escapes, so that every entry stays one line.
#include <string>
#include <string_view>

namespace app {

std::string Escaped(std::string_view text);

}  // namespace app
