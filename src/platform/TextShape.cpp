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

// Room for one row's shaping, kept from call to call: the actor names and labels shaped at
// start-up are many short texts, and fresh buffers for each cost more than the shaping.
struct RowScratch {
    std::vector<FriBidiChar> chars;
    std::vector<FriBidiChar> unshaped;  // what a row falls back to when fribidi gives up
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<FriBidiArabicProp> joining;
};

// One row, codes [first, last): joined presentation forms in visual (left-to-right drawing)
// order, appended to `out`.
void ShapeRow(const char32_t* first, const char32_t* last, bool diacritics, bool hinduDigits,
              RowScratch& scratch, std::u32string& out) {
    std::vector<FriBidiChar>& chars = scratch.chars;
    chars.clear();
    for (const char32_t* at = first; at != last; ++at) {
        char32_t code = *at;
        if (!diacritics && IsHaraka(code)) {
            continue;
        }
        if (hinduDigits && code >= U'0' && code <= U'9') {
            code = 0x0660 + (code - U'0');
        }
        chars.push_back(code);
    }
    if (chars.empty()) {
        return;
    }
    scratch.unshaped.assign(chars.begin(), chars.end());
    const std::size_t size = chars.size();
    const auto length = static_cast<FriBidiStrIndex>(size);
    scratch.types.resize(size);
    scratch.brackets.resize(size);
    scratch.levels.resize(size);
    scratch.joining.resize(size);
    auto keepUnshaped = [&] { out.append(scratch.unshaped.begin(), scratch.unshaped.end()); };

    fribidi_get_bidi_types(chars.data(), length, scratch.types.data());
    fribidi_get_bracket_types(chars.data(), length, scratch.types.data(), scratch.brackets.data());
    // The texts are right-to-left ones; a row without any strong letter stays right-to-left.
    FriBidiParType direction = FRIBIDI_PAR_WRTL;
    if (fribidi_get_par_embedding_levels_ex(scratch.types.data(), scratch.brackets.data(), length, &direction,
                                            scratch.levels.data()) == 0) {
        keepUnshaped();
        return;
    }
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_get_joining_types(chars.data(), length, scratch.joining.data());
    fribidi_join_arabic(scratch.types.data(), length, scratch.levels.data(), scratch.joining.data());
    fribidi_shape(flags, scratch.levels.data(), length, scratch.joining.data(), chars.data());
    if (fribidi_reorder_line(flags, scratch.types.data(), length, 0, direction, scratch.levels.data(),
                             chars.data(), nullptr) == 0) {
        keepUnshaped();
        return;
    }

    // A ligature (lam with alef) takes the place of both letters and leaves a filler behind.
    for (FriBidiChar code : chars) {
        if (code != FRIBIDI_CHAR_FILL) {
            out += static_cast<char32_t>(code);
        }
    }
}

}  // namespace

std::string Shape(std::string_view text, bool diacritics, bool hinduDigits) {
    thread_local RowScratch scratch;
    std::u32string codes = ToUtf32(text);
    std::u32string out;
    out.reserve(codes.size());
    const char32_t* end = codes.data() + codes.size();
    for (const char32_t* row = codes.data();;) {
        const char32_t* rowEnd = std::find(row, end, U'\n');
        ShapeRow(row, rowEnd, diacritics, hinduDigits, scratch, out);
        if (rowEnd == end) {
            break;
        }
        out += U'\n';
        row = rowEnd + 1;
    }
    return FromUtf32(out);
}

}  // namespace platform::text
