#include "Models/HttpRequest/CategoryRequests.h"
#include "Models/HttpRequest/GodRequests.h"

#include "Models/KvrModelMapper.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <set>

namespace {

using namespace kvr;
using nlohmann::json;
using testing::UnorderedElementsAreArray;

const OptionalText t = "t";
const OptionalTextList list = std::vector<std::string>{"a", "b"};

std::set<std::string> keysOf(const json& body)
{
    std::set<std::string> keys;
    for (const auto& [key, value] : body.items())
        keys.insert(key);
    return keys;
}

TEST(GodRequestsTest, EveryRequestSendsItsMethodWithExactlyItsKeys)
{
    const struct {
        std::function<std::shared_ptr<KVRZPRRequest>()> make;
        const char* method;
        std::set<std::string> keys;
    } cases[] = {
        {[] { return std::make_shared<GetCityCategoryListRequest>(t, t); }, "GetCityCategoryList", {"token", "city_name"}},
        {[] { return std::make_shared<GetHomePageInfoRequest>(t, t); }, "GetCategoryList", {"token", "city_name"}},
        {[] { return std::make_shared<GetGodCityListRequest>(t, t); }, "GetCityListFor306", {"token", "lastupdatetime"}},
        {[] { return std::make_shared<GetRollBannersRequest>(t, t); }, "GetRollBanners", {"token", "city_name"}},
        {[] { return std::make_shared<SetSubscribeRequest>(t, list); }, "SetSubscribe", {"token", "subscribe"}},
        {[] { return std::make_shared<GetHomePageGodListRequest>(t, t, 2); }, "GetTop100GodList",
            {"token", "city_name", "pageno", "pagesize"}},
        {[] { return std::make_shared<GetCategoryGodListRequest>(t, t, t, t, 0, t, 0, t); }, "GetCategoryGodList",
            {"token", "city_name", "parent_cat_id", "sub_cat_id", "data_type", "location_city", "pageno", "gender"}},
        {[] { return std::make_shared<GetMapGodListRequest>(t, t, t, t, t, t); }, "GetMapGodList",
            {"token", "city_name", "cat_id", "lat", "lng", "gender"}},
        {[] { return std::make_shared<SearchGodRequest>(t, t, t, t, t, t, t, t); }, "SearchGods",
            {"token", "city_name", "gender", "cat_id", "max_minutes", "keyword", "pageno", "pagesize"}},
        {[] { return std::make_shared<GetCatGodListRequest>(t, t, t, t, t); }, "GetCatGodList",
            {"token", "city_name", "cat_id", "pageno", "pagesize"}},
        {[] { return std::make_shared<GetGodListRequest>(t, t, t, list, t, t, t, t, t, t, t, t, t); }, "GetGodList",
            {"token", "gender", "distance", "games", "pageno", "pagesize", "price_range", "orderby_type",
                "selected_pirce", "top_type", "city_name", "parent_cat_id", "location_city"}},
        {[] { return std::make_shared<GetSelectGodInfoRequest>(t, t, t, 0, 20); }, "GetSelectGodInfo",
            {"token", "god_id", "cat_id", "pageno", "pagesize"}},
        {[] { return std::make_shared<GetPlayOrderRateListRequest>(t, t, t, 0); }, "GetPlayOrderRateList",
            {"token", "god_id", "cat_id", "pageno", "pagesize"}},
        {[] { return std::make_shared<GetGodPlayCatStatusRequest>(t); }, "GetGodPlayCatStatus", {"token"}},
        {[] { return std::make_shared<SetGodPlayCatStatusV305Request>(t, t, t, std::vector<GodPlayCategoryStatus>{}); },
            "SetGodPlayCatStatusV305", {"token", "is_working", "city_name", "list"}},
        {[] { return std::make_shared<UpdateGodCityRequest>(t, t); }, "UpdateGodCity", {"token", "city_name"}},
        {[] { return std::make_shared<SetGodCatQiangDanStatusRequest>(t, t, t, t); }, "SetGodCatQiangDanStatus",
            {"token", "god_id", "cat_id", "status"}},
        {[] { return std::make_shared<SetGodSilenceRequest>(t, t, t); }, "SetGodSilence", {"token", "god_id", "is_silence"}},
        {[] { return std::make_shared<SetShieldUserRequest>(t, t); }, "SetShieldUser", {"token", "is_sheild"}},
        {[] { return std::make_shared<SetGodChatInfoRequest>(t, t); }, "SetGodChatInfo", {"token", "is_chat"}},
        {[] { return std::make_shared<GodChangeWorkStatusRequest>(t, t, t); }, "GodChangeWorkStatus",
            {"token", "god_id", "work_status"}},
        {[] { return std::make_shared<SetMyselfGodCategoryIsWorkingRequest>(t, t, t); }, "SetGodPlayCatStatus",
            {"token", "cat_id", "status"}},
        {[] { return std::make_shared<GetGodPriceListRequest>(t); }, "GetGodPriceList", {"token"}},
        {[] { return std::make_shared<GetPlayCatListRequest>(t); }, "GetPlayCatList", {"token"}},
        {[] { return std::make_shared<GodSaidKeyWordSendMsgRequest>(t, t); }, "GodSaidKeyWordSendMsg", {"token", "to_token"}},
        {[] { return std::make_shared<GetAptitudesRequest>(t); }, "GetCertList", {"token"}},
        {[] { return std::make_shared<ApplyAptitudeRequest>(t, t, t, list, t); }, "UserApplyCert",
            {"token", "cert_id", "cert_level", "pic_urls", "memo"}},
        {[] { return std::make_shared<ModifyAptitudeRequest>(t, t, t, list, t); }, "UserUpdateCertApply",
            {"token", "cert_id", "cert_level", "pic_urls", "memo"}},
        {[] { return std::make_shared<ApplyGodRequest>(t, t, t, t, t, list); }, "ApplyGodNew",
            {"token", "play_city", "is_view_contact", "tags", "invite_code", "cat_list"}},
        {[] { return std::make_shared<GodApplyCatItemRequest>(t, t, t, t, t, list, t, t, t, t, t); }, "GodApplyCatItem",
            {"token", "cat_id", "price", "cat_property_value", "memo", "img_urls", "game_id", "game_partition_id",
                "game_duanwei", "game_weizi", "play_city"}},
        {[] { return std::make_shared<GodUpdateCatInfoRequest>(t, t, t, t, t, list, t, t, t, t); }, "GodUpdateCatInfo",
            {"token", "cat_id", "price", "memo", "cat_property_value", "img_urls", "game_id", "game_partition_id",
                "game_duanwei", "game_weizi"}},
        {[] { return std::make_shared<EditGodPlayItemV305Request>(t, t, t, list, t); }, "EditGodPlayItemV305",
            {"token", "cat_id", "cat_property_value", "img_urls", "memo"}},
        {[] { return std::make_shared<GetMyselfGodIncomeRequest>(t, 0); }, "GetGodJournalList",
            {"token", "pageno", "pagesize"}},
    };
    for (const auto& c : cases) {
        const auto request = c.make();
        EXPECT_EQ(request->methodName(), c.method);
        const json body = request->requestBody();
        EXPECT_THAT(keysOf(body), UnorderedElementsAreArray(c.keys)) << c.method;
    }
}

TEST(GodRequestsTest, PagesListsAndListTypesTravelInTheServersForm)
{
    const struct {
        std::shared_ptr<KVRZPRRequest> request;
        json expected;  // the fields checked
    } cases[] = {
        {std::make_shared<GetHomePageGodListRequest>(t, t, 0), {{"pageno", "0"}, {"pagesize", "20"}}},
        {std::make_shared<GetSelectGodInfoRequest>(t, t, t, 0, 20), {{"pageno", 0}, {"pagesize", 20}}},
        {std::make_shared<GetPlayOrderRateListRequest>(t, t, t, 3), {{"pageno", "3"}, {"pagesize", "10"}}},
        {std::make_shared<GetMyselfGodIncomeRequest>(t, 12), {{"pageno", "12"}, {"pagesize", "20"}}},
        {std::make_shared<GetCategoryGodListRequest>(t, t, "", "101", 0, t, 1, ""), {{"data_type", "1"}, {"pageno", "1"}}},
        {std::make_shared<GetCategoryGodListRequest>(t, t, "10", "", 1, t, 0, "1"), {{"data_type", "2"}}},
        {std::make_shared<GetCategoryGodListRequest>(t, t, "", "101", 2, t, 0, "0"), {{"data_type", "3"}}},
        {std::make_shared<GetMapGodListRequest>(t, "全国", "101", "31.23", "121.47", ""), {{"city_name", "上海"}, {"gender", ""}}},
        {std::make_shared<GetMapGodListRequest>(t, "杭州", "101", "30.27", "120.15", "1"), {{"city_name", "杭州"}}},
        {std::make_shared<SetSubscribeRequest>(t, list), {{"subscribe", {"a", "b"}}}},
        {std::make_shared<GodApplyCatItemRequest>(t, t, t, t, "", list, t, t, std::nullopt, t, t),
            {{"img_urls", {"a", "b"}}, {"memo", ""}, {"game_duanwei", nullptr}}},
        {std::make_shared<GetGodCityListRequest>(t, GetGodCityListRequest::kWholeListUpdateTime),
            {{"lastupdatetime", "1970-01-01 00:00:00"}}},
    };
    for (const auto& c : cases) {
        const json body = c.request->requestBody();
        for (const auto& [key, value] : c.expected.items())
            EXPECT_EQ(body.value(key, json()), value) << c.request->methodName() << " " << key;
    }
    EXPECT_FALSE(GetCategoryGodListRequest(t, t, t, t, 3, t, 0, t).requestBody().contains("data_type"));
}

TEST(GodRequestsTest, PreferenceSaveSendsEachCategoryOnceWithItsSwitchesAndChosenPrice)
{
    const auto categories = KvrModelMapper::modelsFromJson<GodCategory>(json::parse(R"([
        {"cat_id": "101", "open_jiedan": "1", "open_qiangdan": "1", "price": "30"},
        {"cat_id": "201", "open_jiedan": "2", "open_qiangdan": "0", "price": "80"}
    ])"));
    const SetGodPlayCatStatusV305Request request(t, "上海", "1",
        {GodPlayCategoryStatus::withGodCategory(*categories[0], "50"),
            GodPlayCategoryStatus::withGodCategory(*categories[1], "100"),
            GodPlayCategoryStatus::withGodCategory(*categories[0], "50")});
    EXPECT_EQ(request.requestBody()["list"], json::parse(R"([
        {"cat_id": "101", "is_jiedan": "1", "is_qiangdan": "1", "price": "50"},
        {"cat_id": "201", "is_jiedan": "2", "is_qiangdan": "0", "price": "100"}
    ])"));
}

} // namespace
