#include "Models/OrderModels.h"

#include "Models/GodResponseInfo.h"
#include "Models/KVRMapPOIViewModel.h"
#include "Models/KvrModelMapper.h"

#include "devserver/World.h"
#include "foundation/DataRoot.h"
#include "foundation/DateFormatter.h"
#include "foundation/KeyedArchiver.h"

#include "support/PlatformTest.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using kvr::KvrModelMapper;
using kvr::OrderSide;
using kvr::PlayOrder;
using kvr::PlayOrderDisplay;
using kvr::PlayOrderState;
using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;

class OrderModelsTest : public kvr::test::PlatformTest {
protected:
    // Falls back on an empty order when the mapper returns nothing, so a rejected input shows up
    // as failed expectations on unset fields and not as a null dereference.
    static PlayOrder orderFrom(const json& keyValues)
    {
        auto order = KvrModelMapper::modelFromJson<PlayOrder>(keyValues);
        return order ? *order : PlayOrder();
    }

    // The text must match the pattern in full, seconds included, since value() throws when there
    // is no date to unwrap.
    static ns::Date at(const char* localTime)
    {
        return ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(localTime).value();
    }
};

// A detail as "GetPlayOrderDetail" returns it, with a few keys of the wrong shape.
const json kDetail = json::parse(R"({
    "id": 5021, "status": 2, "begin_time": "2024-05-20 14:00:00", "hours": "2", "price": "30",
    "reduce_money": "10", "total_fee": "60", "pay_fee": "50", "rate_money": "6",
    "nickname": "flat name", "gender": "0", "birthday": "1996-03-02", "unit": "", "cat_unit": "小时",
    "god_model": {"nickname": "小鹿", "avatar": "http://img/g.png", "contact": "13800000000",
                  "is_view_contact": 1, "user_token": "god-token", "gender": "", "birthday": "1995-01-01"},
    "buyer_model": {"nickname": "阿杰", "avatar": "http://img/b.png", "user_token": "buyer-token",
                    "mobile": "13900000000"},
    "cattag_list": [{"star": "5", "value": ["技术好", "声音甜"]}, {"star": 1, "value": ["迟到"]},
                    {"star": "9", "value": ["ignored"]}, "not an object"],
    "god_rate_tag": ["准时", 3, {"x": 1}], "memo": {"unexpected": "object"}, "unknown_key": "x"
})");

TEST_F(OrderModelsTest, DetailMapsNestedPartiesListsAndSkipsWrongShapes)
{
    const PlayOrder order = orderFrom(kDetail);
    // Numbers become text on mapping: id 5021 is read as "5021" and status 2 as "2".
    EXPECT_EQ(order.id, "5021");
    EXPECT_EQ(order.status, "2");
    // An object where text is expected leaves the field unset and does not reject the whole order.
    // In a list of texts, the number 3 is kept as "3" and the object is dropped.
    EXPECT_FALSE(order.memo);
    EXPECT_THAT(order.god_rate_tag, ElementsAre("准时", "3"));
    ASSERT_TRUE(order.god_model);
    EXPECT_EQ(order.god_model->is_view_contact, "1");

    // The side names who is looking, so the buyer sees the god. The nested model wins over the
    // flat keys: 小鹿 is taken and "flat name" is not.
    const auto god = PlayOrderDisplay(order, OrderSide::buyer).otherParty();
    EXPECT_EQ(god.nickname, "小鹿");
    EXPECT_EQ(god.user_token, "god-token");
    EXPECT_EQ(god.contact, "13800000000");
    EXPECT_EQ(god.gender, "0") << "an empty nested gender falls back on the order's own";
    EXPECT_EQ(god.birthday, "1995-01-01");

    // buyer_model carries no birthday, so the order's own 1996-03-02 is used, whereas the god
    // above had one in the nested model.
    const auto buyer = PlayOrderDisplay(order, OrderSide::god).otherParty();
    EXPECT_EQ(buyer.nickname, "阿杰");
    EXPECT_EQ(buyer.mobile, "13900000000");
    EXPECT_EQ(buyer.birthday, "1996-03-02");

    // The index is the star count minus one: five stars land in tags[4] and one star in tags[0].
    // Star values may be text or numbers. The nine-star entry and the plain string are there to
    // show that they do not disturb the valid ones.
    const auto tags = PlayOrderDisplay(order, OrderSide::buyer).rateTagsByStar();
    EXPECT_THAT(tags[4], ElementsAre("技术好", "声音甜"));
    EXPECT_THAT(tags[0], ElementsAre("迟到"));
    EXPECT_THAT(tags[1], IsEmpty());

    // The empty unit gives way to cat_unit, so two hours read as 2小时 after the begin time.
    EXPECT_EQ(PlayOrderDisplay(order, OrderSide::buyer).timeLineText(), "2024-05-20 14:00:00 2小时");
    // A JSON array is no order, so the mapper returns nothing at all, unlike the single wrong
    // fields above.
    EXPECT_FALSE(KvrModelMapper::modelFromJson<PlayOrder>(json::array()));
}

TEST_F(OrderModelsTest, ListRowsTakeTheOtherPartyFromFlatKeys)
{
    // A list row has no nested models. The flat nickname and avatar already belong to the other
    // party, but both tokens are present, so the side decides which one is taken.
    const PlayOrder row = orderFrom({{"nickname", "小鹿"}, {"avatar", "a.png"}, {"god_token", "god-token"},
                                     {"user_token", "buyer-token"}, {"gender", "1"}, {"unit", "局"},
                                     {"cat_unit", "小时"}});
    EXPECT_EQ(PlayOrderDisplay(row, OrderSide::buyer).otherParty().user_token, "god-token");
    EXPECT_EQ(PlayOrderDisplay(row, OrderSide::god).otherParty().user_token, "buyer-token");
    // The two sides prefer different keys when both are set: the buyer's side shows unit, the
    // god's side cat_unit.
    EXPECT_EQ(PlayOrderDisplay(row, OrderSide::buyer).unitText(), "局");
    EXPECT_EQ(PlayOrderDisplay(row, OrderSide::god).unitText(), "小时");
    EXPECT_EQ(PlayOrderDisplay::genderColorHex("1"), "009BDD");
    EXPECT_EQ(PlayOrderDisplay::genderColorHex(""), "FF88A0");
}

TEST_F(OrderModelsTest, StatusReadsAsState)
{
    const struct {
        json keyValues;
        const char* now;
        PlayOrderState state;
    } cases[] = {
        {{{"status", 2}, {"begin_time", "2024-05-20 14:00:00"}}, "2024-05-20 13:59:59", PlayOrderState::toBeServed},
        {{{"status", 2}, {"begin_time", "2024-05-20 14:00:00"}}, "2024-05-20 14:00:00", PlayOrderState::inProgress},
        {{{"status", "2"}, {"begin_time", "2024-05-20 14:00"}}, "2024-05-20 14:01:00", PlayOrderState::inProgress},
        {{{"status", "4"}, {"pre_status", "13"}}, "2024-05-20 10:00:00", PlayOrderState::voided},
        {{{"status", "4"}, {"pre_status", "12"}}, "2024-05-20 10:00:00", PlayOrderState::cancelledAfterConfirmation},
        {{{"status", "0"}, {"pre_status", "12"}}, "2024-05-20 10:00:00", PlayOrderState::cancelled},
        {{{"status", "abc"}}, "2024-05-20 10:00:00", PlayOrderState::cancelled},
        {{{"status", "1"}}, "2024-05-20 10:00:00", PlayOrderState::waitingForGod},
        {{{"status", "5"}}, "2024-05-20 10:00:00", PlayOrderState::overdue},
        {{{"status", "7"}}, "2024-05-20 10:00:00", PlayOrderState::collectingResponses},
        {{{"status", "8"}, {"order_type", "2"}}, "2024-05-20 10:00:00", PlayOrderState::closed},
        {{{"status", "1"}, {"order_type", "3"}}, "2024-05-20 10:00:00", PlayOrderState::finished},
        {{{"status", "9"}}, "2024-05-20 10:00:00", PlayOrderState::unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orderFrom(c.keyValues).state(at(c.now)), c.state) << c.keyValues.dump() << " at " << c.now;
}

TEST_F(OrderModelsTest, BuyerRowActionsFollowTheFlags)
{
    const struct {
        json flags;
        std::optional<std::string> first;
        std::optional<std::string> second;
    } cases[] = {
        {{{"is_show_again", "1"}, {"is_can_shenshu", "1"}, {"is_show_complete", "1"}}, "再次下单", "完成订单"},
        {{{"is_can_shenshu", "1"}, {"is_show_rate", "1"}}, "申诉订单", "评价大神"},
        {{{"is_show_rate", "1"}}, std::nullopt, "评价大神"},
        {{{"status", "3"}, {"is_shensu", "1"}, {"is_show_complete", "1"}, {"is_show_rate", "1"}}, std::nullopt,
         std::nullopt},
        {{{"is_free", "1"}, {"is_show_again", "1"}, {"is_show_complete", "1"}}, std::nullopt, std::nullopt},
        {json::object(), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto actions = PlayOrderDisplay(orderFrom(c.flags), OrderSide::buyer).buyerRowActions();
        EXPECT_EQ(actions.first, c.first) << c.flags.dump();
        EXPECT_EQ(actions.second, c.second) << c.flags.dump();
    }
}

TEST_F(OrderModelsTest, MoneyTextsAreExactDecimal)
{
    const struct {
        json keyValues;
        const char* buyerAmount;
        const char* godIncome;
        const char* couponLine;
    } cases[] = {
        {{{"price", "30"}, {"hours", "2"}, {"reduce_money", "60"}, {"total_fee", "60"}, {"pay_fee", "0.01"}},
         "0.01元", "60.00", "-60"},
        {{{"price", "25.5"}, {"hours", "1.5"}, {"reduce_money", "8"}, {"total_fee", "100"}, {"rate_money", "20"},
          {"pay_fee", "92"}},
         "30.25元", "80.00", "-8.00元"},
        {{{"total_fee", "100"}, {"rate_money", "100"}}, "0.01元", "0.01", "-100.00元"},
        {{{"price", "200000.01"}, {"hours", "1"}, {"total_fee", "200000.01"}, {"rate_money", "0.01"},
          {"pay_fee", "200000.01"}},
         "200000.01元", "200000.00", "-0.00元"},
    };
    for (const auto& c : cases) {
        const PlayOrder order = orderFrom(c.keyValues);
        EXPECT_EQ(PlayOrderDisplay(order, OrderSide::buyer).buyerAmountText(), c.buyerAmount) << c.keyValues.dump();
        EXPECT_EQ(PlayOrderDisplay(order, OrderSide::god).godIncomeText(), c.godIncome) << c.keyValues.dump();
        EXPECT_EQ(PlayOrderDisplay(order, OrderSide::buyer).couponLineText(), c.couponLine) << c.keyValues.dump();
    }
    // Scores are shown as they were sent, so 4.5 keeps its decimal and 5 gains none.
    const PlayOrder rated = orderFrom({{"score_jishu", "5"}, {"score_xinxiang", "4.5"}, {"score_sudu", "4"}});
    EXPECT_EQ(PlayOrderDisplay(rated, OrderSide::buyer).rateScoresText(), "专业水平 5   沟通能力 4.5   守时 4");
}

TEST_F(OrderModelsTest, MirrorsFollowTheStatusTransitions)
{
    using Mirror = void (*)(PlayOrder&);
    // Each lambda captures nothing, which is what lets it convert to the plain function pointer
    // Mirror.
    const struct {
        const char* status;
        Mirror mirror;
        const char* newStatus;
        std::optional<std::string> newPreStatus;
    } cases[] = {
        {"2", [](PlayOrder& o) { o.mirrorBuyerCancellation(); }, "4", std::nullopt},
        {"1", [](PlayOrder& o) { o.mirrorBuyerCancellation(); }, "0", std::nullopt},
        {"3", [](PlayOrder& o) { o.mirrorBuyerCancellation(); }, "3", std::nullopt},
        {"1", [](PlayOrder& o) { o.mirrorApproval(kvr::PlayOrderApproval::accepted); }, "2", std::nullopt},
        {"1", [](PlayOrder& o) { o.mirrorApproval(kvr::PlayOrderApproval::refused); }, "0", "12"},
        {"1", [](PlayOrder& o) { o.mirrorApproval(kvr::PlayOrderApproval::cancelledMeanwhile); }, "0", std::nullopt},
        {"1", [](PlayOrder& o) { o.mirrorApproval(kvr::PlayOrderApproval::timedOut); }, "5", std::nullopt},
        {"2", [](PlayOrder& o) { o.mirrorBuyerCompletion(); }, "3", std::nullopt},
        {"3", [](PlayOrder& o) { o.mirrorAppealDecidedForBuyer(); }, "4", "13"},
        {"1", [](PlayOrder& o) { o.mirrorAppealDecidedForBuyer(); }, "1", std::nullopt},
    };
    for (const auto& c : cases) {
        PlayOrder order = orderFrom({{"status", c.status}});
        c.mirror(order);
        EXPECT_EQ(order.status, c.newStatus) << "from " << c.status;
        EXPECT_EQ(order.pre_status, c.newPreStatus) << "from " << c.status;
    }

    // One order goes through completion, both ratings and an appeal in turn. The flags are checked
    // after the last call, which shows that a later step does not undo what an earlier one set.
    PlayOrder finished = orderFrom({{"status", "2"}, {"step", "4"}, {"is_show_complete", "1"}});
    finished.mirrorBuyerCompletion();
    EXPECT_EQ(finished.step, "6");
    finished.mirrorBuyerRating("5", "很棒");
    finished.mirrorGodRating("4", "准时");
    finished.mirrorAppeal();
    EXPECT_EQ(finished.is_show_complete, "0");
    EXPECT_EQ(finished.is_rate, "1");
    EXPECT_EQ(finished.rate_content, "很棒");
    EXPECT_EQ(finished.god_is_rate, "1");
    EXPECT_EQ(finished.god_rate_score, "4");
    EXPECT_TRUE(finished.isAppealed());
}

TEST_F(OrderModelsTest, OrderListArchiveRoundTripKeepsNestedParties)
{
    const auto path = ns::DataRoot::documents() / ".orderListArchiver";
    // The bare 7 is not an object and is skipped, so three elements give two orders.
    const auto orders = KvrModelMapper::modelsFromJson<PlayOrder>(json::array({kDetail, 7, {{"id", "2"}}}));
    ASSERT_EQ(orders.size(), 2u);
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(orders, path));

    const auto restored = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<std::shared_ptr<PlayOrder>>>(path);
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->size(), 2u);
    const PlayOrder& first = *restored->front();
    EXPECT_EQ(first.status, "2");
    EXPECT_FALSE(first.memo);
    ASSERT_TRUE(first.buyer_model);
    EXPECT_EQ(first.buyer_model->mobile, "13900000000");
    // The tag list is kept as the JSON that came in, with the nine-star entry and the plain string
    // still in it. Sorting out the unusable entries is left to rateTagsByStar().
    EXPECT_EQ(first.cattag_list, kDetail["cattag_list"]);
    EXPECT_THAT(first.god_rate_tag, ElementsAre("准时", "3"));
    EXPECT_EQ(restored->back()->id, "2");
}

TEST_F(OrderModelsTest, StandInOrderListsReadOnTheMainRoad)
{
    // The server takes its time from the same pinned instant that state() is given below. With the
    // real clock, whether order 5021 is still to be served could depend on the day of the run.
    devserver::World world(devserver::defaultFixturesFolder(), std::nullopt, false,
                           [] { return static_cast<std::time_t>(kPinnedNow.timeIntervalSince1970()); });
    const json token = "9f86d081884c7d659a2feaa0c55ad015";
    // The buyer's rows lie under order_list inside the result, while the god's list further down
    // is the result itself.
    const auto buyerRows = KvrModelMapper::modelsFromJson<PlayOrder>(
        world.answer("GetBuyerOrderList", {{"token", token}, {"pageno", "0"}})["result"]["order_list"]);
    // Finds a row by id, so the test does not depend on list order. It returns null when there is
    // no such row, hence the ASSERT before the rows are used.
    const auto buyerRow = [&buyerRows](const std::string& id) {
        const auto row = std::find_if(buyerRows.begin(), buyerRows.end(), [&id](const auto& order) { return order->id == id; });
        return row == buyerRows.end() ? nullptr : *row;
    };
    const auto confirmed = buyerRow("5021");
    const auto finished = buyerRow("4988");
    ASSERT_TRUE(confirmed && finished);
    EXPECT_EQ(confirmed->state(kPinnedNow), PlayOrderState::toBeServed);
    EXPECT_EQ(PlayOrderDisplay(*confirmed, OrderSide::buyer).buyerAmountText(), "50.00元");
    EXPECT_EQ(PlayOrderDisplay(*finished, OrderSide::buyer).buyerRowActions().first, "再次下单");

    const auto godRows = KvrModelMapper::modelsFromJson<PlayOrder>(
        world.answer("GetSellerOrderList", {{"token", token}, {"pageno", "0"}, {"order_status", ""}})["result"]);
    ASSERT_EQ(godRows.size(), 20u);
    EXPECT_EQ(godRows[0]->state(kPinnedNow), PlayOrderState::waitingForGod);
    EXPECT_EQ(PlayOrderDisplay(*godRows[0], OrderSide::god).godIncomeText(), "54.00");

    const auto detail = KvrModelMapper::modelFromJson<PlayOrder>(
        world.answer("GetPlayOrderDetail", {{"token", token}, {"play_order_id", "5021"}})["result"]);
    ASSERT_TRUE(detail);
    // Seen from the god's side the other party is the buyer, so this number comes from the buyer's
    // data.
    EXPECT_EQ(PlayOrderDisplay(*detail, OrderSide::god).otherParty().mobile, "13800138000");
}

TEST_F(OrderModelsTest, ResponsesAndFavouritePlacesMap)
{
    const auto info = KvrModelMapper::modelFromJson<kvr::GodResponseInfo>(json::parse(R"({
        "exprise_minutes": 15, "request_id": "881", "is_free": "0",
        "response_list": [{"response_id": "31", "hours": 2, "god_info_in_response": {"cat_price": "45.00"}}, 5]
    })"));
    ASSERT_TRUE(info);
    // The number 15 becomes text here as well, and the stray 5 in response_list is dropped, which
    // leaves one response.
    EXPECT_EQ(info->exprise_minutes, "15");
    ASSERT_EQ(info->response_list.size(), 1u);
    EXPECT_EQ(info->response_list[0]->hours, "2");
    EXPECT_EQ(info->response_list[0]->god_info_in_response->cat_price, "45.00");

    const auto places = KvrModelMapper::modelsFromJson<kvr::KVRMapPOIViewModel>(json::parse(
        R"([{"id": "12", "poi_name": "星海网咖", "poi_address": "中山路1号", "poi_lat": 31.2304, "poi_lng": "121.47"}])"));
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0]->vurnShopNameText, "星海网咖");
    EXPECT_EQ(places[0]->vurnShopAddressText, "中山路1号");
    // The latitude arrives as a number and the longitude as text; both end up as text with their
    // digits unchanged.
    EXPECT_EQ(places[0]->lat, "31.2304");
    EXPECT_EQ(places[0]->lng, "121.47");
}

} // namespace
