/*
 * Reads numbers, flags, colours and vectors from text, giving a value only when the whole text
 * fits. ParseFloat is the base: it tries a quick path for short decimals, then the general reader,
 * and ParseColor and ParseVec2 cut their text at commas and pass it each part. Nothing is shared
 * between calls.
 */
#include "engine/core/ValueText.h"

#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

std::optional<platform::Color> ParseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // from_chars stops at the first letter that is not a hex digit without reporting an error, so
    // the end must be checked too.
    if (error != std::errc() || end != hex.data() + hex.size()) {
        return std::nullopt;
    }
    if (hex.size() == 6) {
        // Six digits carry no alpha, so an opaque one is appended: ff8000 becomes ff8000ff, and
        // the shifts below fit both lengths.
        value = (value << 8) | 0xFF;
    }
    auto channel = [&](int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; };
    return platform::Color{channel(24), channel(16), channel(8), channel(0)};
}

// Layouts give mostly short numbers ("-800", "0.5"). With at most seven digits both the digits and
// the power of ten are exact in a float, so one division rounds just as the general reader does.
std::optional<float> ShortDecimal(std::string_view text) {
    static constexpr float kPowersOfTen[] = {1, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const bool negative = !text.empty() && text.front() == '-';
    text.remove_prefix(negative ? 1 : 0);
    std::int32_t digits = 0;
    int count = 0;
    int decimals = -1;  // digits after the point, once it is seen
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char letter = text[i];
        // A point counts only once, after a digit and before another letter; ".5" and "5." fall
        // through to the general reader.
        if (letter == '.' && decimals < 0 && count > 0 && i + 1 < text.size()) {
            decimals = 0;
            continue;
        }
        // Leading zeros count towards the seven digits as well. None here means "not short", not
        // "not a number".
        if (letter < '0' || letter > '9' || ++count > 7) {
            return std::nullopt;
        }
        digits = digits * 10 + (letter - '0');
        decimals += decimals >= 0 ? 1 : 0;
    }
    if (count == 0) {
        return std::nullopt;
    }
    // For "-0.25", digits is 25 and decimals is 2, so 25 / 100 gives 0.25 and the sign is put back
    // last.
    const float number = static_cast<float>(digits) / kPowersOfTen[decimals > 0 ? decimals : 0];
    return negative ? -number : number;
}

}  // namespace

std::optional<float> ParseFloat(std::string_view text) {
    text = platform::TrimBlanks(text);
    // from_chars takes a leading minus but no plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (std::optional<float> number = ShortDecimal(text)) {
        return number;
    }
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan"; the isfinite check turns them away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = platform::TrimBlanks(text);
    if (text == "true" || text == "1") {
        return true;
    }
    if (text == "false" || text == "0") {
        return false;
    }
    return std::nullopt;
}

std::optional<platform::Color> ParseColor(std::string_view text) {
    text = platform::TrimBlanks(text);
    if (!text.empty() && text.front() == '#') {
        return ParseHexColor(text.substr(1));
    }
    std::vector<float> parts;
    std::size_t start = 0;
    // With <=, a trailing comma yields one more, empty part, which ParseFloat refuses. Stopping at
    // five parts is enough to know there are too many.
    while (start <= text.size() && parts.size() < 5) {
        std::size_t comma = std::min(text.find(',', start), text.size());
        std::optional<float> part = ParseFloat(text.substr(start, comma - start));
        if (!part || *part < 0 || *part > 1) {
            return std::nullopt;
        }
        parts.push_back(*part);
        start = comma + 1;
    }
    if (parts.size() != 3 && parts.size() != 4) {
        return std::nullopt;
    }
    return platform::Color{parts[0], parts[1], parts[2], parts.size() == 4 ? parts[3] : 1.0f};
}

std::optional<Vec2> ParseVec2(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<float> x = ParseFloat(text.substr(0, comma));
    // Everything after the first comma goes to y, so "1,2,3" fails on "2,3".
    std::optional<float> y = ParseFloat(text.substr(comma + 1));
    return x && y ? std::optional<Vec2>(Vec2{*x, *y}) : std::nullopt;
}

}  // namespace engine
