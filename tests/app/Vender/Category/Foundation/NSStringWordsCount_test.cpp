#include "Vender/Category/Foundation/NSString/NSString+WordsCount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvr::wordscount {
namespace {

TEST(WordsCountTest, CountsComposedCharacters) {
    struct Case { std::string text; std::size_t words; std::size_t hans; };
    const std::vector<Case> cases = {
        {"", 0, 0},
        {"a", 1, 1},
        {"ab", 1, 2},
        {"abc", 2, 3},
        {"张", 1, 2},
        {"张a", 2, 3},
        {"😀", 1, 4},            // one code point of two UTF-16 units
        {"e\u0301", 2, 4},       // e and a combining accent: one composed character of two code points
        {"👍🏽", 2, 8},          // emoji with a skin tone: two code points, four units
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wordsCount(c.text), c.words) << c.text;
        EXPECT_EQ(wordsCountForHans(c.text), c.hans) << c.text;
    }
}

} // namespace
} // namespace kvr::wordscount
