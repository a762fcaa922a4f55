// The index of name lists: the letters, then the catch-all, and where texts sort among them.
#include "ui/IndexedCollation.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(IndexedCollationTest, TitlesAreTheLettersThenTheCatchAll)
{
    const auto& collation = IndexedCollation::currentCollation();
    const auto& titles = collation.sectionTitles();
    ASSERT_EQ(titles.size(), 27u);
    EXPECT_EQ(titles.front(), "A");
    EXPECT_EQ(titles[25], "Z");
    EXPECT_EQ(titles.back(), "#");
    EXPECT_EQ(collation.lastSection(), 26);
}

TEST(IndexedCollationTest, TextsSortUnderTheirLetterOrTheCatchAll)
{
    const auto& collation = IndexedCollation::currentCollation();
    const std::pair<const char*, long> cases[] = {{"A", 0}, {"a", 0}, {"Á", 0}, {"M", 12}, {"Z", 25},
                                                  {"7", 26}, {"#", 26}, {"★", 26}, {"", 26}, {"\xff", 26}};
    for (const auto& [text, section] : cases)
        EXPECT_EQ(collation.sectionForString(text), section) << text;
}

} // namespace
} // namespace ui
