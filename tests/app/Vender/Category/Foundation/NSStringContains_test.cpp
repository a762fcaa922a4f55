/*
 * Checks the helpers that search UTF-8 strings for characters or texts and the one that turns
 * backslash escapes into the characters they name.
 */
#include "Vender/Category/Foundation/NSString/NSString+Contains.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvr::contains {
namespace {

// The rule goes by encoded length: U+0800 is the first character of three bytes, U+07FF the last
// of two, and the emoji takes four.
TEST(ContainsTest, FindsThreeByteCharacters) {
    EXPECT_TRUE(isContainChinese("abc张"));
    EXPECT_TRUE(isContainChinese("\u0800"));
    EXPECT_FALSE(isContainChinese("\u07FF"));
    EXPECT_FALSE(isContainChinese("😀"));
    EXPECT_FALSE(isContainChinese(""));
}

TEST(ContainsTest, ReadsUnicodeEscapesAndEscapedLineBreaks) {
    // One malformed escape leaves the whole text as it was, so even the valid line feed escape
    // behind it stays. An escaped carriage return and line feed become a single line feed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\\u5f20\\u4E09", "张三"},
        {"a\\r\\nb", "a\nb"},
        {"\\ud83d\\ude00!", "😀!"},
        {"\\u12", "\\u12"},
        {"\\uzzzz \\n", "\\uzzzz \\n"},
        {"plain", "plain"},
    };
    for (const auto& [text, decoded] : cases) {
        EXPECT_EQ(makeUnicodeToString(text), decoded) << text;
    }
}

TEST(ContainsTest, FindsCharactersOfASetAndTexts) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeSet digits(icu::UnicodeString(u"[:Nd:]"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    EXPECT_TRUE(containsCharacterSet("abc3", digits));
    EXPECT_FALSE(containsCharacterSet("abc", digits));
    EXPECT_TRUE(containsaString("张三丰", "三丰"));
    EXPECT_FALSE(containsaString("张三丰", "李"));
}

} // namespace
} // namespace kvr::contains
