/*
 * Checks the category and god requests by building them and reading back their method name and
 * JSON body. The first test compares names and key sets for a table of request classes, the second
 * compares chosen field values, and the third follows category models from JSON through
 * GodPlayCategoryStatus into the list a request sends. Requests are only inspected, never started,
 * and the tests share no state beyond two constant sample arguments.
 */
#include "Models/HttpRequest/CategoryRequests.h"
#include "Models/HttpRequest/GodRequests.h"

#include "Models/KvrModelMapper.h"
#include "support/JsonKeys.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <set>

namespace {

using namespace kvr;
using nlohmann::json;
using kvr::test::keysOf;
using testing::UnorderedElementsAreArray;

// One filler for every text argument in the key test. It holds a value, so no key goes missing for
// lack of an argument; since all fields then look alike, that test cannot notice two swapped
// arguments.
const OptionalText kText = "t";
// The list counterpart of the text filler. Two different elements let the value test below check
// both the content and the order of a sent list.
const OptionalTextList kTexts = std::vector<std::string>{"a", "b"};

// A key set describes the finished body, so it includes fields the constructor is not given, such
// as the page size of GetTop100GodList. SetGodPlayCatStatusV305 is built with an empty vector and
// must still send its list key. Spellings such as selected_pirce and is_sheild are compared
// literally, so they must match the request classes letter by letter.
TEST(GodRequestsTest, EveryRequestSendsItsMethodWithExactlyItsKeys)
{
    const struct {
        // The lambdas capture nothing, because the sample arguments are namespace-scope constants.
        // Wrapping them in std::function gives lambdas of different types one common field type.
        std::function<std::shared_ptr<KVRZPRRequest>()> make;
        const char* method;
        std::set<std::string> keys;
    } cases[] = {
        {[] { return std::make_shared<GetCityCategoryListRequest>(kText, kText); }, "GetCityCategoryList", {"token", "city_name"}},
        {[] { return std::make_shared<GetHomePageInfoRequest>(kText, kText); }, "GetCategoryList", {"token", "city_name"}},
        {[] { return std::make_shared<GetGodCityListRequest>(kText, kText); }, "GetCityListFor306", {"token", "lastupdatetime"}},
        {[] { return std::make_shared<GetRollBannersRequest>(kText, kText); }, "GetRollBanners", {"token", "city_name"}},
        {[] { return std::make_shared<SetSubscribeRequest>(kText, kTexts); }, "SetSubscribe", {"token", "subscribe"}},
        {[] { return std::make_shared<GetHomePageGodListRequest>(kText, kText, 2); }, "GetTop100GodList",
            {"token", "city_name", "pageno", "pagesize"}},
        {[] { return std::make_shared<GetCategoryGodListRequest>(kText, kText, kText, kText, 0, kText, 0, kText); }, "GetCategoryGodList",
            {"token", "city_name", "parent_cat_id", "sub_cat_id", "data_type", "location_city", "pageno", "gender"}},
        {[] { return std::make_shared<GetMapGodListRequest>(kText, kText, kText, kText, kText, kText); }, "GetMapGodList",
            {"token", "city_name", "cat_id", "lat", "lng", "gender"}},
        {[] { return std::make_shared<SearchGodRequest>(kText, kText, kText, kText, kText, kText, kText, kText); }, "SearchGods",
            {"token", "city_name", "gender", "cat_id", "max_minutes", "keyword", "pageno", "pagesize"}},
        {[] { return std::make_shared<GetCatGodListRequest>(kText, kText, kText, kText, kText); }, "GetCatGodList",
            {"token", "city_name", "cat_id", "pageno", "pagesize"}},
        {[] { return std::make_shared<GetGodListRequest>(kText, kText, kText, kTexts, kText, kText, kText, kText, kText, kText, kText, kText, kText); }, "GetGodList",
            {"token", "gender", "distance", "games", "pageno", "pagesize", "price_range", "orderby_type",
                "selected_pirce", "top_type", "city_name", "parent_cat_id", "location_city"}},
        {[] { return std::make_shared<GetSelectGodInfoRequest>(kText, kText, kText, 0, 20); }, "GetSelectGodInfo",
            {"token", "god_id", "cat_id", "pageno", "pagesize"}},
        {[] { return std::make_shared<GetPlayOrderRateListRequest>(kText, kText, kText, 0); }, "GetPlayOrderRateList",
            {"token", "god_id", "cat_id", "pageno", "pagesize"}},
        {[] { return std::make_shared<GetGodPlayCatStatusRequest>(kText); }, "GetGodPlayCatStatus", {"token"}},
        {[] { return std::make_shared<SetGodPlayCatStatusV305Request>(kText, kText, kText, std::vector<GodPlayCategoryStatus>{}); },
            "SetGodPlayCatStatusV305", {"token", "is_working", "city_name", "list"}},
        {[] { return std::make_shared<UpdateGodCityRequest>(kText, kText); }, "UpdateGodCity", {"token", "city_name"}},
        {[] { return std::make_shared<SetGodCatQiangDanStatusRequest>(kText, kText, kText, kText); }, "SetGodCatQiangDanStatus",
            {"token", "god_id", "cat_id", "status"}},
        {[] { return std::make_shared<SetGodSilenceRequest>(kText, kText, kText); }, "SetGodSilence", {"token", "god_id", "is_silence"}},
        {[] { return std::make_shared<SetShieldUserRequest>(kText, kText); }, "SetShieldUser", {"token", "is_sheild"}},
        {[] { return std::make_shared<SetGodChatInfoRequest>(kText, kText); }, "SetGodChatInfo", {"token", "is_chat"}},
        {[] { return std::make_shared<GodChangeWorkStatusRequest>(kText, kText, kText); }, "GodChangeWorkStatus",
            {"token", "god_id", "work_status"}},
        {[] { return std::make_shared<SetMyselfGodCategoryIsWorkingRequest>(kText, kText, kText); }, "SetGodPlayCatStatus",
            {"token", "cat_id", "status"}},
        {[] { return std::make_shared<GetGodPriceListRequest>(kText); }, "GetGodPriceList", {"token"}},
        {[] { return std::make_shared<GetPlayCatListRequest>(kText); }, "GetPlayCatList", {"token"}},
        {[] { return std::make_shared<GodSaidKeyWordSendMsgRequest>(kText, kText); }, "GodSaidKeyWordSendMsg", {"token", "to_token"}},
        {[] { return std::make_shared<GetAptitudesRequest>(kText); }, "GetCertList", {"token"}},
        {[] { return std::make_shared<ApplyAptitudeRequest>(kText, kText, kText, kTexts, kText); }, "UserApplyCert",
            {"token", "cert_id", "cert_level", "pic_urls", "memo"}},
        {[] { return std::make_shared<ModifyAptitudeRequest>(kText, kText, kText, kTexts, kText); }, "UserUpdateCertApply",
            {"token", "cert_id", "cert_level", "pic_urls", "memo"}},
        {[] { return std::make_shared<ApplyGodRequest>(kText, kText, kText, kText, kText, kTexts); }, "ApplyGodNew",
            {"token", "play_city", "is_view_contact", "tags", "invite_code", "cat_list"}},
        {[] { return std::make_shared<GodApplyCatItemRequest>(kText, kText, kText, kText, kText, kTexts, kText, kText, kText, kText, kText); }, "GodApplyCatItem",
            {"token", "cat_id", "price", "cat_property_value", "memo", "img_urls", "game_id", "game_partition_id",
                "game_duanwei", "game_weizi", "play_city"}},
        {[] { return std::make_shared<GodUpdateCatInfoRequest>(kText, kText, kText, kText, kText, kTexts, kText, kText, kText, kText); }, "GodUpdateCatInfo",
            {"token", "cat_id", "price", "memo", "cat_property_value", "img_urls", "game_id", "game_partition_id",
                "game_duanwei", "game_weizi"}},
        {[] { return std::make_shared<EditGodPlayItemV305Request>(kText, kText, kText, kTexts, kText); }, "EditGodPlayItemV305",
            {"token", "cat_id", "cat_property_value", "img_urls", "memo"}},
        {[] { return std::make_shared<GetMyselfGodIncomeRequest>(kText, 0); }, "GetGodJournalList",
            {"token", "pageno", "pagesize"}},
    };
    for (const auto& c : cases) {
        const auto request = c.make();
        EXPECT_EQ(request->methodName(), c.method);
        // Keeps the body in a named object, so the keys are read from something that outlives the
        // call.
        const json body = request->requestBody();
        // The matcher ignores order but needs a one-to-one match, so missing and extra keys both
        // fail, and its message lists the elements that did not match.
        EXPECT_THAT(keysOf(body), UnorderedElementsAreArray(c.keys)) << c.method;
    }
}

// Covers the value conversions the key test cannot see. Page numbers mostly travel as text, so
// page 12 becomes "12", but GetSelectGodInfo keeps 0 and 20 as JSON numbers, and nlohmann::json
// does not treat "0" and 0 as equal. List types are shifted by one and sent as text: 0, 1 and 2
// become "1", "2" and "3". The map request sends 上海 when given 全国 (nationwide) and leaves 杭州 as it
// is.
TEST(GodRequestsTest, PagesListsAndListTypesTravelInTheServersForm)
{
    const struct {
        // Finished objects suffice here, since the rows are built and used within the same test;
        // shared_ptr to the base class lets different request classes sit in one array.
        std::shared_ptr<KVRZPRRequest> request;
        json expected;  // the fields checked
    } cases[] = {
        {std::make_shared<GetHomePageGodListRequest>(kText, kText, 0), {{"pageno", "0"}, {"pagesize", "20"}}},
        {std::make_shared<GetSelectGodInfoRequest>(kText, kText, kText, 0, 20), {{"pageno", 0}, {"pagesize", 20}}},
        {std::make_shared<GetPlayOrderRateListRequest>(kText, kText, kText, 3), {{"pageno", "3"}, {"pagesize", "10"}}},
        {std::make_shared<GetMyselfGodIncomeRequest>(kText, 12), {{"pageno", "12"}, {"pagesize", "20"}}},
        {std::make_shared<GetCategoryGodListRequest>(kText, kText, "", "101", 0, kText, 1, ""), {{"data_type", "1"}, {"pageno", "1"}}},
        {std::make_shared<GetCategoryGodListRequest>(kText, kText, "10", "", 1, kText, 0, "1"), {{"data_type", "2"}}},
        {std::make_shared<GetCategoryGodListRequest>(kText, kText, "", "101", 2, kText, 0, "0"), {{"data_type", "3"}}},
        {std::make_shared<GetMapGodListRequest>(kText, "全国", "101", "31.23", "121.47", ""), {{"city_name", "上海"}, {"gender", ""}}},
        {std::make_shared<GetMapGodListRequest>(kText, "杭州", "101", "30.27", "120.15", "1"), {{"city_name", "杭州"}}},
        {std::make_shared<SetSubscribeRequest>(kText, kTexts), {{"subscribe", {"a", "b"}}}},
        {std::make_shared<GodApplyCatItemRequest>(kText, kText, kText, kText, "", kTexts, kText, kText, std::nullopt, kText, kText),
            {{"img_urls", {"a", "b"}}, {"memo", ""}, {"game_duanwei", nullptr}}},
        {std::make_shared<GetGodCityListRequest>(kText, GetGodCityListRequest::kWholeListUpdateTime),
            {{"lastupdatetime", "1970-01-01 00:00:00"}}},
    };
    for (const auto& c : cases) {
        const json body = c.request->requestBody();
        // Walks the expected fields only, so other keys in the body are ignored. value() returns
        // its default, a null json, for a missing key: a field expected to be missing is therefore
        // written as nullptr, as with game_duanwei built from std::nullopt, and that row would
        // accept an explicit null as well. Any other expected value fails if its key is missing.
        for (const auto& [key, value] : c.expected.items())
            EXPECT_EQ(body.value(key, json()), value) << c.request->methodName() << " " << key;
    }
    // The value 3 lies just past the last known list type. It needs a check of its own, because
    // the loop above cannot tell a missing key from a null one.
    EXPECT_FALSE(GetCategoryGodListRequest(kText, kText, kText, kText, 3, kText, 0, kText).requestBody().contains("data_type"));
}

// Follows one save from category models to the sent list. The first category is passed twice and
// must appear once, and the order of first appearance is kept.
TEST(GodRequestsTest, PreferenceSaveSendsEachCategoryOnceWithItsSwitchesAndChosenPrice)
{
    // Prices 30 and 80 differ from the chosen prices below, so a request that sent the category's
    // own price would fail. The second category has other switch values than the first, which
    // shows that switches are not mixed up between entries.
    const auto categories = KvrModelMapper::modelsFromJson<GodCategory>(json::parse(R"([
        {"cat_id": "101", "open_jiedan": "1", "open_qiangdan": "1", "price": "30"},
        {"cat_id": "201", "open_jiedan": "2", "open_qiangdan": "0", "price": "80"}
    ])"));
    // withGodCategory takes the category id and switches from the model and the price from its
    // second argument. The third entry equals the first in every field, so this input does not
    // settle which price would win if the duplicates differed.
    const SetGodPlayCatStatusV305Request request(kText, "上海", "1",
        {GodPlayCategoryStatus::withGodCategory(*categories[0], "50"),
            GodPlayCategoryStatus::withGodCategory(*categories[1], "100"),
            GodPlayCategoryStatus::withGodCategory(*categories[0], "50")});
    // The model's open_jiedan and open_qiangdan come out as is_jiedan and is_qiangdan with
    // unchanged text, for instance "2" stays "2". JSON arrays compare element by element, so the
    // order counts here.
    EXPECT_EQ(request.requestBody()["list"], json::parse(R"([
        {"cat_id": "101", "is_jiedan": "1", "is_qiangdan": "1", "price": "50"},
        {"cat_id": "201", "is_jiedan": "2", "is_qiangdan": "0", "price": "100"}
    ])"));
}

} // namespace
