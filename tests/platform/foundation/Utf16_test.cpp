/*
 * UTF-8 text is measured and cut in UTF-16 units, where a character beyond U+FFFF counts as two.
 * The tests cover the length, the decoding of one character, and ranges whose ends may fall inside
 * a character.
 */
#include "foundation/Utf16.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16Test, LengthCountsUtf16Units)
{
    // "a😀b中" has 1 + 2 + 1 + 1 = 5 units. A stray byte counts as one unit, and so does a character
    // cut short.
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0}, {"abc", 3}, {"中文", 2}, {"😀", 2}, {"a😀b中", 5}, {"\xff" "a", 2}, {"\xe4\xb8", 1}};
    for (const auto& [text, units] : cases)
        EXPECT_EQ(ns::utf16::length(text), units) << text;
}

TEST(Utf16Test, ACharacterTakesItsOwnBytesAndABrokenOneNoMore)
{
    // Broken input gives U+FFFD and uses up just the broken bytes, so the "(" after the lone lead
    // byte is still read as itself.
    const struct {
        std::string text;
        char32_t value;
        std::size_t bytes;
    } cases[] = {
        {"a", U'a', 1}, {"é", 0xE9, 2}, {"中x", 0x4E2D, 3}, {"😀", 0x1F600, 4},
        {"\xC3(b", 0xFFFD, 1},      // a lead byte without its continuation
        {"\x80" "b", 0xFFFD, 1},    // a continuation byte alone
        {"\xE4\xB8", 0xFFFD, 2},   // a character cut at the text's end
    };
    for (const auto& c : cases) {
        const auto found = ns::utf16::codePointAt(c.text, 0);
        EXPECT_EQ(found.value, c.value) << c.text;
        EXPECT_EQ(found.bytes, c.bytes) << c.text;
    }
}

TEST(Utf16Test, RangesNeverCutACharacterInHalf)
{
    struct Case {
        std::size_t location;
        std::size_t count;
        const char* expected;
    };
    // "a😀b你好": a = unit 0, 😀 = units 1-2, b = 3, 你 = 4, 好 = 5.
    const std::string text = "a😀b你好";
    // A half character at either end is left out: {0, 2} ends inside 😀 and gives "a", and {2, 2}
    // starts inside it and gives "b". A start at or past the end gives nothing, and a count of
    // npos must not overflow when added to the location.
    const Case cases[] = {
        {0, 1, "a"}, {0, 2, "a"}, {0, 3, "a😀"}, {2, 2, "b"}, {1, 2, "😀"},
        {4, 10, "你好"}, {6, 1, ""}, {99, 1, ""}, {0, std::string::npos, "a😀b你好"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ns::utf16::substring(text, c.location, c.count), c.expected) << c.location << "+" << c.count;
    // The third unit is the first half of 😀, so a prefix of 3 stops before it and one of 4 takes
    // it whole.
    EXPECT_EQ(ns::utf16::prefix("你好😀世界", 3), "你好");
    EXPECT_EQ(ns::utf16::prefix("你好😀世界", 4), "你好😀");
}

} // namespace
