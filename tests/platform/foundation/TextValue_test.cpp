/*
 * Text is read as whole numbers, floating numbers and truth values, and doubles are written back
 * as plain decimal text. The readers take what they can from the start of the text, skip leading
 * blanks, ignore what follows the number and give zero or false when nothing fits, so no input
 * counts as an error. The tests are mostly tables of text and expected value, with the text
 * printed when a row fails.
 */
#include "foundation/TextValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using ns::TextValue;

TEST(TextValueTest, WholeNumbersReadTheLeadingDigitsAndClampAtTheLimits)
{
    constexpr auto intMax = std::numeric_limits<int>::max();
    constexpr auto intMin = std::numeric_limits<int>::min();
    constexpr auto longMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto longMin = std::numeric_limits<std::int64_t>::min();
    // Both readers run on the same text and clamp separately: "2147483648" is one too many for int
    // and gives intMax, but fits the 64-bit result. A sign must be followed directly by a digit,
    // so "- 5" and "--5" give 0, and "0x1A" stops at the x after reading 0.
    const struct {
        std::string text;
        int asInt;
        std::int64_t asLong;
    } cases[] = {
        {"42", 42, 42},
        {"  \t\n-17", -17, -17},
        {"+8", 8, 8},
        {"007", 7, 7},
        {"12.7", 12, 12},
        {"1e3", 1, 1},
        {"3元", 3, 3},
        {"", 0, 0},
        {"abc", 0, 0},
        {"- 5", 0, 0},
        {"--5", 0, 0},
        {"0x1A", 0, 0},
        {"x3", 0, 0},
        {"2147483647", intMax, 2147483647},
        {"2147483648", intMax, 2147483648},
        {"-2147483648", intMin, -2147483648LL},
        {"-2147483649", intMin, -2147483649LL},
        {"9223372036854775807", intMax, longMax},
        {"9223372036854775808", intMax, longMax},
        {"-9223372036854775808", intMin, longMin},
        {"-99999999999999999999999", intMin, longMin},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextValue::intValue(c.text), c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(TextValue::longLongValue(c.text), c.asLong) << '"' << c.text << '"';
    }
}

TEST(TextValueTest, FloatingNumbersReadTheLeadingDecimalNumber)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // Unlike the whole-number readers, this one takes an exponent, so "1e3" is 1000 here and 1
    // there. An exponent without digits is left out, as in "7e+", which reads 7. Too large a
    // number becomes infinity with its sign and too small a one becomes 0, but the words "inf" and
    // "nan" are not numbers here.
    const struct {
        std::string text;
        double expected;
    } cases[] = {
        {"2.5", 2.5},
        {" 12.5元/小时", 12.5},
        {"-0.75", -0.75},
        {"+3", 3},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"2.5E-1x", 0.25},
        {"1e", 1},
        {"7e+", 7},
        {"", 0},
        {".", 0},
        {"-", 0},
        {"abc", 0},
        {"inf", 0},
        {"nan", 0},
        {"0x10", 0},
        {"1e999", infinity},
        {"-1e999", -infinity},
        {"1e-999", 0},
        {"0.000001e-400", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextValue::doubleValue(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TextValueTest, SinglePrecisionReadsRoundToFloat)
{
    EXPECT_EQ(TextValue::floatValue("200000.01"), 200000.01f);
    EXPECT_EQ(TextValue::floatValue("0.1"), 0.1f);
    // 1e39 lies above the largest float, about 3.4e38, and 1e-50 in the next check lies below the
    // smallest one.
    EXPECT_EQ(TextValue::floatValue("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(TextValue::floatValue("1e-50"), 0.0f);
    EXPECT_EQ(TextValue::floatValue(" -12.5 "), -12.5f);
}

TEST(TextValueTest, TruthValueLooksAtTheFirstCharacterAfterSignAndZeros)
{
    // Blanks, one sign and then zeros are skipped, and the next character decides: a digit from 1
    // to 9, or Y or T in either case, means true. "  +007" comes to the 7 and is true, "0.5" comes
    // to the point and is false, and "+-1" has a second sign and is false.
    const struct {
        std::string text;
        bool expected;
    } cases[] = {
        {"1", true},       {"YES", true},   {"yes", true},  {"Y", true},     {"true", true},
        {"T", true},       {"  +007", true}, {"-3", true},   {"9abc", true},  {"00010", true},
        {"0", false},      {"", false},     {"NO", false},  {"no", false},   {"false", false},
        {"FALSE", false},  {"0.5", false},  {"000", false}, {"  ", false},   {"x1", false},
        {"+-1", false},    {" \tY", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextValue::boolValue(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TextValueTest, LeadingDecimalIsTheNumberPartOfTheText)
{
    // The result is a piece of the text itself, so the sign and the trailing zero stay. No
    // exponent is taken, and without a digit, as in "+.", the result is empty.
    EXPECT_EQ(TextValue::leadingDecimal(" -12.50元"), "-12.50");
    EXPECT_EQ(TextValue::leadingDecimal("1e5"), "1");
    EXPECT_EQ(TextValue::leadingDecimal(".5"), ".5");
    EXPECT_EQ(TextValue::leadingDecimal("5."), "5.");
    EXPECT_EQ(TextValue::leadingDecimal("+."), "");
    EXPECT_EQ(TextValue::leadingDecimal("元5"), "");
}

TEST(TextValueTest, DecimalTextIsTheShortestPlainTextThatReadsBackExactly)
{
    // No exponent is ever written, so 1e-7 comes out as "0.0000001". Negative zero loses its sign,
    // and NaN and infinity, which have no decimal text, become "0".
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"}, {-0.0, "0"}, {31.2, "31.2"}, {121.406598, "121.406598"}, {-0.0001, "-0.0001"},
        {1e-7, "0.0000001"}, {0.1 + 0.2, "0.30000000000000004"}, {180, "180"},
        {std::numeric_limits<double>::quiet_NaN(), "0"}, {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextValue::decimalText(c.value), c.text) << c.value;
    // Very small and very large values must survive the way to text and back without losing a bit,
    // hence the exact comparison.
    for (const double value : {31.171442, 121.4737, 1e-300, 1e300})
        EXPECT_EQ(TextValue::doubleValue(TextValue::decimalText(value)), value);
}

} // namespace
