/*
 * Checks how CityHelper derives the index initial of a city name and how it groups a list of
 * cities under those initials. Two helpers convert between plain names and shared City objects, so
 * inputs and expected groups can be written as strings. The single-name lookup and the grouping
 * are tested apart because they differ for some names: 长沙 gives Z by itself but is grouped under
 * C.
 */
#include "ViewControllers/SelectCityViewController/CityHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kvr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::shared_ptr<City>> cities(std::initializer_list<const char*> names)
{
    std::vector<std::shared_ptr<City>> list;
    for (const char* name : names) {
        auto city = std::make_shared<City>();
        city->name = name;
        list.push_back(city);
    }
    return list;
}

// Reduces each group to its names in list order; a city without a name counts as an empty string.
std::map<std::string, std::vector<std::string>> names(const std::map<std::string, CityHelper::Cities>& grouped)
{
    std::map<std::string, std::vector<std::string>> result;
    for (const auto& [letter, list] : grouped)
        for (const auto& city : list)
            result[letter].push_back(city->name.value_or(""));
    return result;
}

TEST(CityHelperTest, InitialsComeFromTheTableOrTheLetterItself)
{
    const CityHelper helper;
    const std::pair<const char*, const char*> cases[] = {
        {"上海", "S"}, {"北京", "B"}, {"长沙", "Z"}, {"厦门", "S"}, {"xian", "X"}, {"Ürümqi", "Ü"},
        {"9号", "9"}, {"", ""}, {"龥", "Y"}, {"龦", "龦"}, // U+9FA5 is looked up, U+9FA6 is not
    };
    for (const auto& [text, initial] : cases)
        EXPECT_EQ(helper.chineseToPinyin(text), initial) << text;
}

// The exceptions match whole names only: 重庆 goes to C but 重庆北 to Z, and 厦门 to X but 厦门北 to S.
// Names whose initial is not a plain letter, here 123, the empty name and Ürümqi, end up in no
// group.
TEST(CityHelperTest, GroupsByLetterWithTheThreeWholeNameExceptionsInInputOrder)
{
    const CityHelper helper;
    const auto grouped = names(helper.filterGodCity(
        cities({"重庆北", "长沙", "重庆", "厦门", "长春", "杭州", "成都", "ulan", "123", "", "Ürümqi", "厦门北", "湖州"})));
    EXPECT_EQ(grouped, (std::map<std::string, std::vector<std::string>>{
                           {"C", {"长沙", "重庆", "成都"}},
                           {"H", {"杭州", "湖州"}},
                           {"S", {"厦门北"}},
                           {"U", {"ulan"}},
                           {"X", {"厦门"}},
                           {"Z", {"重庆北", "长春"}},
                       }));
    EXPECT_THAT(helper.filterGodCity({}), IsEmpty());
    // A null entry is skipped, so it neither crashes nor leaves an empty group.
    EXPECT_THAT(helper.filterGodCity({nullptr}), IsEmpty());
}

} // namespace
} // namespace kvr::test
