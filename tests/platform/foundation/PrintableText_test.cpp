/*
 * Two functions are checked with tables and single cases: ns::printable, which makes a text fit
 * for one log line by escaping and cutting, and ns::isUtf8, which judges the encoding.
 */
#include "foundation/PrintableText.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintableTextTest, EscapesControlsAndBrokenBytesAndCutsLongTexts)
{
    const struct {
        std::string text;
        std::size_t max;
        std::string shown;
    } cases[] = {
        {"约TA 你好", 200, "约TA 你好"},
        {"a\nb\r\n\tc", 200, "a\\nb\\r\\n\\tc"},
        {"\x1b[2J\x07\x7f", 200, "\\x1b[2J\\x07\\x7f"},
        {"\xc2\x9b" "31m", 200, "\\u009b31m"},
        {std::string("a\0b", 3), 200, "a\\x00b"},
        {"\xff\xfe ok \xe4\xbd", 200, "\\xff\\xfe ok \\xe4\\xbd"},
        {"abcdef", 3, "abc… (6 characters)"},
        {"你好世界", 2, "你好… (4 characters)"},
        {"abc", 3, "abc"},
        {std::string(1'048'576, 'x'), 200, std::string(200, 'x') + "… (1048576 characters)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ns::printable(c.text, c.max), c.shown) << c.shown;
}

TEST(PrintableTextTest, TellsWellFormedUtf8)
{
    EXPECT_TRUE(ns::isUtf8(""));
    EXPECT_TRUE(ns::isUtf8("约TA \x01"));
    EXPECT_FALSE(ns::isUtf8("\xff"));
    EXPECT_FALSE(ns::isUtf8("\xe4\xbd"));
    EXPECT_FALSE(ns::isUtf8("\xed\xa0\x80"));  // a lone surrogate
}

} // namespace
