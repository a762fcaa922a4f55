// The god's grab list drawn from the request rows: each god sees the requests others published in
// the categories he grabs, newest first, with his own standing on each and the buyer of each as
// the buyer's row tells; a grab changes that standing for him alone.
#include "devserver/ServiceTime.h"

#include "tools/devserver/ReplyCode.h"
#include "tools/devserver/WorldCallTest.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <ostream>
#include <string>
#include <vector>

namespace devserver::grab_list_test {
namespace {

using devserver::test::code;

constexpr const char* kXiaoKe = "9f86d081884c7d659a2feaa0c55ad015"; // 小柯, god 2001: 王者荣耀 and 陪唱
constexpr const char* kXiaoLu = "3c59dc048e8850243be8079a5c74d079"; // 小鹿, god 301: K歌
constexpr std::time_t kNow = 1716170400;                             // 2024-05-20 10:00 in the service's zone

// One row of the list cut down to what the tests compare. For the god, 0 is not grabbed, 1 grabbed
// and 2 chosen. For the request, 6 is open, 7 his, 8 gone to another god and 10 cancelled or run
// out. The request's value also depends on who asks: 7288 reads 7 to 小柯, who was chosen, and 8 to
// 小鹿.
struct Listed {
    std::string id;
    std::string status;        // the god's own standing
    std::string requestStatus; // the request's
    // Lets whole lists be compared at once, so a wrong order, a missing row and an extra row all
    // fail the same expectation.
    bool operator==(const Listed&) const = default;
};

// GoogleTest prints values through this operator, so a failed comparison shows rows such as `7301
// 0/6` instead of raw bytes. It must stay in the namespace of Listed to be found.
std::ostream& operator<<(std::ostream& out, const Listed& listed)
{
    return out << listed.id << " " << listed.status << "/" << listed.requestStatus;
}

class WorldGrabListTest : public devserver::test::WorldCallTest {
protected:
    // Sets the clock the world starts with. A test can move `now` afterwards to let time pass
    // between two calls.
    WorldGrabListTest() : WorldCallTest(kNow) {}

    // Page number and size are passed as text, as the request body carries them, so a test can
    // also send an empty or a non-numeric size.
    nlohmann::json page(const char* token, const char* godId, const char* pageNo = "0", const char* size = "10")
    {
        return call("GodGetRequestList", {{"token", token}, {"god_id", godId}, {"pageno", pageNo}, {"pagesize", size}});
    }

    std::vector<Listed> listed(const char* token, const char* godId, const char* pageNo = "0", const char* size = "10")
    {
        std::vector<Listed> rows;
        // The reply is kept in a variable because the loop walks a reference into it; looping over
        // `page(...)["result"]` directly would leave that reference pointing into a destroyed
        // temporary.
        const auto reply = page(token, godId, pageNo, size);
        for (const auto& row : reply["result"])
            rows.push_back({textOf(row, "play_order_id"), textOf(row, "status"), textOf(row, "request_status")});
        return rows;
    }

    std::string grab(const char* token, const char* godId, const char* id)
    {
        return code(call("GodConfrirmRequst", {{"token", token}, {"god_id", godId}, {"play_order_id", id}}));
    }
};

TEST_F(WorldGrabListTest, EachGodListsTheRequestsOfTheCategoriesHeGrabsNewestFirstWithHisOwnStanding)
{
    struct Case {
        const char* who;
        const char* token;
        const char* godId;
        std::vector<Listed> rows;
    };
    // The two lists overlap on purpose. 7298 reads 1/6 to 小柯, who grabbed it, and 0/6 to 小鹿, who
    // did not, so the standing has to be worked out for the god who asks.
    const Case cases[] = {
        {"小柯: open, grabbed by him, taken by 阿狸, his chosen free one, cancelled",
         kXiaoKe,
         "2001",
         {{"7301", "0", "6"}, {"7298", "1", "6"}, {"7290", "0", "8"}, {"7288", "2", "7"}, {"7270", "0", "10"}}},
        {"小鹿: the 王者荣耀 requests and the one of K歌", kXiaoLu, "301",
         {{"7298", "0", "6"}, {"7294", "0", "6"}, {"7290", "0", "8"}, {"7288", "0", "8"}, {"7270", "0", "10"}}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(listed(each.token, each.godId), each.rows) << each.who;
}

TEST_F(WorldGrabListTest, ARowShowsTheBuyerAsHerRowAndRatingsTellAndThePlaceFromTheGod)
{
    // The top row of the list checked above. The id is asserted first, since the expected values
    // below belong to this one request.
    const auto row = page(kXiaoKe, "2001")["result"][0];
    ASSERT_EQ(textOf(row, "play_order_id"), "7301");
    EXPECT_EQ(textOf(row, "customer_nickname"), "阿捷");
    EXPECT_EQ(textOf(row, "customer_gender"), "1");
    EXPECT_EQ(textOf(row, "birthday"), "2000-03-02");
    EXPECT_EQ(textOf(row, "customer_avatar"), "http://127.0.0.1:8035/files/upload/avatar-customer-5301.jpg");
    EXPECT_EQ(textOf(row, "user_id"), "5301");
    // Three ratings by the gods of his orders: 5, 4 and 4.5.
    EXPECT_EQ(textOf(row, "customer_rate_count"), "3");
    // The score is the sum, 5 + 4 + 4.5 = 13.5, and comment_rate is that sum over the count, 13.5
    // / 3 = 4.5.
    EXPECT_EQ(textOf(row, "customer_rate_score"), "13.5");
    EXPECT_EQ(textOf(row, "comment_rate"), "4.5");
    EXPECT_EQ(textOf(row, "distance"), "1862") << "from where 小柯's row says he is to 静安网咖";
    EXPECT_EQ(textOf(row, "is_online"), "0");
    EXPECT_EQ(textOf(row, "price"), "40.00元") << "his own price of 陪唱";
    // The total follows from the asking god's price: 80.00 is 40.00 for each of two hours.
    EXPECT_EQ(textOf(row, "total_fee"), "80.00");
    EXPECT_EQ(textOf(row, "unit"), "小时");
    EXPECT_EQ(textOf(row, "create_time"), serviceTime(kNow - 2 * 60));
    EXPECT_EQ(textOf(row, "begin_time"), "2024-05-21 20:00:00");

    // The fourth row of the same list, a free request played online by a buyer without ratings. It
    // covers the empty cases: fee and distance are empty text, while the rating count and average
    // are 0.
    const auto free = page(kXiaoKe, "2001")["result"][3];
    ASSERT_EQ(textOf(free, "play_order_id"), "7288");
    EXPECT_EQ(textOf(free, "is_free"), "1");
    EXPECT_EQ(textOf(free, "total_fee"), "");
    EXPECT_EQ(textOf(free, "customer_rate_count"), "0") << "杰森 was never rated";
    EXPECT_EQ(textOf(free, "comment_rate"), "0");
    EXPECT_EQ(textOf(free, "distance"), "") << "played online";
}

TEST_F(WorldGrabListTest, PagesAreCutFromTheRowsAndAPagePastTheEndIsEmpty)
{
    // Five rows at two a page: page 0 holds the first two, page 2 just the fifth, and page 3 would
    // begin at the seventh, so it is empty and not an error.
    EXPECT_EQ(listed(kXiaoKe, "2001", "0", "2"), (std::vector<Listed>{{"7301", "0", "6"}, {"7298", "1", "6"}}));
    EXPECT_EQ(listed(kXiaoKe, "2001", "2", "2"), (std::vector<Listed>{{"7270", "0", "10"}}));
    EXPECT_TRUE(listed(kXiaoKe, "2001", "3", "2").empty());
    EXPECT_EQ(listed(kXiaoKe, "2001", "0", "").size(), 5u) << "ten a page when the body names no size";
    // A size that isn't a number is refused, unlike an empty one, which falls back to the default.
    EXPECT_EQ(code(page(kXiaoKe, "2001", "0", "ten")), "8020");
}

TEST_F(WorldGrabListTest, ACategorySwitchedOffForGrabbingAndAClosedWindowShowInTheList)
{
    // Saves both categories in one call. For 204 just is_qiangdan goes to 0 while is_jiedan stays
    // 1, so what follows is the effect of the grab switch alone.
    const auto saved = call("SetGodPlayCatStatusV305", {{"token", kXiaoKe},
                                                        {"is_working", "1"},
                                                        {"city_name", "上海"},
                                                        {"list",
                                                         {{{"cat_id", "101"}, {"is_jiedan", "1"}, {"is_qiangdan", "1"}, {"price", "25"}},
                                                          {{"cat_id", "204"}, {"is_jiedan", "1"}, {"is_qiangdan", "0"}, {"price", "40"}}}}});
    ASSERT_EQ(code(saved), "8000") << saved;
    // 7301 was the top row until now; with it gone, 7298 moves up to index 0.
    EXPECT_EQ(listed(kXiaoKe, "2001")[0], (Listed{"7298", "1", "6"})) << "陪唱's request is no longer his to grab";

    // Nothing is called between the two reads but time moves on 15 minutes, so the closed window
    // has to come from comparing the request with the clock.
    now += 15 * 60;
    EXPECT_EQ(listed(kXiaoKe, "2001")[0], (Listed{"7298", "1", "10"})) << "its response window ran out";
    // 7294 was open to 小鹿 at the start (0/6), so the refusal comes from the time that has passed.
    EXPECT_EQ(grab(kXiaoLu, "301", "7294"), "8020") << "nor can it be grabbed";
}

TEST_F(WorldGrabListTest, AGrabOfTheSeedsRequestsStandsForTheGodWhoGrabbedAndTheRowsRefuseTheRest)
{
    ASSERT_EQ(grab(kXiaoLu, "301", "7294"), "8000");
    // Searched by value, because 7294 is not the top row of her list.
    const auto hers = listed(kXiaoLu, "301");
    EXPECT_NE(std::find(hers.begin(), hers.end(), Listed{"7294", "1", "6"}), hers.end()) << ::testing::PrintToString(hers);
    // The snapshot is a temporary that dies at the end of this line. `const auto` copies the
    // responses out of it; binding a reference would leave it dangling.
    const auto responses = world->snapshot().row("requests", "7294")->at("responses");
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(textOf(responses[0], "god_id"), "301");

    struct Refusal {
        const char* what;
        const char* token;
        const char* godId;
        const char* id;
        const char* code;
    };
    // The codes tell the reasons apart: 8021 when another god was chosen, 8072 when the id names
    // no request or is empty, and 8020 for the other refusals. In the fifth case 小鹿's token comes
    // with 小柯's god id.
    const Refusal refusals[] = {
        {"a request he grabbed already", kXiaoKe, "2001", "7298", "8020"},
        {"a request 阿狸 was chosen for", kXiaoKe, "2001", "7290", "8021"},
        {"a cancelled request", kXiaoKe, "2001", "7270", "8020"},
        {"a request of a category she does not hold", kXiaoLu, "301", "7301", "8020"},
        {"as another god", kXiaoLu, "2001", "7301", "8020"},
        {"a request the world never published", kXiaoKe, "2001", "7310", "8072"},
        {"no request named", kXiaoKe, "2001", "", "8072"},
    };
    for (const auto& refusal : refusals)
        EXPECT_EQ(grab(refusal.token, refusal.godId, refusal.id), refusal.code) << refusal.what;
    // 7301 is the request to check because it is open to 小柯 and the refused calls named it twice,
    // once under his god id.
    EXPECT_EQ(listed(kXiaoKe, "2001")[0], (Listed{"7301", "0", "6"})) << "no refusal grabbed for 小柯";
}

TEST_F(WorldGrabListTest, AnotherGodsAnswerIsChosenPlayedAndRatedAndHerListFollowsEveryStep)
{
    constexpr const char* kQing = "c4ca4238a0b923820dcc509a6f75849b"; // 阿晴, who has no rating yet
    const auto published = call("CustomerRequestGod", {{"token", kQing}, {"play_category", "201"}, {"hours", "2"},
                                                       {"begin_time", "2024-05-20 21:00:00"}, {"play_poi_name", ""}});
    const auto id = textOf(published["result"], "play_order_id");
    ASSERT_FALSE(id.empty()) << published;
    // Fetches the list again on each call, so every check below sees the state after the latest
    // step.
    const auto first = [this] { return page(kXiaoLu, "301")["result"][0]; };
    ASSERT_EQ(textOf(first(), "play_order_id"), id);
    EXPECT_EQ(textOf(first(), "customer_nickname"), "阿晴");
    EXPECT_EQ(textOf(first(), "total_fee"), "60.00") << "her own 30.00 for two";
    const auto his = listed(kXiaoKe, "2001");
    EXPECT_TRUE(std::ranges::none_of(his, [&id](const Listed& row) { return row.id == id; })) << "小柯 has no K歌";

    // No grab was sent for her, yet her standing is already 1. That is why the explicit grab on
    // the next line is refused as a second one.
    EXPECT_EQ(listed(kXiaoLu, "301")[0], (Listed{id, "1", "6"})) << "she answers the K歌 requests as they come";
    EXPECT_EQ(grab(kXiaoLu, "301", id.c_str()), "8020") << "and each once";
    const auto responses = call("CustomerGetResponseList", {{"token", kQing}, {"request_id", id}})["result"]["response_list"];
    // Her response is looked up by god id, so the test doesn't depend on who else answers the
    // request or in what order.
    const auto hers = std::ranges::find_if(responses, [](const nlohmann::json& response) { return textOf(response, "god_id") == "301"; });
    ASSERT_NE(hers, responses.end()) << responses;
    EXPECT_EQ(textOf((*hers)["god_info_in_response"], "nickname"), "小鹿");
    // The buyer chooses by the id of the response, not of the request. From here on the request's
    // id also serves as the id of the order.
    const auto chosen = call("CustomerConfirmResponseV3", {{"token", kQing}, {"response_id", textOf(*hers, "response_id")},
                                                           {"coupon_id", ""}, {"hours", "2"}, {"pay_type", "3"}});
    ASSERT_EQ(code(chosen), "8000") << chosen;
    EXPECT_EQ(listed(kXiaoLu, "301")[0], (Listed{id, "2", "7"}));

    ASSERT_EQ(code(call("BuyerConfirmPlayOrder", {{"token", kQing}, {"play_order_id", id}})), "8000");
    // The rating comes after the buyer has confirmed the order as played. It is sent as hidden and
    // still counts: the buyer had no ratings, so one rating of 4 gives a count of 1 and an average
    // of 4.
    ASSERT_EQ(code(call("GodRateBuyer", {{"token", kXiaoLu}, {"play_order_id", id}, {"rate_score", "4"}, {"context", "准时"}, {"is_hidden", "1"}})),
              "8000");
    const auto rated = first();
    EXPECT_EQ(textOf(rated, "customer_rate_count"), "1");
    EXPECT_EQ(textOf(rated, "comment_rate"), "4");
}

} // namespace
} // namespace devserver::grab_list_test
