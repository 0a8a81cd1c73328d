#pragma once
// The scene parser's diagnostic word count of one text.
#include <string_view>

namespace TemplateStory {

// A few fillers, markers and the main characters' names are dropped by plain replacements in a
// fixed order (" a " and " the " by a space; " -", "... ", " ...", " ****", "**** ", "##", "#" by
// nothing; two spaces by one; " Anna's", " Anna", " Steven's", " Steven", " Michael's",
// " Michael" by nothing), then the pieces between single spaces are counted, empty ones included.
int CountWords(std::string_view text);

}  // namespace TemplateStory
