#pragma once
// A label's text as styled runs. With rich text on, <b>, <i>, <color=#rrggbb[aa]> (or a colour
// name) and <size=N> open a style and </b>, </i>, </color>, </size> close it; anything else that
// looks like a tag is text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"

namespace engine {

struct TextRun {
    std::string text;  // UTF-8
    platform::Color color;
    bool bold = false, italic = false;
    float size = 0;  // the label's font size when 0
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

std::vector<TextRun> ParseRichText(std::string_view text, const platform::Color& color, bool bold,
                                   bool italic, bool richText);

}  // namespace engine
