/*
 * Checks helpers that compare, search, cut and rebuild UTF-8 strings while counting positions in
 * UTF-16 units. Positions outside the text and empty search texts are ordinary input with a
 * defined result, not errors.
 */
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvr::wrapper {
namespace {

TEST(WrapperTest, ComparesTexts) {
    EXPECT_EQ(compareTo("abc", "abd"), std::strong_ordering::less);
    EXPECT_EQ(compareTo("b", "B"), std::strong_ordering::greater);
    EXPECT_EQ(compareToIgnoreCase("ABC", "abc"), std::strong_ordering::equal);
    EXPECT_TRUE(equalsIgnoreCase("Straße", "STRAßE"));
    EXPECT_FALSE(equals("a", "A"));
    EXPECT_TRUE(contains("张三丰", "三"));
    // An empty search text counts as not found, here and as a prefix, unlike in the searches of
    // std::string.
    EXPECT_FALSE(contains("abc", ""));
    EXPECT_TRUE(startsWith("张三", "张"));
    EXPECT_FALSE(startsWith("abc", ""));
    EXPECT_TRUE(endsWith("abc", "bc"));
}

TEST(WrapperTest, FindsUnitsAndTextsByUtf16Position) {
    const std::string text = "a😀bab";  // units: a, two halves, b, a, b
    EXPECT_EQ(charAt(text, 3), u'b');
    // The emoji takes units 1 and 2, so position 1 reads the first half of its surrogate pair
    // alone.
    EXPECT_EQ(charAt(text, 1), char16_t{0xD83D});
    EXPECT_EQ(charAt(text, 6), u'\0');
    EXPECT_EQ(charAt(text, -1), u'\0');

    struct Case { Index found; Index expected; };
    // The position given to a backward text search is an end limit: "ab" fills units 4 and 5 and
    // needs a limit of 6, so 5 misses it. For the same reason the b at unit 5 is passed over with
    // limit 5 and the one at 3 is found.
    const std::vector<Case> cases = {
        {indexOfChar(text, u'b'), 3},
        {indexOfChar(text, u'b', 4), 5},
        {indexOfChar(text, u'b', 6), -1},
        {indexOfChar(text, u'x'), -1},
        {indexOfString(text, "ab"), 4},
        {indexOfString(text, "ab", 5), kNotFound},
        {indexOfString(text, "x"), kNotFound},
        {lastIndexOfChar(text, u'a'), 4},
        {lastIndexOfChar(text, u'a', 3), 0},
        {lastIndexOfChar(text, u'b', 100), 5},
        {lastIndexOfChar(text, u'a', -1), -1},
        {lastIndexOfChar("", u'a'), -1},
        {lastIndexOfString(text, "b"), 5},
        {lastIndexOfString(text, "ab", 5), kNotFound},
        {lastIndexOfString(text, "ab", 6), 4},
        {lastIndexOfString(text, "b", 5), 3},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].found, cases[i].expected) << "case " << i;
    }
}

TEST(WrapperTest, CutsAndRebuildsTexts) {
    // The start is included and the end is not. Positions past either end are clamped, and a
    // reversed range gives an empty text.
    EXPECT_EQ(substringFromIndex("张三abc", 1, 3), "三a");
    EXPECT_EQ(substringFromIndex("abc", 2, 2), "");
    EXPECT_EQ(substringFromIndex("abc", 3, 1), "");
    EXPECT_EQ(substringFromIndex("abc", -5, 50), "abc");
    EXPECT_EQ(toUpperCase("straße"), "STRASSE");
    EXPECT_EQ(toLowerCase("ÀBC"), "àbc");
    EXPECT_EQ(replaceAll("a-b-c", "-", "+"), "a+b+c");
    EXPECT_EQ(replaceAll("abc", "", "+"), "abc");
    // Empty pieces are kept, also at the end, so joining the pieces with the separator gives the
    // text back.
    EXPECT_EQ(split("a,,b,", ","), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(split("", ","), (std::vector<std::string>{""}));
    EXPECT_EQ(split("ab", ""), (std::vector<std::string>{"ab"}));
}

} // namespace
} // namespace kvr::wrapper
