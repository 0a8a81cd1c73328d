/*
 * Pins down the text helpers: UTF-16 lengths and slices of UTF-8 strings, conversion both ways,
 * shaping of Arabic and Persian for drawing, and strict integer parsing. Malformed input is
 * replaced with U+FFFD rather than refused, and lengths, slices and conversions must agree on how
 * many replacements it gives. Shaped text is compared by code point, since the expected
 * presentation forms are hard to tell apart by eye.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/NumberText.h"
#include "platform/Text.h"

using namespace platform::text;

namespace {

// Code points of a string, to compare shaped output exactly.
std::u32string Codes(std::string_view utf8) {
    return ToUtf32(utf8);
}

}  // namespace

TEST(Text, CountsUtf16Units) {
    EXPECT_EQ(Utf16Length(""), 0u);
    EXPECT_EQ(Utf16Length("Anna"), 4u);
    // Š, ć and š take two bytes each in UTF-8 but one unit each in UTF-16, so 10 bytes count as 7.
    EXPECT_EQ(Utf16Length("Šta ćeš"), 7u);
    EXPECT_EQ(Utf16Length("مرحبا"), 5u);
    EXPECT_EQ(Utf16Length("a😀b"), 4u);       // the emoji is a surrogate pair
    EXPECT_EQ(Utf16Length("👍🏽"), 4u);  // two code points outside the basic plane
}

TEST(Text, SlicesByUnitsWithoutSplittingPairs) {
    const std::string text = "a😀bc";  // units: a, hi, lo, b, c
    EXPECT_EQ(Utf16Substring(text, 0, 1), "a");
    EXPECT_EQ(Utf16Substring(text, 1, 2), "😀");
    EXPECT_EQ(Utf16Substring(text, 0, 2), "a😀");  // a cut through the pair keeps it where it starts
    EXPECT_EQ(Utf16Substring(text, 2, 2), "b");   // the pair starts before the slice
    EXPECT_EQ(Utf16Substring(text, 3), "bc");
    // A start past the end gives an empty string, where std::string::substr would throw.
    EXPECT_EQ(Utf16Substring(text, 10, 3), "");
    EXPECT_EQ(Utf16Substring(text, 1, std::string::npos), "😀bc");
    EXPECT_EQ(Utf16Last(text, 2), "bc");
    // Five units less four starts at unit 1, the first half of the pair, so the emoji is kept
    // whole.
    EXPECT_EQ(Utf16Last(text, 4), "😀bc");
    EXPECT_EQ(Utf16Last(text, 99), text);
}

TEST(Text, ConvertsBetweenUtf8AndUtf16) {
    const std::string text = "Ana ćao مرحبا 😀";
    std::u16string units = ToUtf16(text);
    EXPECT_EQ(units.size(), Utf16Length(text));
    EXPECT_EQ(units.substr(units.size() - 2), std::u16string(u"😀"));
    EXPECT_EQ(ToUtf8(units), text);
    EXPECT_EQ(ToUtf8(u"a\xD800z"), "a\uFFFDz");  // a lone high surrogate
}

TEST(Text, MalformedUtf8ReadsAsReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    // The first literal is split because "\xFFb" would be read as one longer hex escape. The
    // expected counts show one replacement for each rejected byte: the three bytes of the encoded
    // surrogate give three, and "(" survives after a cut-short lead byte.
    const Case cases[] = {
        {"a\xFF"
         "b",
         "a\uFFFDb"},                                      // never valid
        {"\xC3", "\uFFFD"},                                // cut short at the end
        {"\xC3(", "\uFFFD("},                              // continuation missing
        {"\xC0\xAF", "\uFFFD\uFFFD"},                      // overlong slash
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUtf8(ToUtf16(c.bytes)), c.expected) << c.bytes;
        EXPECT_EQ(Utf16Length(c.bytes), Utf16Length(c.expected)) << c.bytes;
        EXPECT_EQ(Utf16Substring(c.bytes, 0), c.expected) << c.bytes;
    }
}

// The result is stored left to right as drawn, so the last letter comes first. In the first case
// the letters م ر ح ب ا become initial, final, initial, medial and final forms, then are reversed;
// ح starts a new group because ر does not join to the letter after it.
TEST(TextShape, JoinsArabicAndPersianLettersInDrawingOrder) {
    struct Case {
        const char* text;
        std::u32string visual;
    };
    const Case cases[] = {
        {"مرحبا", U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        {"سلام", U"\uFEE1\uFEFC\uFEB3"},  // lam and alef become one ligature
        {"پدر", U"\uFEAD\uFEAA\uFB58"},
        {"گل", U"\uFEDE\uFB94"},
        {"ایران", U"\uFEE5\uFE8D\uFEAE\uFBFE\uFE8D"},
        {"ی", U"\uFBFC"},
        {"(سلام)", U"(\uFEE1\uFEFC\uFEB3)"},  // brackets mirrored inside right-to-left text
        {"Hello", U"Hello"},
        {"", U""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Codes(Shape(c.text, false, false)), c.visual) << c.text;
    }
}

TEST(TextShape, KeepsLatinAndDigitRunsReadable) {
    // The Arabic row runs right to left, so the number moves to the left end but its digits keep
    // their order. The last flag turns them into Arabic-Indic digits.
    EXPECT_EQ(Codes(Shape("مرحبا 123", false, false)), U"123 \uFE8E\uFE92\uFEA3\uFEAE\uFEE3");
    EXPECT_EQ(Codes(Shape("مرحبا 123", false, true)), U"\u0661\u0662\u0663 \uFE8E\uFE92\uFEA3\uFEAE\uFEE3");
    // A row that starts with Latin runs left to right, so "Hello" stays in front.
    EXPECT_EQ(Codes(Shape("Hello مرحبا", false, false)), U"Hello \uFE8E\uFE92\uFEA3\uFEAE\uFEE3");
    EXPECT_EQ(Shape("Level 7", false, false), "Level 7");
}

// Reversing the whole string would swap the rows. The line breaks, including the last one, stay in
// place.
TEST(TextShape, ShapesEachRowOnItsOwn) {
    EXPECT_EQ(Codes(Shape("سلام\nمرحبا\n", false, false)),
              U"\uFEE1\uFEFC\uFEB3\n\uFE8E\uFE92\uFEA3\uFEAE\uFEE3\n");
}

TEST(TextShape, DropsVowelMarksUnlessAsked) {
    const std::string marked = "مَرْحَبًا";
    EXPECT_EQ(Shape(marked, false, false), Shape("مرحبا", false, false));
    std::u32string kept = Codes(Shape(marked, true, false));
    // Five letters and four marks: with the second flag set, no mark is dropped or merged into a
    // letter.
    EXPECT_EQ(kept.size(), 9u);
    EXPECT_NE(kept.find(U'\u064E'), std::u32string::npos);
}

TEST(TextShape, SurvivesMalformedInput) {
    EXPECT_EQ(Codes(Shape("\xFF\xFE", false, false)), U"\uFFFD\uFFFD");
}

// Surrounding white space and one sign are accepted. A second sign, trailing characters, empty
// text and values too large for an int give no value instead of a partial or clamped one.
TEST(NumberText, ParseIntIsStrict) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    for (const Case& c :
         {Case{"42", 42}, Case{" -7\n", -7}, Case{"+3", 3}, Case{"+-1", std::nullopt}, Case{"", std::nullopt},
          Case{"4x", std::nullopt}, Case{"99999999999", std::nullopt}}) {
        EXPECT_EQ(platform::ParseInt(c.text), c.value) << c.text;
    }
}
