// The buyer's and the god's order lists drawn from the order rows (the caller's side, the filter's
// states, the page asked for), deleting an order from one's own list, and the order a chat heads with.
#include "devserver/World.h"

#include "support/PlatformTest.h"
#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace devserver {
namespace {

using test::code;

// Reads the order lists page by page through call() and compares them with the order rows of a
// snapshot, then changes orders by rating, creating, deleting and confirming them and reads again.
// page() fetches one page, listed() joins the pages into one sequence of ids, and ordersNaming()
// works out from the rows alone which orders belong to a side. 小柯 is a buyer in some seed orders
// and the god in others, so one token serves to test both lists. The last test leaves the lists
// and checks which order a chat between two people shows.
constexpr const char* kListsBuyer = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, the buyer of 48xx-50xx, god 2001 of 60xx
constexpr const char* kListsGod = "3c59dc048e8850243be8079a5c74d079";   // 小鹿, god 301, who served 小柯's orders
constexpr const char* kListsOther = "c4ca4238a0b923820dcc509a6f75849b"; // 阿晴, neither side of any seed order
constexpr std::time_t kListsNow = 1716170400;

class WorldOrderListsTest : public test::WorldCallTest {
protected:
    WorldOrderListsTest() : WorldCallTest(kListsNow) {}

    /// The rows of one page of `method`'s list as `token`.
    nlohmann::json page(const std::string& method, const std::string& token, const std::string& filter, int number, const char* size = "20")
    {
        const auto reply = call(method, {{"token", token}, {"order_status", filter}, {"pageno", std::to_string(number)}, {"pagesize", size}});
        EXPECT_EQ(code(reply), "8000") << method << reply;
        // The buyer's reply nests its rows under "order_list", while the god's reply has them
        // directly as "result".
        return method == "GetBuyerOrderList" ? reply["result"]["order_list"] : reply["result"];
    }

    /// The ids of every page of `method`'s list as `token`, in the order shown.
    std::vector<std::string> listed(const std::string& method, const std::string& token, const std::string& filter = "",
                                    const char* size = "20")
    {
        std::vector<std::string> ids;
        // Pages count from 0 and reading stops at the first one without rows, so the lists must
        // answer a page past their end with an empty one.
        for (int number = 0;; ++number) {
            const auto rows = page(method, token, filter, number, size);
            if (!rows.is_array() || rows.empty())
                return ids;
            for (const auto& row : rows)
                ids.push_back(textOf(row, "id"));
        }
    }

    /// The ids of the orders whose detail names `token` under `side` ("user_token", "god_token").
    std::set<std::string> ordersNaming(const std::string& token, const char* side)
    {
        // The expected set is built from the rows and not from a list call, so it can contradict
        // the lists. It knows nothing of deletions: it matches a list from which its owner has
        // deleted nothing.
        std::set<std::string> ids;
        // The snapshot needs a name here, because items() walks rows that belong to it.
        const auto held = world->snapshot();
        for (const auto& [id, order] : held.rows("orders").items())
            if (textOf(order["detail"], side) == token)
                ids.insert(id);
        return ids;
    }
};

TEST_F(WorldOrderListsTest, EachListHoldsTheOrdersOfItsSideUnderTheFilterAPageAtATime)
{
    const auto held = world->snapshot();
    const auto& categories = held.rows("categories");
    const struct {
        const char* what;
        const char* method;
        const char* token;
        const char* side;
    } lists[] = {
        {"小柯's orders as a buyer", "GetBuyerOrderList", kListsBuyer, "user_token"},
        {"小鹿's orders as a god", "GetSellerOrderList", kListsGod, "god_token"},
    };
    for (const auto& [what, method, token, side] : lists) {
        const auto all = listed(method, token);
        const std::set<std::string> shown(all.begin(), all.end());
        // A set drops repeated ids, so equal sizes mean that no id was listed twice.
        EXPECT_EQ(shown.size(), all.size()) << what << ": no order on two pages";
        EXPECT_EQ(shown, ordersNaming(token, side)) << what;
        // Pages of seven hold the same orders in the same order.
        std::vector<std::string> bySeven;
        // Pages 0 and 1 of seven rows give 14 ids, which must be the first 14 of the full list.
        // The seed therefore has to hold at least 14 orders on both sides.
        for (const int number : {0, 1})
            for (const auto& row : page(method, token, "", number, "7"))
                bySeven.push_back(textOf(row, "id"));
        EXPECT_EQ(bySeven, std::vector<std::string>(all.begin(), all.begin() + 14)) << what;
        std::size_t filtered = 0;
        for (const char* filter : {"unfinished", "finished"})
            for (const auto& id : listed(method, token, filter)) {
                const auto status = textOf(held.order(id)->at("detail"), "status");
                // States 1, 2, 6 and 7 count as unfinished and the rest as finished. An order in
                // state 6 listed under "finished" would make `open` true against an expected
                // false.
                const bool open = status == "1" || status == "2" || status == "6" || status == "7";
                EXPECT_EQ(open, std::string(filter) == "unfinished") << what << " " << filter << " " << id << " " << status;
                ++filtered;
            }
        // The check above puts each listed order under its right filter; the equal count then
        // shows that none was left out of both.
        EXPECT_EQ(filtered, all.size()) << what << ": every order under one filter or the other";
        for (const auto& row : page(method, token, "", 0, "500")) {
            const auto category = textOf(row, "play_category");
            // Rows whose play_category is not among the categories are passed over, as there is no
            // icon to compare them with.
            if (categories.contains(category)) {
                EXPECT_EQ(textOf(row, "cat_icon"), textOf(categories.at(category), "cat_icon")) << what << " " << textOf(row, "id");
            }
        }
    }
    // A god's row names the buyer; a buyer's names the god.
    const auto godsRow = page("GetSellerOrderList", kListsGod, "", 0)[0];
    EXPECT_EQ(textOf(godsRow, "nickname"), "小柯");
    EXPECT_EQ(textOf(godsRow, "god_token"), "");
    EXPECT_EQ(textOf(page("GetBuyerOrderList", kListsBuyer, "", 0)[0], "nickname"), "小鹿");
    EXPECT_TRUE(listed("GetBuyerOrderList", kListsOther).empty()) << "阿晴 bought nothing";
    EXPECT_EQ(code(call("GetBuyerOrderList", {{"token", kListsBuyer}, {"pagesize", "0"}})), "8020");
}

TEST_F(WorldOrderListsTest, AChangedOrderKeepsItsPlaceAndANewOneHeadsTheFirstPage)
{
    // The order of ids before any change, against which the list is compared after the rating and
    // counted after the new order.
    const auto before = listed("GetBuyerOrderList", kListsBuyer);
    // The oldest order has a higher id than 4800, which stands before it, so the list does not go
    // by id.
    ASSERT_EQ(before.back(), "5070") << "the oldest";
    // 小鹿 rates 小柯 for 4800, which stands on the last page.
    ASSERT_EQ(code(call("GodRateBuyer", {{"token", kListsGod}, {"play_order_id", "4800"}, {"rate_score", "5"}})), "8000");
    // Equal sequences show that rating an order does not move it up: its place does not depend on
    // when it was last changed.
    EXPECT_EQ(listed("GetBuyerOrderList", kListsBuyer), before);
    // Page 2 is the third page, places 41 to 60 at 20 rows a page; 4800 has to stand there for the
    // search below to find it.
    const auto last = page("GetBuyerOrderList", kListsBuyer, "", 2);
    const auto rated = std::find_if(last.begin(), last.end(), [](const nlohmann::json& row) { return textOf(row, "id") == "4800"; });
    ASSERT_NE(rated, last.end());
    EXPECT_EQ(textOf(*rated, "god_is_rate"), "1");

    const auto made = call("CreatePlayOrderV3", {{"token", kListsBuyer}, {"god_id", "301"}, {"play_category", "201"},
                                                 {"begin_time", "2024-05-20 20:00"}, {"end_time", "2024-05-20 21:00"}, {"pay_type", "3"}});
    ASSERT_EQ(code(made), "8000") << made;
    EXPECT_EQ(listed("GetBuyerOrderList", kListsBuyer).front(), textOf(made, "result"));
    EXPECT_EQ(listed("GetBuyerOrderList", kListsBuyer, "unfinished").front(), textOf(made, "result"));
    EXPECT_EQ(listed("GetSellerOrderList", kListsGod).front(), textOf(made, "result"));
    // Exactly one more row: the new order is on the list once and pushed no other off it.
    EXPECT_EQ(listed("GetBuyerOrderList", kListsBuyer).size(), before.size() + 1);
}

TEST_F(WorldOrderListsTest, ADeletedOrderLeavesOnlyItsDeletersList)
{
    // Looks through all pages, so a missing id is really off the list and not just on a later
    // page.
    const auto onList = [this](const char* method, const char* token, const std::string& id) {
        const auto ids = listed(method, token);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    // The ids are taken as JSON so that a case can send a wrong shape: {"5043"} becomes an array
    // of one, while a bare "5044" stays a string and is refused.
    const auto remove = [this](const char* token, nlohmann::json ids) {
        return call("UserDeletePlayOrder", {{"token", token}, {"play_order_id_list", std::move(ids)}});
    };
    // 5043: 小柯's order with 小鹿, cancelled.
    ASSERT_EQ(code(remove(kListsBuyer, {"5043"})), "8000");
    EXPECT_FALSE(onList("GetBuyerOrderList", kListsBuyer, "5043"));
    // 小柯 is also a god, so his other list is checked as well: the order must not turn up there
    // instead.
    EXPECT_FALSE(onList("GetSellerOrderList", kListsBuyer, "5043"));
    EXPECT_TRUE(onList("GetSellerOrderList", kListsGod, "5043")) << "the god's list keeps it";
    // Deleting takes the order off a list but keeps the order itself, and both sides can still
    // open it, the one who deleted it included.
    for (const char* token : {kListsBuyer, kListsGod})
        EXPECT_EQ(code(call("GetPlayOrderDetail", {{"token", token}, {"play_order_id", "5043"}})), "8000") << token;
    EXPECT_EQ(code(remove(kListsBuyer, {"5043"})), "8000") << "deleting it again changes nothing";

    // In the case of two ids the deletable 5044 comes before the running 5021. A world that
    // deleted one id at a time would have dropped 5044 before it met the refusal, which the check
    // after the loop would show.
    const struct {
        const char* what;
        const char* token;
        nlohmann::json ids;
        const char* code;
    } refusals[] = {
        {"an order still running", kListsBuyer, {"5021"}, "8020"},
        {"a list with a running order deletes none of it", kListsBuyer, {"5044", "5021"}, "8020"},
        {"someone else's order", kListsOther, {"5044"}, "8020"},
        {"an order the world does not have", kListsBuyer, {"404"}, "8020"},
        {"a finished order its god has not rated the buyer of", kListsBuyer, {"6004"}, "8020"},
        {"an id that is no list", kListsBuyer, "5044", "8020"},
        {"an empty list", kListsBuyer, nlohmann::json::array(), "8020"},
        {"an unknown token", "nobody", {"5044"}, "10001"},
    };
    // The last field is bound as `expected` because the name `code` would hide the function called
    // in the loop.
    for (const auto& [what, token, ids, expected] : refusals) {
        const auto reply = remove(token, ids);
        EXPECT_EQ(code(reply), expected) << what;
        EXPECT_FALSE(textOf(reply, "msg").empty()) << what;
    }
    EXPECT_TRUE(onList("GetBuyerOrderList", kListsBuyer, "5044")) << "a refused deletion deletes nothing";
    EXPECT_TRUE(onList("GetBuyerOrderList", kListsBuyer, "5021"));

    // 小柯 served 朵朵 in 6004: once he rated her he may delete it.
    ASSERT_EQ(code(call("GodRateBuyer", {{"token", kListsBuyer}, {"play_order_id", "6004"}, {"rate_score", "4"}})), "8000");
    ASSERT_EQ(code(remove(kListsBuyer, {"6004"})), "8000");
    // The same request was refused in the table above; the rating in between is what lets it pass.
    // 小柯 is the god of 6004, so it is his seller's list that loses it.
    EXPECT_FALSE(onList("GetSellerOrderList", kListsBuyer, "6004"));
}

TEST_F(WorldOrderListsTest, AChatHeadsWithTheRunningOrderBetweenTheTwoElseTheLatest)
{
    // The lambda returns a copy of "result", so the reply it was taken from may go.
    const auto identity = [this](const char* me, const char* partner) {
        return call("GetChatUserIdentity", {{"token", me}, {"user_token", partner}})["result"];
    };
    // `seller` tells whether `me` is the order's god: 5021 gives "0" for 小柯 and "1" for 小鹿, though
    // both see the same order. `header` is "1" while the order shown is running and "3" in the
    // case where all orders have ended and the partner is no god.
    const struct {
        const char* what;
        const char* me;
        const char* partner;
        const char* order;
        const char* seller;
        const char* header;
    } cases[] = {
        {"小柯 with 小鹿, who serves 5021 now", kListsBuyer, kListsGod, "5021", "0", "1"},
        {"小鹿 with 小柯, the other side of it", kListsGod, kListsBuyer, "5021", "1", "1"},
        {"小柯 with 阿俊, whose 6000 waits for him", kListsBuyer, "buyer000000000000000000000000000", "6000", "1", "1"},
        {"小柯 with 朵朵, whose orders all ended; she is no god to order again", kListsBuyer, "buyer040000000000000000000000000", "6004", "1",
         "3"},
    };
    for (const auto& [what, me, partner, order, seller, header] : cases) {
        const auto shown = identity(me, partner);
        EXPECT_EQ(textOf(shown["order"], "order_id"), order) << what;
        EXPECT_EQ(textOf(shown["order"], "is_seller"), seller) << what;
        EXPECT_EQ(textOf(shown, "ismy_ordernumber"), header) << what;
    }
    // With 5021 completed the next running order between them heads the chat; it waits for 小鹿.
    ASSERT_EQ(code(call("BuyerConfirmPlayOrder", {{"token", kListsBuyer}, {"play_order_id", "5021"}})), "8000");
    // With 5021 out of the way the chat moves on to another order. It is recognised by its state
    // "1", not by its id, and the header stays "1" because that order is running too.
    const auto next = identity(kListsBuyer, kListsGod);
    EXPECT_EQ(textOf(next["order"], "status"), "1") << next;
    EXPECT_EQ(textOf(next, "ismy_ordernumber"), "1");
}

} // namespace
} // namespace devserver
