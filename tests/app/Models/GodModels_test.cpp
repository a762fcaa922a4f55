#include "Models/AptitudeContainer.h"
#include "Models/Banner.h"
#include "Models/CategoryGod.h"
#include "Models/CategoryModels.h"
#include "Models/GodModels.h"
#include "Models/GodProfile.h"
#include "Models/HomePageCategory.h"
#include "Models/HomePageGod.h"
#include "Models/HomePageKvrEvent.h"
#include "Models/KvrModelMapper.h"
#include "Models/UnsubscribedCityCategory.h"

#include "devserver/Fixtures.h"
#include "devserver/World.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Properties.h"

#include "support/PlatformTest.h"

#include <gmock/gmock.h>

namespace {

using kvr::KvrModelMapper;
using nlohmann::json;
using testing::ElementsAre;

// One top category with one sub-category, used both for mapping and for archiving. The default
// flags are numbers on purpose while other values are texts, so the mapping has to turn 1 into
// "1".
constexpr const char* kCityCategoryList = R"({
    "city_cat_list": [{
        "cat_icon": "https://img.example/cat/10.png", "cat_name": "游戏", "cat_logo": "https://img.example/cat/10l.png",
        "cat_parent_id": "10",
        "sub_cat_list": [{
            "cat_icon": "https://img.example/cat/101.png", "cat_id": "101", "cat_logo": "https://img.example/cat/101l.png",
            "cat_name": "王者荣耀", "cat_property_name": "段位", "cat_property_values": "青铜,白银,黄金",
            "cat_type": "1", "id": "5001", "is_online": "1", "unit": "局", "poi_keyword": "", "is_free": "0",
            "price_list": [{"price": "30", "price_hint": "普通"}], "poi_type_code": "", "is_subed": "1",
            "parent_cat_id": "10", "is_default_selected": 1, "yue_cat_logo_normal": "https://img.example/y/n.png",
            "yue_cat_logo_selected": "https://img.example/y/s.png", "cat_default_img": "https://img.example/d.png",
            "search_level": [{"is_default": 1, "key": "3", "value": "黄金"}]
        }]
    }]
})";

TEST(CategoryModelsTest, CityCategoryListMapsTheWholeTree)
{
    const auto result = json::parse(kCityCategoryList);
    const auto categories = KvrModelMapper::modelsFromJson<kvr::CityCategory>(result["city_cat_list"]);
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0]->cat_parent_id, "10");
    ASSERT_EQ(categories[0]->sub_cat_list.size(), 1u);
    const kvr::SubCityCategory& sub = *categories[0]->sub_cat_list[0];
    EXPECT_EQ(sub.cat_id, "101");
    // The sub-category names its parent by the same id that the group carries, which is what ties
    // the two levels together.
    EXPECT_EQ(sub.parent_cat_id, categories[0]->cat_parent_id);
    EXPECT_EQ(sub.is_default_selected, "1");
    // An empty text must stay a present, empty value.
    EXPECT_EQ(sub.poi_keyword, "");
    ASSERT_EQ(sub.search_level.size(), 1u);
    EXPECT_EQ(sub.search_level[0]->is_default, "1");
    EXPECT_EQ(sub.search_level[0]->value, "黄金");
    ASSERT_EQ(sub.price_list.size(), 1u);
    EXPECT_EQ(sub.price_list[0]->price, "30");
}

TEST(CategoryModelsTest, CityEntriesTellDistrictsAndCitiesWithoutGods)
{
    // A city is a district when its parent id is other than 0, sent as text or as a number; an
    // absent parent means it is none. An absent god count is taken as having gods, and just an
    // explicit "0" denies it.
    const struct {
        const char* json;
        bool district;
        bool hasGods;
    } cases[] = {
        {R"({"name": "上海", "parent_id": "0", "god_count": "120"})", false, true},
        {R"({"name": "浦东新区", "parent_id": "2", "god_count": 15})", true, true},
        {R"({"name": "拉萨", "parent_id": 0, "god_count": "0"})", false, false},
        {R"({"name": "未知"})", false, true},
    };
    for (const auto& c : cases) {
        const auto city = KvrModelMapper::modelFromJson<kvr::City>(json::parse(c.json));
        EXPECT_EQ(city->isDistrict(), c.district) << c.json;
        EXPECT_EQ(city->hasGods(), c.hasGods) << c.json;
    }
}

TEST(CategoryModelsTest, UnsubscribedGroupMatchesSubCategoriesByCategoryId)
{
    kvr::CityCategory top;
    top.cat_name = "游戏";
    top.cat_parent_id = "10";
    // The group takes its name and id from the top category, the id from `cat_parent_id`. Its own
    // list starts out empty.
    kvr::UnsubscribedCityCategory group(top);
    EXPECT_EQ(group.cityCategoryName, "游戏");
    EXPECT_EQ(group.cityCategoryId, "10");

    auto first = std::make_shared<kvr::SubCityCategory>();
    first->cat_id = "101";
    // A second object with the same `cat_id`, so the test can tell a comparison by id from one by
    // pointer.
    auto sameId = std::make_shared<kvr::SubCityCategory>(*first);
    auto second = std::make_shared<kvr::SubCityCategory>();
    second->cat_id = "102";
    group.addSubCityCategory(first);
    group.addSubCityCategory(sameId);
    group.addSubCityCategory(second);
    // Three were added but two remain, because the second "101" is a duplicate by id.
    ASSERT_EQ(group.subCiyCategoryList.size(), 2u);

    // A copy (as restored from an archive) removes the entry of its category id.
    group.removeSubCityCategory(*sameId);
    ASSERT_EQ(group.subCiyCategoryList.size(), 1u);
    EXPECT_EQ(group.subCiyCategoryList[0]->cat_id, "102");
    // Category 101 is already gone, so removing it again changes nothing and 102 stays.
    group.removeSubCityCategory(*first);
    EXPECT_EQ(group.subCiyCategoryList.size(), 1u);
}

TEST(GodModelsTest, GodCategoryOrderSwitchAndPriceChoices)
{
    const auto category = KvrModelMapper::modelFromJson<kvr::GodCategory>(
        json::parse(R"({"cat_id": "101", "price_interval": [150, "80", "100", null, {"x": 1}]})"));
    // The list is held exactly as received, with its mixed types and order. Sorting works on a
    // separate result.
    EXPECT_EQ(category->price_interval, json::parse(R"([150, "80", "100", null, {"x": 1}])"));
    // The order is by number: as texts, "80" would come after "100" and "150". The number 150 is
    // turned into text, while the null and the object are left out.
    EXPECT_THAT(category->sortedPriceInterval(), ElementsAre("80", "100", "150"));

    const struct {
        std::optional<std::string> open_jiedan;
        bool taking;
    } cases[] = {{"1", true}, {"2", false}, {"0", false}, {"", false}, {std::nullopt, false}};
    for (const auto& c : cases) {
        // The same model is reused with a new switch value, so the answer has to be worked out at
        // the time of the call. Just "1" means taking orders; an unset or empty value does not.
        category->open_jiedan = c.open_jiedan;
        EXPECT_EQ(category->isTakingOrders(), c.taking) << c.open_jiedan.value_or("<unset>");
    }
}

TEST(GodModelsTest, IncomeBalanceIsExactWithTwoDecimals)
{
    // The balance is total less finished income, with an absent amount counted as 0: 1200.5 -
    // 200.25 = 1000.25. A half cent goes up, so 10.005 reads "10.01". The large amount guards
    // against single precision, whose steps of 1/64 at that size would show 200000.02.
    const struct {
        const char* json;
        const char* balance;
    } cases[] = {
        {R"({"total_income": 1200.5, "finished_income": "200.25"})", "1000.25"},
        {R"({"total_income": "0.3", "finished_income": "0.1"})", "0.20"},
        {R"({"total_income": "200000.01", "finished_income": "0"})", "200000.01"},
        {R"({"total_income": "10.005"})", "10.01"},
        {R"({})", "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KvrModelMapper::modelFromJson<kvr::GodInfo>(json::parse(c.json))->incomeBalanceText(), c.balance) << c.json;
}

TEST(GodModelsTest, GodRowsKeepHiddenValuesAsEmptyTextAndListsAsReceived)
{
    const auto gods = KvrModelMapper::modelsFromJson<kvr::God>(json::parse(R"([
        {"token": "t1", "distance": "", "time_hint": "", "times": "3分钟前", "god_icons": ["https://img.example/i.png"],
         "cat_list": [{"cat_id": "101"}], "command_list": [1, "a"], "geohash": "wtw3sjq"},
        "not a god",
        {"token": "t2", "distance": 1530, "comment_rate": 4.5, "god_icons": "wrong shape"}
    ])"));
    // Three entries were sent, but the plain text in the middle is no object and is skipped
    // without leaving a gap, so t2 is at index 1.
    ASSERT_EQ(gods.size(), 2u);
    // Empty distance and hint must not turn into absent values, because a search row shows an
    // empty hint as hidden and reads an absent one differently from an empty one for `times`.
    EXPECT_EQ(gods[0]->distance, "");
    EXPECT_EQ(gods[0]->time_hint, "");
    EXPECT_EQ(gods[0]->times, "3分钟前");
    EXPECT_THAT(gods[0]->god_icons, ElementsAre("https://img.example/i.png"));
    // The category list is not mapped to models here but stays the JSON that was received.
    EXPECT_EQ(gods[0]->cat_list, json::parse(R"([{"cat_id": "101"}])"));
    EXPECT_EQ(gods[1]->distance, "1530");
    EXPECT_EQ(gods[1]->comment_rate, "4.5");
    // A text where a list is expected gives an empty list, and the rest of the god is still
    // mapped.
    EXPECT_TRUE(gods[1]->god_icons.empty());
}

TEST(GodModelsTest, RatingReadsTheAppearanceScoreFromItsOwnKeyAndKeepsHiddenRaters)
{
    const auto rating = KvrModelMapper::modelFromJson<kvr::GodCategoryEvaluation>(json::parse(
        R"({"is_hidden": "1", "nickname": "小鱼", "avatar": "https://img.example/a.png", "score_xingxiang": "5",
            "score_jishu": 4, "create_time": "2023-12-31 23:59:59"})"));
    // Keys are matched letter by letter: a score sent as `score_xingxiang` does not fill
    // `score_xinxiang`, which stays without a value.
    EXPECT_FALSE(rating->score_xinxiang.has_value());
    EXPECT_EQ(rating->score_jishu, "4");
    // The mapping leaves name and picture in place although `is_hidden` is "1", so whoever
    // displays a rating has to look at the flag.
    EXPECT_EQ(rating->nickname, "小鱼");
    EXPECT_EQ(rating->avatar, "https://img.example/a.png");
}

class GodArchiveTest : public kvr::test::PlatformTest {
protected:
    /// Maps `text` to a T, archives it, restores it, and returns the archive entries of both.
    template <class T>
    std::pair<json, json> roundTrip(const char* text)
    {
        const auto model = KvrModelMapper::modelFromJson<T>(json::parse(text));
        // The trips share one file, so a call has to write and read it before the next one starts.
        const auto path = ns::DataRoot::documents() / ".roundTrip";
        // These checks are EXPECT because the function returns a value, and a fatal ASSERT may be
        // used just in functions that return void.
        EXPECT_TRUE(ns::KeyedArchiver::archiveRootObject(model, path));
        const auto restored = ns::KeyedArchiver::unarchiveObjectWithFile<std::shared_ptr<T>>(path);
        EXPECT_TRUE(restored && *restored);
        // Encoding both sides lets one comparison cover the archived properties without naming
        // them. A value that cannot be encoded becomes JSON null.
        const auto encode = [](const std::shared_ptr<T>& value) {
            return ns::ArchiveCoding<std::shared_ptr<T>>::encode(value).value_or(nullptr);
        };
        // If nothing was read back, a null stands in for the second half, so the caller sees a
        // difference and no empty result is dereferenced.
        return {encode(model), restored ? encode(*restored) : json()};
    }
};

TEST_F(GodArchiveTest, ArchivedModelsRestoreEveryValue)
{
    // Takes the single group out of its list and turns it back into text, since the round trip
    // starts from text. The string has to live until the call below has used its characters.
    const auto cityCategory = json::parse(kCityCategoryList)["city_cat_list"][0].dump();
    const std::pair<json, json> trips[] = {
        roundTrip<kvr::CityCategory>(cityCategory.c_str()),
        roundTrip<kvr::City>(R"({"hot": "1", "id": "2", "name": "上海", "parent_id": "0", "default_lat": "31.23",
            "default_lng": "121.47", "god_count": "120"})"),
        roundTrip<kvr::GodInfo>(R"({"god_id": "77", "city_name": "上海", "total_income": 88.5, "is_silence": "1",
            "is_chat": "0", "is_sheild": "1", "bank_card_no": "6222020000000000"})"),
        roundTrip<kvr::GodCategory>(R"({"cat_id": "101", "img_urls": ["https://img.example/1.jpg"],
            "price_interval": [150, "80"], "open_jiedan": "2", "open_qiangdan": "1"})"),
        roundTrip<kvr::God>(R"({"token": "t", "god_icons": ["i"], "cat_list": [{"cat_id": "1"}], "times": "1"})"),
        roundTrip<kvr::CategoryGod>(R"({"token": "t", "command_list": ["c"], "zhineng_score": "9.5"})"),
        roundTrip<kvr::GodProfile>(R"({"god_id": "77", "is_loved": "1", "cat_list": [{"cat_id": "101", "price": "30"}]})"),
        roundTrip<kvr::AptitudeContainer>(R"({"cat_name": "游戏", "cert_list": [{"id": "9", "level_options": ["1", "2"]}]})"),
    };
    for (const auto& [archived, restored] : trips) {
        // Two failed encodings would both be null and therefore equal. As null counts as empty,
        // this check catches that case.
        EXPECT_FALSE(archived.empty());
        EXPECT_EQ(restored, archived);
    }
}

/// The "result" of the stand-in server's reply to `method` (its first case's, for a fixture of cases).
json fixtureResult(const std::string& method)
{
    const auto text = ns::Files::read(devserver::defaultFixturesFolder() / (method + ".json"));
    // A missing file gives null. The checks below demand a filled array, so it shows up as a
    // failed test.
    if (!text)
        return json();
    const auto fixture = json::parse(*text);
    // Both branches end in a temporary value, and binding it to this reference keeps it alive
    // until the function returns.
    const auto& reply = fixture.is_array() && !fixture.empty() ? fixture.front().value("reply", json::object()) : fixture;
    return reply.value("result", json());
}

/// Checks that every element of `objects` fills exactly the properties of T: a fixture key that no
/// property reads, or a property that the fixture leaves without a value, fails.
template <class T>
void expectFixtureFillsEveryProperty(const json& objects, const char* where)
{
    // An empty list would pass the loop without checking anything, so it fails here. The ASSERT
    // leaves just this helper, and the calling test goes on with its next list.
    ASSERT_TRUE(objects.is_array() && !objects.empty()) << where;
    for (const auto& object : objects) {
        const auto model = KvrModelMapper::modelFromJson<T>(object);
        // Properties without a value do not show up in the archive, so its keys are the names that
        // the object really filled.
        const auto archived = ns::ArchiveCoding<std::shared_ptr<T>>::encode(model).value_or(json());
        std::vector<std::string> sent, read;
        for (const auto& [key, value] : object.items())
            sent.push_back(key);
        for (const auto& [key, value] : archived.items())
            read.push_back(key);
        // The names are compared as sets without order, which reports a key nobody reads as well
        // as a property nobody sent.
        EXPECT_THAT(read, testing::UnorderedElementsAreArray(sent)) << where;
    }
}

/// Checks that every element of `objects`, a list the world draws from its rows, gives every
/// property of T a value (it may carry keys T does not read).
template <class T>
void expectReplyFillsEveryProperty(const json& objects, const char* where)
{
    ASSERT_TRUE(objects.is_array() && !objects.empty()) << where;
    const T blank{};
    std::vector<std::string> properties;
    // A blank model supplies the full list of property names, so a property added to T later is
    // demanded without a change here.
    ns::forEachProperty(blank, [&](std::string_view name, const auto&) { properties.emplace_back(name); });
    for (const auto& object : objects) {
        const auto archived = ns::ArchiveCoding<std::shared_ptr<T>>::encode(KvrModelMapper::modelFromJson<T>(object)).value_or(json());
        std::vector<std::string> filled;
        for (const auto& [key, value] : archived.items())
            filled.push_back(key);
        // Keys that T does not read never reach the archive, so they cause no failure here. The
        // object is printed because one bad row among many is otherwise hard to find.
        EXPECT_THAT(filled, testing::UnorderedElementsAreArray(properties)) << where << " " << object.dump();
    }
}

TEST(GodFixturesTest, StandInRepliesFillEveryPropertyOfTheirModels)
{
    // The categories and the cities are the world's rows, as the stand-in answers 小柯.
    devserver::World world(devserver::defaultFixturesFolder());
    // This request is shared by the category tree and the city list. The other calls carry the
    // same token, so the replies belong to one account.
    const json asTheSeedAccount{{"token", "9f86d081884c7d659a2feaa0c55ad015"}};
    const auto tree = world.answer("GetCityCategoryList", asTheSeedAccount)["result"]["city_cat_list"];
    expectFixtureFillsEveryProperty<kvr::CityCategory>(tree, "city_cat_list");
    // The check of the groups sees just their own keys, so the nested lists need their own pass.
    // It also demands at least one level and one price for a sub-category, because an empty list
    // fails.
    for (const auto& top : tree) {
        expectFixtureFillsEveryProperty<kvr::SubCityCategory>(top["sub_cat_list"], "sub_cat_list");
        for (const auto& sub : top["sub_cat_list"]) {
            expectFixtureFillsEveryProperty<kvr::Level>(sub["search_level"], "search_level");
            expectFixtureFillsEveryProperty<kvr::Price>(sub["price_list"], "price_list");
        }
    }
    // One reply feeds two checks, the categories here and the event tiles at the end.
    const auto home = world.answer("GetCategoryList", {{"token", "9f86d081884c7d659a2feaa0c55ad015"}, {"city_name", "上海"}})["result"];
    expectFixtureFillsEveryProperty<kvr::HomePageCategory>(home["city_cat"], "city_cat");
    expectFixtureFillsEveryProperty<kvr::City>(world.answer("GetCityListFor306", asTheSeedAccount)["result"], "GetCityListFor306");
    // The banners are read straight from the fixture file and not from the world's answer.
    expectFixtureFillsEveryProperty<kvr::Banner>(fixtureResult("GetRollBanners")["banner_models"], "banner_models");
    // The home tab's gods (with the service's recommendations), the map's gods, the god search, a
    // god's own category rows and his ratings are the world's too.
    const json firstPage{{"token", "9f86d081884c7d659a2feaa0c55ad015"}, {"gender", ""}, {"pageno", "0"}};
    // The two first-page lists get the looser check, since their rows may carry keys that the
    // models do not read. The exact check would fail on such a key.
    expectReplyFillsEveryProperty<kvr::HomePageGod>(world.answer("GetTop100GodList", firstPage)["result"], "GetTop100GodList");
    expectReplyFillsEveryProperty<kvr::CategoryGod>(world.answer("GetCategoryGodList", firstPage)["result"], "GetCategoryGodList");
    const auto mapGods = world.answer("GetMapGodList", {{"token", "9f86d081884c7d659a2feaa0c55ad015"}});
    expectFixtureFillsEveryProperty<kvr::God>(mapGods["result"], "GetMapGodList");
    const auto found = world.answer("SearchGods", {{"token", "9f86d081884c7d659a2feaa0c55ad015"}, {"pageno", "0"}});
    expectFixtureFillsEveryProperty<kvr::God>(found["result"], "SearchGods");
    // Ratings belong to one god in one category, so the request names both and asks for the first
    // page of ten. That pair must have at least one rating in the world, as an empty result fails.
    const auto rates = world.answer("GetPlayOrderRateList", {{"token", "9f86d081884c7d659a2feaa0c55ad015"}, {"god_id", "501"},
                                                             {"cat_id", "101"}, {"pageno", "0"}, {"pagesize", "10"}});
    expectFixtureFillsEveryProperty<kvr::GodCategoryEvaluation>(rates["result"], "rates");
    const auto own = world.answer("GetGodPlayCatStatus", {{"token", "9f86d081884c7d659a2feaa0c55ad015"}});
    expectFixtureFillsEveryProperty<kvr::GodCategory>(own["result"]["cat_list"], "cat_list");
    // The home tab's event tiles are the world's running events.
    expectFixtureFillsEveryProperty<kvr::HomePageKvrEvent>(home["city_activity"], "city_activity");
}

} // namespace
