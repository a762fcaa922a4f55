/*
 * Feeds small hand-built lists to the city, category, place and tag caches and to the filter
 * settings, then compares what they keep. The builders fill only the fields a test depends on, and
 * the list helpers reduce results to names or ids so that order is checked too. Within a test the
 * steps build on each other: later expectations depend on the updates made before them.
 */
#include "Models/Caches/CityCaches.h"
#include "Models/Caches/CityCategoryCache.h"
#include "Models/Caches/FavoritePlaceCache.h"
#include "Models/Caches/ListCaches.h"
#include "Models/Settings/ListSettings.h"

#include "app/AppTest.h"

#include <string>
#include <vector>

namespace kvr::test {
namespace {

// A parentId of "0" makes a top-level city and any other value a district; hot is "1" for cities
// that belong in the hot list.
std::shared_ptr<City> city(const char* name, const char* parentId, const char* hot = "0")
{
    auto entry = std::make_shared<City>();
    entry->name = name;
    entry->parent_id = parentId;
    entry->hot = hot;
    return entry;
}

// A missing name turns into "?", so it shows up in a failed comparison instead of being dropped.
std::vector<std::string> names(const CityList& list)
{
    std::vector<std::string> result;
    for (const auto& entry : list)
        result.push_back(entry->name.value_or("?"));
    return result;
}

// An isDefault of "1" marks a category that is subscribed to before the user has chosen anything.
std::shared_ptr<SubCityCategory> sub(const char* id, const char* isDefault = "0")
{
    auto category = std::make_shared<SubCityCategory>();
    category->cat_id = id;
    category->is_default_selected = isDefault;
    return category;
}

std::shared_ptr<CityCategory> top(const char* name, std::vector<std::shared_ptr<SubCityCategory>> subs)
{
    auto category = std::make_shared<CityCategory>();
    category->cat_name = name;
    category->sub_cat_list = std::move(subs);
    return category;
}

std::vector<std::string> ids(const SubCityCategoryList& list)
{
    std::vector<std::string> result;
    for (const auto& category : list)
        result.push_back(category->cat_id.value_or("?"));
    return result;
}

using CachesTest = AppTest;

TEST_F(CachesTest, CityListsKeepNamedCitiesAndStoreCitiesLeaveDistrictsOut)
{
    // One entry per case: a hot top-level city, a hot one without a name, a hot district and a
    // top-level city that is not hot.
    const CityList list = {city("上海", "0", "1"), city("", "0", "1"), city("浦东", "1", "1"), city("杭州", "0")};

    GodCityCache gods;
    gods.updateCityList(list);
    EXPECT_EQ(names(gods.cityList), (std::vector<std::string>{"上海", "浦东", "杭州"}));
    EXPECT_EQ(names(gods.hotCityList), (std::vector<std::string>{"上海", "浦东"}));

    auto stores = VURNCityCache::init();
    // The position is set while the list is still empty, so the flag starts false. The list update
    // below must work it out again without another position update.
    stores.updateGPSCity("浦东");
    EXPECT_FALSE(stores.isGpsCityInCityList);
    stores.updateCityList(list);
    EXPECT_EQ(names(stores.cityList), (std::vector<std::string>{"上海", "杭州"}));
    EXPECT_EQ(names(stores.hotCityList), (std::vector<std::string>{"上海"}));
    // The district is missing from cityList yet still counts as known, so a position inside it is
    // accepted.
    EXPECT_TRUE(stores.isCityNameInCityList("浦东"));
    EXPECT_TRUE(stores.isGpsCityInCityList);
    stores.updateGPSCity("北京");
    EXPECT_FALSE(stores.isGpsCityInCityList);
    stores.updateDisplayCityName("");
    // An empty display name falls back to the entry for the whole country.
    EXPECT_EQ(stores.displayCityName, "全国");
}

TEST_F(CachesTest, SubscriptionsStartFromTheDefaultsAndFollowTheCity)
{
    auto cache = CityCategoryCache::init();
    cache.updateCityCategoryList({top("游戏", {sub("1", "1"), sub("2")}), top("运动", {sub("3", "1")})}, "A");
    // With no subscriptions stored yet, the defaults of both groups are taken: 1 and 3, but not 2.
    EXPECT_EQ(ids(cache.currentCitySubscribedSubCtyCategoryList), (std::vector<std::string>{"1", "3"}));
    EXPECT_FALSE(cache.shouldAddDefaultSubCityCategoryList);

    // City A: the user subscribes to 2 and 3.
    cache.updateCurrentCitySubscribedSubCtyCategoryList({sub("2"), sub("3")});
    EXPECT_EQ(ids(cache.allSubscribedSubCtyCategoryList), (std::vector<std::string>{"2", "3"}));

    // City B offers 3 and 4 only; 2 is kept among all subscriptions.
    cache.updateCityCategoryList({top("运动", {sub("4"), sub("3")})}, "B");
    // Of the subscriptions 2 and 3, city B offers only 3. Category 4 is on offer but not
    // subscribed to, so it is the one left in the unsubscribed groups below.
    EXPECT_EQ(ids(cache.currentCitySubscribedSubCtyCategoryList), (std::vector<std::string>{"3"}));
    const auto groups = cache.getUnsubscribedCityCategoryList();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->cityCategoryName, "运动");
    EXPECT_EQ(ids(groups[0]->subCiyCategoryList), (std::vector<std::string>{"4"}));

    // Back in A, its subscriptions come back.
    cache.updateCityCategoryList({top("游戏", {sub("1"), sub("2")}), top("运动", {sub("3")})}, "A");
    // Category 1 is offered again but was not among the user's choices, so it stays out.
    EXPECT_EQ(ids(cache.currentCitySubscribedSubCtyCategoryList), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(ids(cache.getAllSubCityCategoryList()), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(CachesTest, FavouritePlacesKeepOneEntryPerCityAndCategory)
{
    FavoritePOICacheList cache;
    auto place = [](const char* name) {
        auto row = std::make_shared<KVRMapPOIViewModel>();
        row->vurnShopNameText = name;
        return row;
    };
    EXPECT_TRUE(favoritePlaces(cache, "上海", "7").empty());
    storeFavoritePlaces(cache, "上海", "7", {place("A")});
    // Same city and category as the line before, so B and C replace A instead of joining it. The
    // next two rows change one key each and must leave this entry alone.
    storeFavoritePlaces(cache, "上海", "7", {place("B"), place("C")});
    storeFavoritePlaces(cache, "上海", "8", {place("D")});
    storeFavoritePlaces(cache, "杭州", "7", {place("E")});

    // Two cities, not four stores: the categories 7 and 8 share one city entry.
    ASSERT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache[0]->categoryModelArray.size(), 2u);
    const auto places = favoritePlaces(cache, "上海", "7");
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0]->vurnShopNameText, "B");
}

TEST_F(CachesTest, TagListIsOutOfDateAfterSevenDaysEitherWay)
{
    TagListCache cache;
    // A cache that was never filled counts as out of date.
    EXPECT_TRUE(cache.isOutOfDate(ns::Date::now()));
    cache.updateTagList({"桌游"});
    // Stands for the moment of the update; the check at exactly 604800 seconds leaves no slack
    // between the two.
    const auto stored = ns::Date::now();
    EXPECT_FALSE(cache.isOutOfDate(stored.dateByAddingTimeInterval(6 * 86400)));
    // Seven days are 7 * 86400 = 604800 seconds, and the limit itself is still fresh. One second
    // more is too old, also when the clock has gone backwards.
    EXPECT_FALSE(cache.isOutOfDate(stored.dateByAddingTimeInterval(604800)));
    EXPECT_TRUE(cache.isOutOfDate(stored.dateByAddingTimeInterval(604801)));
    EXPECT_TRUE(cache.isOutOfDate(stored.dateByAddingTimeInterval(-604801)));
}

TEST_F(CachesTest, NewlyOnlineCategoriesAreRememberedById)
{
    auto cache = NewlyCategoryOnlineCache::init();
    // Asking is what records the id: the first question about 5 says no, the second yes. The
    // second leaves out the name, so only the id is compared.
    EXPECT_FALSE(cache.isNewlyCategoryOnlineInList({{"id", "5"}, {"name", "x"}}));
    EXPECT_TRUE(cache.isNewlyCategoryOnlineInList({{"id", "5"}}));
    EXPECT_FALSE(cache.isNewlyCategoryOnlineInList({{"id", "6"}}));
}

TEST_F(CachesTest, FilterScreensComputeWhetherAFilterIsInForce)
{
    NearUsersSetting stored;
    stored.contentOffset = {0, 120};
    struct NearCase {
        const char* gender;
        const char* lastOnline;
        bool filtered;
    };
    // No gender and 259200 seconds, which is three days, is the unfiltered state; each further
    // case changes one of the two values.
    for (const auto& c : {NearCase{"", "259200", false}, NearCase{"1", "259200", true}, NearCase{"", "900", true}}) {
        const auto setting = NearUsersSetting::confirmed(c.gender, c.lastOnline, stored);
        EXPECT_EQ(setting.isFiltered, c.filtered) << c.gender << "/" << c.lastOnline;
        // The scroll position is carried over from the stored setting whether or not a filter
        // applies.
        EXPECT_EQ(setting.contentOffset, stored.contentOffset);
    }

    const GroupFilterSetting groups;
    // Index 0 with an empty name means no restriction, as does an empty choice. Any other index
    // turns the filter on, even next to 0.
    EXPECT_FALSE(GroupFilterSetting::confirmed({0}, {""}, groups).isFiltered);
    EXPECT_FALSE(GroupFilterSetting::confirmed({}, {}, groups).isFiltered);
    EXPECT_TRUE(GroupFilterSetting::confirmed({0, 2}, {"", "桌游"}, groups).isFiltered);
    EXPECT_TRUE(GroupFilterSetting::confirmed({3}, {"户外"}, groups).isFiltered);
}

} // namespace
} // namespace kvr::test
