/*
 * Checks events from the home tile to the paid order: which events a city's tiles show, how
 * sign-ups take and give back an item's places, and what the event pages display. The tests drive
 * a world through its named calls, move its clock through a shared `now`, and edit rows directly
 * where no call would bring the state about. The places left are read back from the order form, so
 * a sign-up in one call must show in the next. The second group signs up through the page's form,
 * which needs the pass a viewer has once signed in, and follows the order to its payment.
 */
#include "devserver/ServiceSessions.h"
#include "devserver/World.h"
#include "devserver/WorldEventPages.h"
#include "devserver/WorldThingAudit.h"
#include "devserver/WorldUnpaidSignUps.h"

#include "support/PlatformTest.h"

#include "tools/devserver/BalancedLedger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace devserver {
namespace {

constexpr std::time_t kEventsNow = 1716170400; // the day the world starts
constexpr std::time_t kDay = 24 * 60 * 60;
constexpr const char* kFirstSignUp = "9f86d081884c7d659a2feaa0c55ad015";  // 小柯
constexpr const char* kSecondSignUp = "c4ca4238a0b923820dcc509a6f75849b"; // 阿晴
constexpr const char* kThirdSignUp = "3c59dc048e8850243be8079a5c74d079";  // 小鹿

// Holds the world and its clock. A test sets `now` and the next call sees the new time, without
// building the world again.
class WorldEventsTest : public kvr::test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Built only after the base class has set its platform up, which is why the world is a
        // pointer and not a plain member.
        world = std::make_unique<World>(defaultFixturesFolder(), std::nullopt, false, [this] { return now; });
    }

    void TearDown() override
    {
        // The world is missing if the base class's set-up failed before it was made; then there is
        // no ledger to check.
        if (world)
            test::expectBalancesInTheJournal(*world);
        PlatformTest::TearDown();
    }

    nlohmann::json call(const std::string& method, const nlohmann::json& body) { return world->answer(method, body); }

    /// The ids of the event tiles the home tab shows for `city`.
    std::vector<std::string> tileIds(const std::string& city)
    {
        // Asks with an empty token, as a visitor who has not signed in, and keeps the order of the
        // tiles, which the first test compares.
        std::vector<std::string> ids;
        const auto reply = call("GetCategoryList", {{"token", ""}, {"city_name", city}});
        for (const auto& tile : reply["result"]["city_activity"])
            ids.push_back(textOf(tile, "id"));
        return ids;
    }

    /// Signs `token` up for the item 陪玩一小时 of the running event, paying by `payType`.
    nlohmann::json signUp(const char* token, const char* payType = "3")
    {
        // With pay type "3" the order is paid at once from the balance, and the reply's result is
        // the order's id. With "5" it waits for its payment, and the result is an object holding
        // play_order_id. Callers must read the id accordingly.
        return call("CreateActiveToOrder", {{"token", token}, {"activity_id", "12"}, {"activity_item_id", "7"}, {"pay_type", payType},
                                            {"activity_ext", nlohmann::json::array()}});
    }

    /// The places left that the order form of 陪玩一小时 shows.
    std::string placesLeftShown()
    {
        // The count is a row of the first item's form fields, found by its key. If that row is
        // missing, the text returned matches no number, so the comparison in the test fails and
        // says why.
        const auto event = call("GetActiveToFace", {{"token", kFirstSignUp}})["result"];
        for (const auto& field : event["sub_item"][0]["huodong_ext"])
            if (textOf(field, "key") == "post_places")
                return textOf(field, "value");
        return "no row";
    }

    // Reads the first tile of 上海, so it needs an event running there at `now`.
    std::string tileTakesSignUps() { return textOf(call("GetCategoryList", {{"token", ""}, {"city_name", "上海"}})["result"]["city_activity"][0], "is_can_order"); }

    /// Gives 陪玩一小时 `places` places.
    void limitPlaces(const char* places)
    {
        // Writes the capacity and not what is left: orders already holding a place are still
        // counted against it. The value is text, as the calls give it.
        world->act([places](WorldState& state, std::time_t) {
            (*state.edit("events", "12"))["items"][0]["places"] = places;
            return true;
        });
    }

    std::time_t now = kEventsNow;
    std::unique_ptr<World> world;
};

using Ids = std::vector<std::string>;

TEST_F(WorldEventsTest, TheHomeTilesAreTheBrowsedCitysRunningEventsTheLatestBegunFirst)
{
    struct Case {
        const char* what;
        std::time_t at;
        const char* city;
        Ids ids;
    };
    // Event 11 has ended by the start and 12 is running. Five days earlier both run, and 12, begun
    // later, comes first; twelve days later neither does. The city 全国 stands for every city.
    const Case cases[] = {
        {"the event running now, not the one that ended yesterday", kEventsNow, "上海", {"12"}},
        {"every city's", kEventsNow, "全国", {"12"}},
        {"another city has none", kEventsNow, "杭州", {}},
        {"both run five days before the start: the later begun first", kEventsNow - 5 * kDay, "上海", {"12", "11"}},
        {"none runs once both ended", kEventsNow + 12 * kDay, "全国", {}},
    };
    // One world serves all the cases, and the clock moves back as well as forward between them, so
    // the tiles have to follow the time of the call alone.
    for (const auto& [what, at, city, ids] : cases) {
        now = at;
        EXPECT_EQ(tileIds(city), ids) << what;
    }

    // The last case left the clock twelve days on, where no event has a tile, so it is set back
    // before the first tile is read.
    now = kEventsNow;
    const auto reply = call("GetCategoryList", {{"token", ""}, {"city_name", "上海"}});
    EXPECT_FALSE(reply["result"]["city_cat"].empty()) << "the categories stay the fixture's";
    const auto& tile = reply["result"]["city_activity"][0];
    const auto event = call("GetActiveToFace", {{"token", ""}})["result"];
    EXPECT_EQ(textOf(event, "activity_id"), textOf(tile, "id")) << "the tile is the current event";
    for (const auto& [key, shown] : {std::pair{"compain_name", "周末开黑节"}, std::pair{"h5_link_url", "http://127.0.0.1:8035/event/12"},
                                     std::pair{"share_link", "http://127.0.0.1:8035/event/12/share"}, std::pair{"status", "1"}})
        EXPECT_EQ(textOf(tile, key), shown) << key;
}

TEST_F(WorldEventsTest, TheLastPlaceOfAnItemIsOneCallersAndRefusedToTheNextUntilAnOrderGivesItBack)
{
    EXPECT_EQ(placesLeftShown(), "20") << "the seed's capacity, no order holding a place yet";
    // Two places are enough to see both ends: the first sign-up leaves 1 and the tile still takes
    // sign-ups, the second leaves 0 and it does not.
    limitPlaces("2");
    ASSERT_EQ(textOf(signUp(kFirstSignUp), "code"), "8000");
    EXPECT_EQ(placesLeftShown(), "1");
    EXPECT_EQ(tileTakesSignUps(), "1");

    // An order waiting for its pay app holds the last place, even once that payment is cancelled.
    const auto waiting = signUp(kSecondSignUp, "5");
    ASSERT_EQ(textOf(waiting, "code"), "8000") << waiting;
    EXPECT_EQ(placesLeftShown(), "0");
    EXPECT_EQ(tileTakesSignUps(), "0") << "no item of the event takes sign-ups";
    // Reads the third caller's balance anew at each call, so it can be compared before and after
    // the refusals.
    const auto balance = [this] { return textOf(call("GetMemberInfo", {{"token", kThirdSignUp}})["result"], "kvr_balance"); };
    const auto before = balance();
    const auto orders = world->snapshot().rows("event_orders").size();
    // Tried with both ways to pay, since one would take the money at once and the other would
    // leave a waiting order. Neither may get past a full item.
    for (const char* payType : {"3", "5"}) {
        const auto refused = signUp(kThirdSignUp, payType);
        EXPECT_EQ(textOf(refused, "code"), "8020") << payType;
        EXPECT_EQ(textOf(refused, "msg"), "报名名额已满") << payType;
    }
    EXPECT_EQ(balance(), before) << "a refused sign-up pays nothing";
    EXPECT_EQ(world->snapshot().rows("event_orders").size(), orders) << "nor makes an order";

    // A voided order gives its place back, to the next caller.
    const auto voided = textOf(waiting["result"], "play_order_id");
    // The order's status is set in its row directly. No count of places is touched, so the place
    // can come back only because what is left is worked out from the orders.
    world->act([&voided](WorldState& state, std::time_t) {
        (*state.edit("event_orders", voided))["order_status"] = "4";
        return true;
    });
    EXPECT_EQ(placesLeftShown(), "1");
    const auto taken = signUp(kThirdSignUp);
    ASSERT_EQ(textOf(taken, "code"), "8000") << taken;
    EXPECT_EQ(placesLeftShown(), "0");

    // What was left when it was signed up for is no row of the order's detail.
    const auto detail = call("GetActiveOrderInfo", {{"token", kThirdSignUp}, {"request_id", textOf(taken, "result")}})["result"];
    // Searches the detail's whole text for the key, so the row would be found in whichever section
    // it stood.
    EXPECT_EQ(detail["activity_ext"].dump().find("post_places"), std::string::npos) << detail;
}

// An unpaid sign-up holds its place while it can be paid: until its buyer cancels it, or its pay
// window passes on the world's clock; a paid one keeps its place.
TEST_F(WorldEventsTest, AnUnpaidSignUpHoldsItsPlaceUntilItsBuyerCancelsItOrItsPayWindowPasses)
{
    limitPlaces("3");
    // Fits only a sign-up that waits for its payment, whose result is an object. The paid one
    // further down gives its id as the result itself.
    const auto idOf = [](const nlohmann::json& signedUp) { return textOf(signedUp["result"], "play_order_id"); };
    const auto first = idOf(signUp(kFirstSignUp, "5"));
    const auto second = idOf(signUp(kSecondSignUp, "5"));
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(placesLeftShown(), "1");
    const auto cancel = [this](const char* token, const std::string& id) {
        return call("CancelPlayOrder", {{"token", token}, {"play_order_id", id}, {"cancel_reason", "不想去了"}});
    };
    // Pays from the balance whatever way was chosen at the sign-up, so a refusal here comes from
    // the order's state and not from its pay type.
    const auto pay = [this](const char* token, const std::string& id) {
        return call("PayForOrder", {{"token", token}, {"play_order_id", id}, {"pay_type", "3"}});
    };
    const auto status = [this](const char* token, const std::string& id) {
        return textOf(call("GetActiveOrderInfo", {{"token", token}, {"request_id", id}})["result"], "order_status");
    };

    // Another person's order is refused with the same "8020" as one already cancelled. Only the
    // buyer's own cancelling gives the place back, from 1 to 2.
    EXPECT_EQ(textOf(cancel(kThirdSignUp, second), "code"), "8020") << "another's order";
    EXPECT_EQ(textOf(cancel(kSecondSignUp, second), "code"), "8000");
    EXPECT_EQ(placesLeftShown(), "2");
    EXPECT_EQ(status(kSecondSignUp, second), "0");
    // The status is read through both detail calls, which must agree: "0" for a cancelled order,
    // and further down "5" for an expired one.
    EXPECT_EQ(textOf(call("GetPlayOrderDetail", {{"token", kSecondSignUp}, {"play_order_id", second}})["result"], "status"), "0");
    EXPECT_EQ(textOf(pay(kSecondSignUp, second), "msg"), "订单已取消");
    EXPECT_EQ(textOf(cancel(kSecondSignUp, second), "code"), "8020") << "cancelled already";

    const auto paid = textOf(signUp(kThirdSignUp), "result");
    ASSERT_EQ(status(kThirdSignUp, paid), "2");
    // Of the three places one is held by the first caller's unpaid order and one by this paid
    // order, so one is left.
    EXPECT_EQ(placesLeftShown(), "1");
    // Both orders still standing were made at the same moment. One second before the window's end
    // the unpaid one is payable; at the full length it has expired and its place is free.
    now += kSignUpPayWindowSeconds - 1;
    EXPECT_EQ(status(kFirstSignUp, first), "1") << "payable until its window passes";
    EXPECT_EQ(placesLeftShown(), "1");
    now += 1;
    EXPECT_EQ(status(kFirstSignUp, first), "5") << "expired";
    EXPECT_EQ(textOf(call("GetPlayOrderDetail", {{"token", kFirstSignUp}, {"play_order_id", first}})["result"], "status"), "5");
    // No call cancelled the order: the passing of time is enough. Three places less the paid one
    // leave 2.
    EXPECT_EQ(placesLeftShown(), "2") << "its place is given back";
    const auto late = pay(kFirstSignUp, first);
    EXPECT_EQ(textOf(late, "code"), "8020");
    EXPECT_EQ(textOf(late, "msg"), "订单已过期");
    EXPECT_EQ(textOf(cancel(kFirstSignUp, first), "code"), "8020");
    // A day later the paid order has the status it had, so the pay window does not apply to it.
    now += kDay;
    EXPECT_EQ(status(kThirdSignUp, paid), "2") << "a paid sign-up keeps its place";
    EXPECT_EQ(placesLeftShown(), "2");
}

// Callers signing up at once for the places left: each place goes to one of them, the others are
// refused, and no place is given twice.
TEST_F(WorldEventsTest, CallersSigningUpAtOnceTakeNoMorePlacesThanAreLeft)
{
    limitPlaces("3");
    // Two callers try four times each for three places, so there are more tries than places
    // whichever thread runs first. One caller may take several places.
    constexpr int kTries = 4;
    // Both threads add to these counters, so they are atomic.
    std::atomic<int> taken = 0;
    std::atomic<int> refused = 0;
    const auto tryAll = [&](const char* token) {
        for (int i = 0; i < kTries; ++i) {
            // Pay type "5" leaves the orders unpaid, so a try can fail for want of a place but not
            // for want of money.
            const auto reply = signUp(token, "5");
            (textOf(reply, "code") == "8000" ? taken : refused) += 1;
        }
    };
    std::thread first(tryAll, kFirstSignUp);
    std::thread second(tryAll, kSecondSignUp);
    first.join();
    second.join();
    // How the three places are shared between the callers depends on the threads, so only the
    // totals are checked: 3 taken and 5 of the 8 tries refused.
    EXPECT_EQ(taken, 3);
    EXPECT_EQ(refused, 2 * kTries - 3);
    EXPECT_EQ(placesLeftShown(), "0");
}

// The seed's event order and one signed up now show their price and count in the same units: the
// price in 元, as the order screens write a price, and the count in the item's unit.
TEST_F(WorldEventsTest, EveryEventOrderShowsItsPriceInYuanAndItsCountInTheItemsUnit)
{
    // Signs up with a chosen count of 2 hours, unlike the helper, which sends no fields, so that
    // the order has a count to show.
    const auto signedUp = call("CreateActiveToOrder", {{"token", kFirstSignUp}, {"activity_id", "12"}, {"activity_item_id", "7"}, {"pay_type", "3"},
                                                       {"activity_ext", {{{"key", "post_hours"}, {"value", "2"}}}}});
    ASSERT_EQ(textOf(signedUp, "code"), "8000") << signedUp;
    // 5048 is the seed's order and the other was just made. Running both through the same checks
    // shows that the two kinds of row are written alike.
    for (const auto& id : {std::string("5048"), textOf(signedUp, "result")}) {
        const auto detail = call("GetActiveOrderInfo", {{"token", kFirstSignUp}, {"request_id", id}})["result"];
        // Gathers the units of both sections by key, so a check does not depend on which section
        // holds the row. A key that is missing reads as an empty text and fails.
        std::map<std::string, std::string> units;
        for (const char* section : {"section0", "section1"})
            for (const auto& row : detail["activity_ext"][section])
                units[textOf(row, "key")] = textOf(row, "unit");
        EXPECT_EQ(units["post_price"], "元") << id;
        EXPECT_EQ(units["post_hours"], "小时") << id;
        EXPECT_EQ(textOf(detail, "total_unit"), "元") << id;
        const auto order = call("GetPlayOrderDetail", {{"token", kFirstSignUp}, {"play_order_id", id}})["result"];
        EXPECT_EQ(textOf(order, "unit"), "小时") << id;
    }
}

// A tile's page shows its own event and an item's page its own item, with the facts of their rows.
TEST_F(WorldEventsTest, EachEventAndItemPageShowsItsOwnRows)
{
    // The page is looked up by its full address, as a client would open it, and read from a
    // snapshot of the rows at that moment.
    const auto pageAt = [this](const std::string& path) { return eventPage(world->snapshot(), "http://127.0.0.1:8035" + path); };
    struct Case {
        const char* what;
        const char* path;
        std::vector<const char*> shown;
    };
    // Events and items share one form of address: 12 and 11 are events, while 7 and 31 are items.
    // An item's page has the item's name as its title, and an event's page lists its items under
    // its own heading.
    const Case cases[] = {
        {"the running event's page, its tile's", "/event/12",
         {"<title>周末开黑节</title>", "<h1>周末开黑节</h1>", "<h2>陪玩一小时</h2>", "报名费：12.50 元", "段位：青铜、白银、黄金",
          "地点：星耀网咖（长宁店）（上海市长宁区长宁路1018号龙之梦购物中心3楼）", "时间：周六 20:00", "剩余名额：20", "<li>余额支付</li>"}},
        {"its share page", "/event/12/share", {"<h1>周末开黑节</h1>", "<h2>陪玩一小时</h2>"}},
        {"an item's page", "/event/7", {"<title>陪玩一小时</title>", "<h1>陪玩一小时</h1>", "剩余名额：20", "<li>支付宝支付</li>"}},
        {"an item's page with its lottery", "/event/31", {"<h1>周末开黑节</h1>", "报名即可参与抽奖，每周日 20:00 公布中奖名单"}},
        {"the ended event's page", "/event/11", {"<h1>春季开黑月</h1>", "<h2>周末开黑节</h2>", "<h2>五一城市赛</h2>"}},
    };
    for (const auto& [what, path, shown] : cases) {
        const auto page = pageAt(path);
        ASSERT_TRUE(page) << what;
        for (const char* text : shown)
            EXPECT_NE(page->find(text), std::string::npos) << what << ": " << text << "\n" << *page;
    }
    // An unknown id, the share page of one and an unknown path give no page at all rather than an
    // empty one.
    for (const char* unknown : {"/event/404", "/event/404/share", "/elsewhere/12"})
        EXPECT_FALSE(pageAt(unknown)) << unknown;
    EXPECT_FALSE(eventPage(world->snapshot(), "https://elsewhere.example/event/12")) << "another host's";

    // The places a sign-up took, and a name that would be markup, as they stand now.
    ASSERT_EQ(textOf(signUp(kFirstSignUp), "code"), "8000");
    // Renames the event to a text with tags in it. The page must show the tags as text, with the
    // angle brackets escaped, or a name could change the page's markup.
    world->act([](WorldState& state, std::time_t) {
        (*state.edit("events", "12"))["compain_name"] = "<b>开黑</b>";
        return true;
    });
    const auto page = pageAt("/event/12");
    // The seed's 20 places less the one just signed up for. The page is made from the rows as they
    // stand, not from the seed.
    EXPECT_NE(page->find("剩余名额：19"), std::string::npos) << *page;
    EXPECT_NE(page->find("<h1>&lt;b&gt;开黑&lt;/b&gt;</h1>"), std::string::npos) << *page;
}

} // namespace
} // namespace devserver

namespace devserver {
namespace {

// Adds the signed-in viewer to the fixture above. The pass is the link between the two halves: the
// home tile gives it out and the sign-up form has to send it back.
class EventPageSignUpTest : public WorldEventsTest {
protected:
    /// The page pass in the address of the running event's tile as `token` is shown it, once
    /// he has signed in.
    std::string passOf(const char* token)
    {
        // The session must be opened first, because the tile of a person who never signed in
        // carries no pass. Calling this twice for the same person gives the same pass again.
        world->act([token](WorldState& state, std::time_t at) {
            openSession(state, token, at);
            return true;
        });
        const auto link = textOf(call("GetCategoryList", {{"token", token}, {"city_name", "上海"}})["result"]["city_activity"][0], "h5_link_url");
        // The pass is the last part of the address, so everything after the six characters of the
        // marker belongs to it. With no marker the result is empty.
        const auto marker = link.find("&pass=");
        return marker == std::string::npos ? std::string() : link.substr(marker + 6);
    }

    /// What the page form `form` of `viewer` (with `pass`) sends for 陪玩一小时, with `changes`.
    static nlohmann::json form(const std::string& viewer, const std::string& pass, const nlohmann::json& changes = nlohmann::json::object())
    {
        // The form's id is "f1" unless `changes` gives another. Two calls with the same viewer and
        // id therefore stand for one form sent twice.
        nlohmann::json body{{"viewer", viewer}, {"pass", pass}, {"form", "f1"}, {"activity_id", "12"}, {"activity_item_id", "7"},
                            {"pay_type", "3"},
                            {"activity_ext", {{{"key", "post_hours"}, {"value", "2"}}, {{"key", "post_level"}, {"value", "白银"}}}}};
        // A changed key replaces the old value whole. A case that gives its own activity_ext sends
        // only the fields it lists, without the usual count and level.
        body.update(changes);
        return body;
    }

    std::size_t eventOrders() const
    {
        return world->read([](const WorldState& state) { return state.rows("event_orders").size(); });
    }
    Cents balanceOf(const char* token) const
    {
        return world->read([token](const WorldState& state) { return state.balance(*state.user(token)); });
    }
    // Writes the page for the first caller and event 12 whatever the reply is, so it serves for
    // refusals as well as for orders.
    std::string answerPage(const std::string& pass, const nlohmann::json& reply) const
    {
        return world->read([&](const WorldState& state) { return signUpAnswerPage(state, "12", PageViewer{kFirstSignUp, pass}, reply); });
    }
};

TEST_F(EventPageSignUpTest, TheViewersTileLeadsToHisFormWhoseOrderWaitsForThePaymentThePageAsks)
{
    const auto pass = passOf(kFirstSignUp);
    ASSERT_EQ(pass.size(), 32U);
    EXPECT_EQ(passOf(kFirstSignUp), pass) << "the pass is kept";
    EXPECT_NE(passOf(kSecondSignUp), pass) << "each viewer his own";
    EXPECT_EQ(textOf(call("GetCategoryList", {{"token", ""}, {"city_name", "上海"}})["result"]["city_activity"][0], "h5_link_url"),
              "http://127.0.0.1:8035/event/12")
        << "a visitor's tile leads to the page without a form";
    EXPECT_EQ(textOf(call("GetCategoryList", {{"token", kThirdSignUp}, {"city_name", "上海"}})["result"]["city_activity"][0], "h5_link_url"),
              "http://127.0.0.1:8035/event/12")
        << "nor has a person who never signed in a pass";
    // The reply audit derives the tile's address from the viewer's row of passes.
    auto tiles = call("GetCategoryList", {{"token", kFirstSignUp}, {"city_name", "上海"}});
    // The audit must accept the tile as the world gave it before the changed address below means
    // anything. With another viewer's pass put in, exactly one fault is expected.
    EXPECT_TRUE(auditThings(world->snapshot(), tiles).empty());
    tiles["result"]["city_activity"][0]["h5_link_url"] = "http://127.0.0.1:8035/event/12?viewer=" + std::string(kFirstSignUp) + "&pass=" + passOf(kSecondSignUp);
    EXPECT_EQ(auditThings(world->snapshot(), tiles).size(), 1U) << "another viewer's pass";

    // Passing no viewer gives the page as a visitor sees it, with the ways to pay as a list. With
    // a viewer and his pass the same address has the form in their place.
    const auto pageFor = [this](const std::optional<PageViewer>& viewer) {
        return *eventPage(world->snapshot(), "http://127.0.0.1:8035/event/12", viewer);
    };
    const auto withForm = pageFor(PageViewer{kFirstSignUp, pass});
    for (const char* shown : {"<form action=\"/event/12/signup\" method=\"get\">", "name=\"pass\" value=\"" , "name=\"item\" value=\"7\"",
                              "<legend>时长</legend>", "name=\"post_hours\" value=\"1\" checked>1小时", "value=\"5\">5小时",
                              "<legend>段位</legend>", "name=\"post_level\" value=\"白银\">白银", "<legend>支付方式</legend>",
                              "name=\"pay_type\" value=\"3\" checked>余额支付", "value=\"5\">支付宝支付", "<button type=\"submit\">报名</button>"})
        EXPECT_NE(withForm.find(shown), std::string::npos) << shown << "\n" << withForm;
    // The field goes up to 5, so the choice after it must not be there. The check that "5" is
    // offered stands in the list above.
    EXPECT_EQ(withForm.find("value=\"6\">6小时"), std::string::npos) << "no more than the field's largest count";
    EXPECT_EQ(withForm.find("<li>余额支付</li>"), std::string::npos) << "the form offers the ways";
    const auto plain = pageFor(std::nullopt);
    EXPECT_EQ(plain.find("<form"), std::string::npos);
    EXPECT_NE(plain.find("<li>余额支付</li>"), std::string::npos);

    // The order is the viewer's, at the item's price times the count chosen, and nothing is paid yet.
    world->act([](WorldState& state, std::time_t) {
        (*state.edit("events", "12"))["items"][0]["huodong_price"] = "9.90";
        return true;
    });
    const auto balance = balanceOf(kFirstSignUp);
    // Pay type "3" is sent here too, but unlike the client's own sign-up this call does not take
    // the money. The order is left in the state "1" until PayForOrder is called, so the balance
    // must stay the same.
    const auto made = call(kEventPageSignUpMethod, form(kFirstSignUp, pass));
    ASSERT_EQ(textOf(made, "code"), "8000") << made;
    const auto id = textOf(made, "result");
    const auto detail = call("GetActiveOrderInfo", {{"token", kFirstSignUp}, {"request_id", id}})["result"];
    EXPECT_EQ(textOf(detail, "total_fee"), "19.80");
    EXPECT_EQ(textOf(detail, "hours"), "2");
    EXPECT_EQ(textOf(detail, "order_status"), "1") << "waiting for its payment";
    EXPECT_FALSE(detail.contains("form")) << "the form's id is no fact of the detail";
    std::map<std::string, std::string> rows;
    for (const auto& row : detail["activity_ext"]["section0"])
        rows[textOf(row, "name")] = textOf(row, "value");
    EXPECT_EQ(rows["段位"], "白银");
    EXPECT_EQ(rows["时长"], "2");
    EXPECT_EQ(balanceOf(kFirstSignUp), balance);
    const auto order = call("GetPlayOrderDetail", {{"token", kFirstSignUp}, {"play_order_id", id}})["result"];
    EXPECT_EQ(textOf(order, "pay_type"), "3");

    // The same form sent again (a reload, going back) answers its order and makes no other.
    const auto orders = eventOrders();
    // The form's id ties the second sending to the first order, so the reply names the same order
    // and the number of orders does not grow.
    EXPECT_EQ(textOf(call(kEventPageSignUpMethod, form(kFirstSignUp, pass)), "result"), id);
    EXPECT_EQ(eventOrders(), orders);

    // The answer asks the client to pay the order by the way chosen, and says so once it is paid.
    const auto waiting = answerPage(pass, made);
    // The page carries the payment request as data, with the way to pay and the order's id, and
    // asks to be loaded again when the payment is answered. That reload sends the form again,
    // which is why a repeated form must answer its order.
    for (const std::string& shown : std::vector<std::string>{"<title>等待支付</title>", "<h1>周末开黑节</h1>", "<h2>陪玩一小时</h2>", "段位：白银", "合计：19.80 元",
                                    "支付方式：余额支付", "订单已提交，正在支付…",
                                    "<script type=\"application/json\" data-bridge-call=\"payForJSInKvr\">{\"pay_type\":\"3\",\"play_order_id\":\"" + id + "\"}</script>",
                                    "<script type=\"application/json\" data-bridge-handler=\"payInKvrCallback\" data-then=\"reload\"></script>"})
        EXPECT_NE(waiting.find(shown), std::string::npos) << shown << "\n" << waiting;
    ASSERT_EQ(textOf(call("PayForOrder", {{"token", kFirstSignUp}, {"play_order_id", id}, {"pay_type", "3"}}), "code"), "8000");
    // 19.80 is 1980 cents, taken once, and only now that the payment itself was called.
    EXPECT_EQ(balanceOf(kFirstSignUp), balance - 1980);
    // The same form is sent a third time, as the reload would do. It finds its order paid, so the
    // page tells of success and holds no script that would ask for the payment again.
    const auto paid = answerPage(pass, call(kEventPageSignUpMethod, form(kFirstSignUp, pass)));
    EXPECT_NE(paid.find("<title>报名成功</title>"), std::string::npos) << paid;
    EXPECT_NE(paid.find("报名成功，订单已支付"), std::string::npos) << paid;
    EXPECT_EQ(paid.find("<script"), std::string::npos) << "a paid order asks nothing";
}

TEST_F(EventPageSignUpTest, AFormTheWorldCannotTakeMakesNoOrderAndItsAnswerSaysWhy)
{
    const auto pass = passOf(kFirstSignUp);
    const auto othersPass = passOf(kSecondSignUp);
    struct Case {
        const char* what;
        nlohmann::json changes;
        const char* code;
        const char* msg;
    };
    // An empty message means that only the code is checked, as for the three cases whose viewer
    // and pass do not belong together. In the others the pass is right and one part of the form is
    // wrong. Item 31 is refused as over, since its event 11 has ended.
    const Case cases[] = {
        {"a wrong pass", {{"pass", "0123456789abcdef0123456789abcdef"}}, "10001", ""},
        {"another viewer's pass", {{"pass", othersPass}}, "10001", ""},
        {"a pass naming a public id alone", {{"viewer", kThirdSignUp}, {"pass", ""}}, "10001", ""},
        {"no form id", {{"form", ""}}, "8020", "报名表已失效，请重新打开活动页"},
        {"a count of 0", {{"activity_ext", {{{"key", "post_hours"}, {"value", "0"}}}}}, "8020", "数量不正确"},
        {"a count that is no number", {{"activity_ext", {{{"key", "post_hours"}, {"value", "two"}}}}}, "8020", "数量不正确"},
        {"an option the item lacks", {{"activity_ext", {{{"key", "post_level"}, {"value", "王者"}}}}}, "8020", "没有这个选项"},
        {"a pay way the page lacks", {{"pay_type", "9"}}, "8020", "不支持的支付方式"},
        {"another event's item", {{"activity_id", "11"}, {"activity_item_id", "31"}}, "8086", "活动已结束"},
    };
    const auto orders = eventOrders();
    for (const auto& [what, changes, code, msg] : cases) {
        const auto reply = call(kEventPageSignUpMethod, form(kFirstSignUp, pass, changes));
        EXPECT_EQ(textOf(reply, "code"), code) << what << reply;
        // A refusal with a message must also reach the viewer: the answer page is titled as a
        // failed sign-up and repeats the message as its own paragraph.
        if (*msg) {
            EXPECT_EQ(textOf(reply, "msg"), msg) << what;
            const auto page = answerPage(pass, reply);
            EXPECT_NE(page.find("<title>报名未成功</title>"), std::string::npos) << what << page;
            EXPECT_NE(page.find("<p>" + std::string(msg) + "</p>"), std::string::npos) << what << page;
        }
    }
    EXPECT_EQ(eventOrders(), orders);
    // With no viewer the page does not speak of the form at all but tells the reader to sign in
    // through the client first.
    const auto stranger = world->read([](const WorldState& state) { return signUpAnswerPage(state, "12", std::nullopt, notSignedIn()); });
    EXPECT_NE(stranger.find("请在客户端登录后，从首页的活动进入报名"), std::string::npos) << stranger;

    // The last place taken, the next form is refused and the page offers none.
    limitPlaces("1");
    // The form "f1" was refused several times above and is still accepted here, so a refusal does
    // not use the form's id up.
    ASSERT_EQ(textOf(call(kEventPageSignUpMethod, form(kFirstSignUp, pass)), "code"), "8000");
    // The second viewer also sends "f1" and is refused for want of a place, not answered with the
    // first viewer's order. A form's id counts only together with its viewer.
    const auto full = call(kEventPageSignUpMethod, form(kSecondSignUp, othersPass));
    EXPECT_EQ(textOf(full, "msg"), "报名名额已满") << full;
    const auto page = *eventPage(world->snapshot(), "http://127.0.0.1:8035/event/12", PageViewer{kSecondSignUp, othersPass});
    // A full item shows the refusal's text in place of the form, even to a viewer with a valid
    // pass, and the ways to pay come back as a plain list.
    EXPECT_EQ(page.find("<form"), std::string::npos) << page;
    EXPECT_NE(page.find("<p>报名名额已满</p>"), std::string::npos) << page;
    EXPECT_NE(page.find("<li>余额支付</li>"), std::string::npos) << page;

    // Once the event is over its form is refused as the client's order form is.
    now = kEventsNow + 12 * kDay;
    // Sent under a new id because "f1" already has an order of this viewer. The refusal is then
    // about the event being over and not about a form sent twice.
    EXPECT_EQ(textOf(call(kEventPageSignUpMethod, form(kFirstSignUp, pass, {{"form", "f2"}})), "code"), "8086");
}

} // namespace
} // namespace devserver
