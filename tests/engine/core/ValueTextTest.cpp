// Numbers as content files write them: short ones take a quick path, the rest the general reader,
// and both must agree on every value and on what is a number.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/ValueText.h"

namespace enginetest {
namespace {

// Feeds a table of texts to engine::ParseFloat and checks whether each is accepted and, if so, the
// exact float and its sign. A row without an expected value is a text that must be refused. Rows
// of seven and eight digits, fractions and exponents put the same checks on short and long
// spellings.
struct NumberCase {
    const char* name;
    const char* text;
    std::optional<float> expected;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseFloatTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseFloatTest, Reads) {
    const NumberCase& c = GetParam();
    const std::optional<float> read = engine::ParseFloat(c.text);
    // Has to be an ASSERT: the lines below dereference `read`, which must not be empty when a
    // value is expected.
    ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.text;
    if (c.expected) {
        EXPECT_EQ(*read, *c.expected) << c.text;
        // -0.0f == 0.0f is true, so the comparison above would accept a lost minus sign.
        EXPECT_EQ(std::signbit(*read), std::signbit(*c.expected)) << c.text;
    }
}

// 16777217 is 2^24 + 1, which no float can hold; the tie goes to the even neighbour, 16777216.
// 1e40 exceeds the largest float, about 3.4e38, and must be refused instead of becoming infinite.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseFloatTest,
    ::testing::Values(
        NumberCase{"Whole", "1080", 1080.0f}, NumberCase{"Negative", "-800", -800.0f},
        NumberCase{"NegativeZero", "-0", -0.0f}, NumberCase{"Plus", "+3", 3.0f},
        NumberCase{"Blanks", " 7 ", 7.0f}, NumberCase{"LeadingZeros", "007", 7.0f},
        NumberCase{"SevenDigits", "9999999", 9999999.0f}, NumberCase{"EightDigits", "16777217", 16777216.0f},
        NumberCase{"Half", "0.5", 0.5f}, NumberCase{"Tenth", "0.1", 0.1f},
        NumberCase{"NegativeFraction", "-12.25", -12.25f},
        NumberCase{"SevenDigitFraction", "3.141593", 3.141593f},
        NumberCase{"LongFraction", "0.333333333", 0.333333333f}, NumberCase{"PointLast", "5.", 5.0f},
        NumberCase{"TwoPoints", "1.2.3", std::nullopt}, NumberCase{"Exponent", "-1e3", -1000.0f},
        NumberCase{"Empty", "", std::nullopt}, NumberCase{"SignOnly", "-", std::nullopt},
        NumberCase{"TrailingJunk", "12px", std::nullopt}, NumberCase{"DoubleSign", "--1", std::nullopt},
        NumberCase{"Infinite", "inf", std::nullopt}, NumberCase{"TooBig", "1e40", std::nullopt}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace enginetest
