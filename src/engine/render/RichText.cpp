/*
 * Splits a label's text into runs of one style, for the painter to measure and draw. ParseRichText
 * gathers characters until Apply accepts a tag, then closes the run under the old style and goes
 * on with the new one. ParseColor and Hex read the colour values. A tag that is refused leaves the
 * style alone and stays in the text as written.
 */
#include "engine/render/RichText.h"

#include <charconv>
#include <optional>

namespace engine {

namespace {

std::optional<int> Hex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// Takes a lower-case name or # with six or eight hex digits; empty for anything else, which makes
// the whole tag plain text.
std::optional<platform::Color> ParseColor(std::string_view value) {
    static constexpr struct {
        std::string_view name;
        platform::Color color;
    } kNames[] = {{"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
                  {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},
                  {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
                  {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    for (const auto& named : kNames) {
        if (value == named.name) {
            return named.color;
        }
    }
    if (value.size() != 7 && value.size() != 9) {
        return std::nullopt;
    }
    if (value[0] != '#') {
        return std::nullopt;
    }
    // Alpha stays 1 when only six digits are given: "#ff8000" gives 1, 128/255 = 0.502, 0 and 1.
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        auto high = Hex(value[1 + i * 2]), low = Hex(value[2 + i * 2]);
        if (!high || !low) {
            return std::nullopt;
        }
        parts[i] = static_cast<float>(*high * 16 + *low) / 255.f;
    }
    return platform::Color{parts[0], parts[1], parts[2], parts[3]};
}

// The tags open at one point. The innermost colour and size are at the back; bold and italic count
// their nesting. The four are independent, so tags of different kinds may close in any order.
struct Style {
    std::vector<platform::Color> colors;
    std::vector<float> sizes;
    int bold = 0, italic = 0;
};

// Applies the tag `tag` (without brackets); false when it is not a tag we read.
bool Apply(std::string_view tag, Style& style) {
    if (tag == "b")
        return ++style.bold, true;
    if (tag == "i")
        return ++style.italic, true;
    // A closing tag with nothing open is refused, so a stray "</b>" is shown and the count cannot
    // go below zero.
    if (tag == "/b")
        return style.bold > 0 && (--style.bold, true);
    if (tag == "/i")
        return style.italic > 0 && (--style.italic, true);
    if (tag == "/color")
        return !style.colors.empty() && (style.colors.pop_back(), true);
    if (tag == "/size")
        return !style.sizes.empty() && (style.sizes.pop_back(), true);
    if (tag.starts_with("color=")) {
        std::string_view value = tag.substr(6);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        std::optional<platform::Color> color = ParseColor(value);
        return color && (style.colors.push_back(*color), true);
    }
    if (tag.starts_with("size=")) {
        int size = 0;
        std::string_view value = tag.substr(5);
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number must fill the whole value, so "12px" is refused. Zero is refused too, since a
        // run's size of 0 stands for the label's own size.
        return error == std::errc() && end == value.data() + value.size() && size > 0 &&
               (style.sizes.push_back(static_cast<float>(size)), true);
    }
    return false;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const platform::Color& color, bool bold,
                                   bool italic, bool richText) {
    std::vector<TextRun> runs;
    Style style;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) {
            return;
        }
        TextRun run{std::move(pending), style.colors.empty() ? color : style.colors.back(),
                    bold || style.bold > 0, italic || style.italic > 0,
                    style.sizes.empty() ? 0 : style.sizes.back()};
        // A moved-from string has no certain content, so it is emptied before it gathers the next
        // run.
        pending.clear();
        // Tags that change nothing do not split the text: "a<b></b>b" gives the single run "ab".
        if (!runs.empty() && runs.back().color == run.color && runs.back().bold == run.bold &&
            runs.back().italic == run.italic && runs.back().size == run.size) {
            runs.back().text += run.text;
        } else {
            runs.push_back(std::move(run));
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (richText && text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                // Apply works on a copy because flush must still see the old style for the text
                // before the tag.
                Style next = style;
                if (Apply(text.substr(i + 1, close - i - 1), next)) {
                    flush();
                    style = std::move(next);
                    i = close;
                    continue;
                }
            }
        }
        // After a refused tag only its '<' is taken as text, so in "a < b <b>c" the later <b> is
        // still found.
        pending += text[i];
    }
    flush();
    return runs;
}

}  // namespace engine
