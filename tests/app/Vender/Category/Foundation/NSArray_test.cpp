/*
 * Checks that joinWith puts a separator between the texts of the elements, or of one member of
 * each.
 */
#include "Vender/Category/Foundation/NSArray/NSArray+JoinWithKey.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kvr::joinwithkey {
namespace {

TEST(JoinWithTest, JoinsTextsOfElementsOrOfTheirKey) {
    EXPECT_EQ(joinWith(std::vector<std::string>{}, ","), "");
    EXPECT_EQ(joinWith(std::vector<std::string>{"a"}, ","), "a");
    EXPECT_EQ(joinWith(std::vector<std::string>{"a", "b", "c"}, ", "), "a, b, c");
    // A missing element keeps its place as a single space, so the separator after it stays.
    EXPECT_EQ(joinWith(std::vector<std::optional<std::string>>{std::nullopt, "b"}, "|"), " |b");

    struct Tag {
        std::string name;
    };
    EXPECT_EQ(joinWith(std::vector<Tag>{{"游戏"}, {"唱歌"}}, "、", &Tag::name), "游戏、唱歌");
}

} // namespace
} // namespace kvr::joinwithkey
