/*
 * Trims blanks by narrowing the view, without copying, then parses the whole remainder as a
 * decimal int or returns none.
 */
#include "platform/NumberText.h"

#include <charconv>

namespace platform {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// A plain loop: the texts are short, and find_first_not_of searches its set once per character.
std::string_view TrimBlanks(std::string_view text) {
    std::size_t start = 0, end = text.size();
    while (start < end && IsBlank(text[start])) {
        ++start;
    }
    while (end > start && IsBlank(text[end - 1])) {
        --end;
    }
    return text.substr(start, end - start);
}

std::optional<int> ParseInt(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars takes a minus but no plus, so one plus is dropped: "+5" gives 5, while "+-5"
    // keeps its plus and fails.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must reach the end of the text: "12px" stops after "12" and is refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace platform
