/*
 * Checks decimal amounts from parsing through arithmetic to rendering. The inputs are texts that
 * go through Money::fromText, may be added, subtracted or multiplied, and are mostly compared as
 * rendered digits, so a rounding slip at any stage shows in the expected string. The cases share
 * no state and can run in any order.
 */
#include "Money.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvr::Money;

TEST(MoneyTest, TextsReadAsTheirLeadingDecimalNumber)
{
    // Parsing stops at the first character that cannot continue a plain decimal number: "12.5元"
    // gives 12.50, and "1e5" gives 1.00 because exponents are not read. A text without a leading
    // number counts as zero.
    const struct {
        const char* text;
        const char* twoDecimals;
    } cases[] = {
        {"200000.01", "200000.01"}, {"12.5元", "12.50"}, {" -3", "-3.00"}, {".5", "0.50"},   {"5.", "5.00"},
        {"+7", "7.00"},             {"", "0.00"},       {"abc", "0.00"},  {"1e5", "1.00"},  {"0.001", "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::fromText(c.text).fixedText(2), c.twoDecimals) << c.text;
    EXPECT_EQ(Money::fromText(std::optional<std::string>()), Money());
}

TEST(MoneyTest, SumsAndProductsAreExact)
{
    // Twenty decimals expose binary floating point, where 0.1 + 0.2 is 0.30000000000000004.
    EXPECT_EQ((Money::fromText("0.1") + Money::fromText("0.2")).fixedText(20), "0.30000000000000000000");
    EXPECT_EQ((Money::fromText("100") - Money::fromText("99.99")).shortText(), "0.01");
    EXPECT_EQ((Money::fromText("33.33") * Money::fromText("1.5")).fixedText(3), "49.995");
    EXPECT_EQ((Money::fromText("30") * Money::fromText("2") - Money::fromText("60")), Money());
    EXPECT_LT(Money::fromText("49"), Money::fromText("49.5"));
    EXPECT_GT(Money::fromText("0.01"), -Money::fromText("5"));
}

TEST(MoneyTest, FixedTextsRoundHalvesAwayFromZeroOrToEven)
{
    const struct {
        const char* text;
        int decimals;
        const char* awayFromZero;
        const char* toEven;
    } cases[] = {
        {"0.005", 2, "0.01", "0.00"},    {"0.015", 2, "0.02", "0.02"},   {"49.995", 2, "50.00", "50.00"},
        {"0.05", 1, "0.1", "0.0"},       {"0.15", 1, "0.2", "0.2"},      {"12.5", 0, "13", "12"},
        {"13.5", 0, "14", "14"},         {"-0.005", 2, "-0.01", "0.00"}, {"-0.001", 2, "0.00", "0.00"},
        {"80", 2, "80.00", "80.00"},     {"0.994", 1, "1.0", "1.0"},     {"200000.01", 2, "200000.01", "200000.01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Money::fromText(c.text).fixedText(c.decimals), c.awayFromZero) << c.text;
        EXPECT_EQ(Money::fromText(c.text).fixedTextHalfEven(c.decimals), c.toEven) << c.text;
    }
    // The exact product 49.995 is a tie and rounds up; a value slightly below it would print
    // 49.99.
    EXPECT_EQ((Money::fromText("33.33") * Money::fromText("1.5")).fixedText(2), "50.00");
    EXPECT_EQ((Money::fromText("12.5") * Money::fromText("3")).fixedText(2), "37.50");
}

TEST(MoneyTest, ShortTextKeepsSevenSignificantDigitsWithoutTrailingZeros)
{
    // Rounding is to seven significant digits, never to an exponent form: 200000.01 has eight and
    // becomes 200000, and 12345678 becomes 12345680. Zeros before the first nonzero digit do not
    // count towards the seven.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"30", "30"},           {"25.50", "25.5"},      {"0.01", "0.01"},       {"0", "0"},
        {"200000.01", "200000"}, {"1234567.5", "1234568"}, {"12345678", "12345680"}, {"0.000012345678", "0.00001234568"},
        {"-7.50", "-7.5"},      {"9999999.5", "10000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::fromText(c.text).shortText(), c.expected) << c.text;
    EXPECT_EQ((Money::fromText("12.5") * Money::fromText("3")).shortText(), "37.5");
    EXPECT_EQ((Money::fromText("10") + Money::fromText("5")).shortText(), "15");
}

TEST(MoneyTest, CouponMinimumComparesWholeNumberParts)
{
    const auto reaches = [](const char* amount, const char* minimum) {
        return Money::reachesCouponMinimum(Money::fromText(amount), Money::fromText(minimum));
    };
    // Fractions are dropped on both sides before comparing, so 49 reaches 49.5 as 49 >= 49, but
    // 37.5 misses 38 as 37 < 38.
    EXPECT_TRUE(reaches("49", "49.5"));
    EXPECT_TRUE(reaches("37.5", "37"));
    EXPECT_FALSE(reaches("37.5", "38"));
    EXPECT_TRUE(reaches("0", "0"));
    EXPECT_TRUE(reaches("0.5", ""));
    EXPECT_FALSE(reaches("", "1"));
    // The whole part is cut towards zero, not floored to -1.
    EXPECT_EQ(Money::fromText("-0.5").wholePart(), 0);
    // Too large an amount saturates instead of wrapping round.
    EXPECT_EQ(Money::fromText("99999999999999999999999").wholePart(), INT64_MAX);
}

} // namespace
