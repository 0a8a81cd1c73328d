#include <fribidi.h>

#include <algorithm>
#include <vector>

#include "platform/Text.h"

namespace platform::text {

namespace {

// Arabic vowel marks (harakat), the superscript alef included.
bool IsHaraka(char32_t code) {
    return (code >= 0x064B && code <= 0x065F) || code == 0x0670;
}

// One row: joined presentation forms in visual (left-to-right drawing) order.
std::u32string ShapeRow(std::u32string row, bool diacritics, bool hinduDigits) {
    if (!diacritics) {
        std::erase_if(row, IsHaraka);
    }
    if (hinduDigits) {
        for (char32_t& code : row) {
            if (code >= U'0' && code <= U'9') {
                code = 0x0660 + (code - U'0');
            }
        }
    }
    if (row.empty()) {
        return row;
    }
    const auto length = static_cast<FriBidiStrIndex>(row.size());
    std::vector<FriBidiChar> chars(row.begin(), row.end());
    std::vector<FriBidiCharType> types(row.size());
    std::vector<FriBidiBracketType> brackets(row.size());
    std::vector<FriBidiLevel> levels(row.size());
    std::vector<FriBidiArabicProp> joining(row.size());

    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    // The texts are right-to-left ones; a row without any strong letter stays right-to-left.
    FriBidiParType direction = FRIBIDI_PAR_WRTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0) {
        return row;
    }
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_get_joining_types(chars.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    fribidi_shape(flags, levels.data(), length, joining.data(), chars.data());
    if (fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), chars.data(),
                             nullptr) == 0) {
        return row;
    }

    // A ligature (lam with alef) takes the place of both letters and leaves a filler behind.
    std::u32string out;
    for (FriBidiChar code : chars) {
        if (code != FRIBIDI_CHAR_FILL) {
            out += static_cast<char32_t>(code);
        }
    }
    return out;
}

}  // namespace

std::string Shape(std::string_view text, bool diacritics, bool hinduDigits) {
    std::u32string codes = ToUtf32(text);
    std::u32string out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = std::min(codes.find(U'\n', start), codes.size());
        out += ShapeRow(codes.substr(start, end - start), diacritics, hinduDigits);
        if (end == codes.size()) {
            break;
        }
        out += U'\n';
        start = end + 1;
    }
    return FromUtf32(out);
}

}  // namespace platform::text
