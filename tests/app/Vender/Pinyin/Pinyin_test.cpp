/*
 * Checks the path from Chinese text to sortable Latin text: a table giving one initial per
 * character, a cached conversion of whole strings to initials, full transliteration, and sorting
 * by it. The table is tested with chosen characters and by its overall letter distribution. The
 * cache is shared by the whole process, so its test measures growth instead of assuming an empty
 * start.
 */
#include "Vender/Category/Foundation/NSArray/NSArray+Chinese.h"
#include "Vender/Category/Foundation/NSString/NSString+Chinese.h"
#include "Vender/Category/Foundation/NSString/NSString+Pinyin.h"
#include "Vender/Pinyin/PinyinInitial.h"
#include "Vender/Pinyin/PinyinPorxy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kvr {
namespace {

TEST(PinyinInitialTest, GivesTheFirstLetterOfCommonReadingsAndLowBytesElsewhere) {
    // Characters with several readings, such as 长 or 行, have one fixed initial here whatever the
    // word. Units below the table keep their low byte, so 0x0141 gives 0x41, 'A', and 0x4DFF gives
    // 0xFF. 0x9FA6, one past the table's end, gives zero.
    const std::vector<std::pair<char16_t, char>> cases = {
        {u'一', 'y'}, {u'中', 'z'}, {u'张', 'z'}, {u'王', 'w'}, {u'李', 'l'}, {u'陈', 'c'}, {u'长', 'z'},
        {u'行', 'x'}, {u'乐', 'l'}, {u'重', 'z'}, {u'厦', 's'}, {u'西', 'x'}, {u'安', 'a'},
        {0x9FA6, '\0'}, {u'A', 'A'}, {u'7', '7'}, {u'-', '-'}, {0x0141, 'A'}, {0x4DFF, '\xFF'},
    };
    for (const auto& [unit, letter] : cases) {
        EXPECT_EQ(pinyinInitialOfCharacter(unit), letter) << "U+" << std::hex << int{unit};
    }
}

TEST(PinyinInitialTest, TableHoldsOnlyPinyinInitialsAndAgreesWithLongUsedLetterCounts) {
    // Letter counts of a first-letter table long used for this range. Sources differ on single
    // readings, so the distributions must agree within 3 % of the entries.
    const std::map<char, int> reference = {
        {'y', 1906}, {'z', 1655}, {'j', 1582}, {'l', 1552}, {'c', 1301}, {'x', 1293}, {'s', 1267}, {'h', 1036},
        {'q', 1000}, {'n', 984},  {'d', 954},  {'t', 874},  {'b', 859},  {'g', 804},  {'m', 781},  {'w', 609},
        {'f', 602},  {'p', 589},  {'k', 545},  {'r', 319},  {'a', 194},  {'e', 168},  {'o', 28},
    };
    std::map<char, int> counts;
    for (char16_t unit = 0x4E00; unit <= 0x9FA5; ++unit) {
        ++counts[pinyinInitialOfCharacter(unit)];
    }
    int differing = 0;
    for (const auto& [letter, count] : counts) {
        // Stops before the lookup below, which would throw for a letter that has no reference
        // count.
        ASSERT_TRUE(reference.contains(letter)) << "unexpected entry " << int{letter};
        differing += std::abs(count - reference.at(letter));
    }
    // An entry filed under another letter lowers one count and raises another, so the sum is
    // halved. The limit is 20902 x 3 / 100 = 627 entries; 20902 is the number of units from 0x4E00
    // to 0x9FA5.
    EXPECT_LE(differing / 2, 20902 * 3 / 100);
}

TEST(PinyinPorxyTest, GivesOneLetterPerUnitOfTheText) {
    // The ë is one UTF-16 unit, U+00EB, whose low byte is its own value. It comes back as the same
    // character, although UTF-8 stores it in two bytes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"张三", "zs"}, {"Tom李", "Toml"}, {"", ""}, {"王2号", "w2h"}, {"Zoë", "Zoë"},
    };
    for (const auto& [text, letters] : cases) {
        EXPECT_EQ(PinyinPorxy::py4(text), letters) << text;
    }
}

TEST(PinyinPorxyTest, CachesResultsUpToItsCapacity) {
    // Earlier tests may have filled part of the cache, so only the difference counts.
    const std::size_t before = PinyinPorxy::cachedTextCount();
    EXPECT_EQ(PinyinPorxy::py4("陈长乐"), "czl");
    EXPECT_EQ(PinyinPorxy::cachedTextCount(), before + 1);
    EXPECT_EQ(PinyinPorxy::py4("陈长乐"), "czl");
    EXPECT_EQ(PinyinPorxy::cachedTextCount(), before + 1);

    // Puts in ten texts more than fit. The count must stop at the capacity, and texts looked up
    // afterwards must give the right letters whether they were kept or worked out again.
    for (std::size_t i = 0; i < PinyinPorxy::kCacheCapacity + 10; ++i) {
        PinyinPorxy::py4("李" + std::to_string(i));
    }
    EXPECT_EQ(PinyinPorxy::cachedTextCount(), PinyinPorxy::kCacheCapacity);
    EXPECT_EQ(PinyinPorxy::py4("陈长乐"), "czl");
    EXPECT_EQ(PinyinPorxy::py4("李0"), "l0");
}

TEST(PinyinTextTest, TransliteratesWithoutToneMarks) {
    EXPECT_EQ(chinese::pinyinString("中国"), "zhong guo");
    EXPECT_EQ(chinese::pinyinString("Tom"), "Tom");
    EXPECT_EQ(pinyin::transformToPinyin("西安"), "xi an");
    // This conversion drops the apostrophe and, as the next case shows, the marks on Latin
    // letters.
    EXPECT_EQ(pinyin::transformToPinyin("O'Neil 北京"), "ONeil bei jing");
    EXPECT_EQ(pinyin::transformToPinyin("Ünïcödé"), "Unicode");
}

TEST(SortedWithChineseKeyTest, OrdersByPinyin) {
    const std::vector<std::string> names = {"中", "白", "阿"};
    // The keys are "a", "bai" and "zhong".
    EXPECT_EQ(chinese::sortedWithChineseKey(names), (std::vector<std::string>{"阿", "白", "中"}));
}

TEST(SortedWithChineseKeyTest, OrdersByTheKeyIgnoringCaseAndKeepsTiesInOrder) {
    struct Person {
        std::optional<std::string> nickNameText;
        int id;
    };
    const std::vector<Person> people = {
        {"张三", 1}, {"Bob", 2}, {"阿明", 3}, {std::nullopt, 4}, {"bob", 5}, {"李四", 6},
    };
    std::vector<int> order;
    for (const Person& person : chinese::sortedWithChineseKey(people, &Person::nickNameText)) {
        order.push_back(person.id);
    }
    // The person without a name comes first, then "a ming". "Bob" and "bob" are equal when case is
    // ignored, so 2 stays ahead of 5 as in the input, followed by "li si" and "zhang san".
    EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 5, 6, 1}));
}

} // namespace
} // namespace kvr
