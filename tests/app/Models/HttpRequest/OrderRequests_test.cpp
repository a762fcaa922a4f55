/*
 * Checks the order requests without starting them: what each built request would send, how a start
 * time and a number of hours become an order's begin and end, and how a reply code is read as the
 * outcome of an approval. The first two tests look at method names and bodies, and the last two
 * call the helper functions orderTimes and approvalOfCode directly. Each test works through its
 * own local values, so none depends on another having run.
 */
#include "Models/HttpRequest/OrderRequests.h"

#include "support/PlatformTest.h"
#include "support/JsonKeys.h"

#include <gmock/gmock.h>

#include <memory>
#include <set>
#include <string>

namespace {

using namespace kvr;
using nlohmann::json;
using kvr::test::keysOf;
using Keys = std::set<std::string>;

// Brings in the PlatformTest set-up for every test here and adds no members of its own.
class OrderRequestsTest : public kvr::test::PlatformTest {};

// The same class may appear twice to show an optional field coming and going: ApprovePlayOrder and
// CancelPlayOrder send cancel_reason when a reason is given and drop the key otherwise. The two
// confirm-response classes share the method name CustomerConfirmResponseV3 but differ in one key,
// pay_type against paytype, so their rows cannot be merged. Names are matched literally, including
// GodConfrirmRequst.
TEST_F(OrderRequestsTest, EveryMethodSendsItsNameAndExactlyItsKeys)
{
    // The same text fills nearly every argument, which is enough because only keys are compared
    // here; the values have tests of their own.
    const std::string v = "v";
    const std::vector<std::string> list{"a", "b"};
    const struct {
        std::shared_ptr<KVRZPRRequest> request;
        const char* method;
        Keys keys;
    } cases[] = {
        {std::make_shared<CustomerRequestGodRequest>(v, v, v, v, v, v, v, v, v, v, v, v, v, v), "CustomerRequestGod",
         {"token", "play_category", "game_name", "god_gender", "god_price", "play_city", "play_poi_name", "begin_time",
          "hours", "play_poi_lat", "play_poi_lng", "play_poi_address", "memo", "level"}},
        {std::make_shared<CustomerGetResponseListRequest>(v, v), "CustomerGetResponseList", {"token", "request_id"}},
        {std::make_shared<GetRequestOrderDetailRequest>(v, v), "GetRequestOrderDetail", {"token", "request_id"}},
        {std::make_shared<CancelRidIroRequest>(v, v), "CancelRidIro", {"token", "request_id"}},
        {std::make_shared<CustomerConfirmResponseV3Request>(v, v, v, v, v, v), "CustomerConfirmResponseV3",
         {"token", "god_price", "response_id", "coupon_id", "hours", "pay_type"}},
        {std::make_shared<CustomerConfirmResponseRequest>(v, v, v, v, v, v), "CustomerConfirmResponseV3",
         {"token", "god_price", "response_id", "coupon_id", "hours", "paytype"}},
        {std::make_shared<GodGetRequestListRequest>(v, v, 0, "10"), "GodGetRequestList",
         {"token", "god_id", "pageno", "pagesize"}},
        {std::make_shared<GodConfirmRequest>(v, v, v), "GodConfrirmRequst", {"token", "god_id", "play_order_id"}},
        {std::make_shared<CreatePlayOrderV3Request>(v, v, v, v, v, v, v, v, v, v, v, v), "CreatePlayOrderV3",
         {"token", "god_id", "begin_time", "end_time", "reduce_money", "pay_type", "coupon_id", "play_category",
          "play_poi_name", "play_poi_lat", "play_poi_lng", "play_poi_address"}},
        {std::make_shared<CreatePlayOrderRequest>(v, v, v, v, v, v, v, v, v, v, v, v, v), "CreatePlayOrder",
         {"token", "god_id", "begin_time", "end_time", "store_region_id", "reduce_money", "pay_type", "coupon_id",
          "play_category", "play_poi_name", "play_poi_lat", "play_poi_lng", "play_poi_address"}},
        {std::make_shared<CreateVipPlayOrderRequest>(v, v, v, v, v, v, v, v), "CreateVipPlayOrder",
         {"token", "god_id", "begin_time", "pay_type", "play_category", "play_poi_name", "hours", "memo"}},
        {std::make_shared<GetPlayOrderReduceMoneyRequest>(v), "GetPlayOrderReduceMoney", {"token"}},
        {std::make_shared<GetPlayOrderDetailRequest>(v, v), "GetPlayOrderDetail", {"token", "play_order_id"}},
        {std::make_shared<ApprovePlayOrderRequest>(v, v, "0", v), "ApprovePlayOrder",
         {"token", "play_order_id", "agree", "cancel_reason"}},
        {std::make_shared<ApprovePlayOrderRequest>(v, v, "1", std::nullopt), "ApprovePlayOrder",
         {"token", "play_order_id", "agree"}},
        {std::make_shared<CancelPlayOrderRequest>(v, v, v), "CancelPlayOrder",
         {"token", "play_order_id", "cancel_reason"}},
        {std::make_shared<CancelPlayOrderRequest>(v, v), "CancelPlayOrder", {"token", "play_order_id"}},
        {std::make_shared<BuyerConfirmPlayOrderRequest>(v, v), "BuyerConfirmPlayOrder", {"token", "play_order_id"}},
        {std::make_shared<UserDeletePlayOrderRequest>(v, v), "UserDeletePlayOrder", {"token", "play_order_id_list"}},
        {std::make_shared<GetBuyerOrderListRequest>(v, v, v, v), "GetBuyerOrderList",
         {"token", "order_status", "pageno", "pagesize"}},
        {std::make_shared<GetSellerOrderListRequest>(v, v, v, v), "GetSellerOrderList",
         {"token", "pageno", "pagesize", "order_status"}},
        {std::make_shared<GetBuyerOrderListTwoWeek305Request>(v), "GetBuyerOrderList305", {"token"}},
        {std::make_shared<GetSellerOrderListTwoWeek305Request>(v), "GetSellerOrderList305", {"token"}},
        {std::make_shared<GetBuyerOrderListHistory305Request>(v, v, v, v), "GetBuyerOrderListClick",
         {"token", "order_status", "pageno", "pagesize"}},
        {std::make_shared<GetSellerOrderListHistory305Request>(v, v, v, v), "GetSellerOrderListClick",
         {"token", "order_status", "pageno", "pagesize"}},
        {std::make_shared<CreatePlayOrderRateRequest>(v, v, v, v, "1", list), "CreatePlayOrderRate",
         {"token", "context", "rate_score", "play_order_id", "is_hidden", "rate_tag"}},
        {std::make_shared<GodRateBuyerRequest>(v, v, v, v, "1", list), "GodRateBuyer",
         {"token", "context", "rate_score", "play_order_id", "is_hidden", "rate_tag"}},
        {std::make_shared<GetBuyerRateListRequest>(v, v, v, "10"), "GetBuyerRateList",
         {"token", "order_user_id", "pageno", "pagesize"}},
        {std::make_shared<BuyerPlayOrderShenSuRequest>(v, v, v), "BuyerPlayOrderShenSu",
         {"token", "play_order_id", "content"}},
        {std::make_shared<GetUserFavoritePoiRequest>(v, v), "GetUserFavoritePoi", {"token", "city_name"}},
        {std::make_shared<AddUserFavouritePOIRequest>(v, v, v, v, v, v, v), "AddUserFavouritePOI",
         {"token", "cat_id", "city_name", "poi_name", "poi_lat", "poi_lng", "poi_address"}},
        {std::make_shared<DeleteUserFavouritePOIRequest>(v, v), "DeleteUserFavouritePOI", {"token", "poi_id"}},
        {std::make_shared<UserSetFavoritePoiRequest>(v, v, json::array({{{"poi_name", "星海网咖"}}}), v),
         "UserSetFavoritePoi", {"token", "cat_id", "poi_list", "city_name"}},
        {std::make_shared<GetCityCatStoreListRequest>(v, v, v, v, v, v), "GetCityCatStoreList",
         {"token", "city_id", "cat_id", "lat", "lng", "search_word"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.request->methodName(), c.method);
        // Comparing as sets catches missing and extra keys alike, and the method name in the
        // message tells the rows apart.
        EXPECT_EQ(keysOf(c.request->requestBody()), c.keys) << c.method;
    }
}

// Passing one order id as plain text must still give a list, "5021" becoming ["5021"], while
// rating tags keep their order as array elements. The page number goes in as the integer 12 and
// comes out as the text "12".
TEST_F(OrderRequestsTest, ListsTravelAsJsonArraysAndPagesAsDecimalText)
{
    EXPECT_EQ(UserDeletePlayOrderRequest("t", "5021").requestBody()["play_order_id_list"], json::array({"5021"}));
    EXPECT_EQ(CreatePlayOrderRateRequest("t", "好", "5", "5021", "1", std::vector<std::string>{"准时", "技术好"})
                  .requestBody()["rate_tag"],
              json::array({"准时", "技术好"}));
    EXPECT_EQ(GodGetRequestListRequest("t", "9", 12, "10").requestBody()["pageno"], "12");
    // An unknown place is passed as empty text, and its latitude key must stay in the body with
    // that empty text instead of being dropped.
    EXPECT_EQ(CustomerRequestGodRequest("t", "3", "", "2", "", "上海", "", "2024-05-20 14:00:00", "2", "", "", "",
                                        "", "")
                  .requestBody()["play_poi_lat"],
              "");
}

// The begin time loses its seconds while the end time keeps them. Hours may be fractional and may
// cross midnight: 23:30 plus 1.5 hours is 90 minutes later, 01:00:00 on the next day. A start
// without seconds does not fit the expected form and gives no times at all.
TEST_F(OrderRequestsTest, DirectOrderTimesRunFromTheStartForTheHours)
{
    const struct {
        const char* start;
        const char* hours;
        // Both expected times are empty when orderTimes should return nothing, since it yields the
        // two together or neither.
        std::optional<std::string> begin;
        std::optional<std::string> end;
    } cases[] = {
        {"2016-05-01 14:00:00", "2", "2016-05-01 14:00", "2016-05-01 16:00:00"},
        {"2016-05-01 23:30:00", "1.5", "2016-05-01 23:30", "2016-05-02 01:00:00"},
        {"2016-05-01 14:00", "2", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto times = CreatePlayOrderV3Request::orderTimes(c.start, c.hours);
        // Turns a missing result into std::nullopt before comparing, so times is dereferenced only
        // when it holds a value and a failed parse shows up as an ordinary mismatch.
        EXPECT_EQ(times ? std::optional(times->beginTime) : std::nullopt, c.begin) << c.start;
        EXPECT_EQ(times ? std::optional(times->endTime) : std::nullopt, c.end) << c.start;
    }
}

// The outcome depends on the reply code and, for some codes, on the answer that was sent. Code
// 8000 confirms whatever was asked, so it reads as accepted for "1" and refused for "0", whereas
// 9003 reads as refused even though "1" was sent.
TEST_F(OrderRequestsTest, ApprovalRepliesSayWhatBecameOfTheOrder)
{
    const struct {
        const char* agree;
        const char* code;
        // Empty for a code that says nothing about what became of the order, as 8020 does here; a
        // caller has to handle that case separately from a refusal.
        std::optional<PlayOrderApproval> approval;
    } cases[] = {
        {"1", "8000", PlayOrderApproval::accepted},
        {"0", "8000", PlayOrderApproval::refused},
        {"1", "8085", PlayOrderApproval::accepted},
        {"1", "9003", PlayOrderApproval::refused},
        {"1", "8084", PlayOrderApproval::cancelledMeanwhile},
        {"0", "8083", PlayOrderApproval::timedOut},
        {"1", "8020", std::nullopt},
    };
    // The request is built with the row's answer because approvalOfCode is called on the request
    // itself and takes only the code.
    for (const auto& c : cases)
        EXPECT_EQ(ApprovePlayOrderRequest("t", "5021", c.agree, "").approvalOfCode(c.code), c.approval) << c.code;
}

} // namespace
