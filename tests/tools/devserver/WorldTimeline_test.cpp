// The timeline's tabs are drawn from the feed rows: the essence from the feeds marked so, the near
// tab from where the feeds were posted and the caller stands, the followed tab from the caller's
// follows; each newest first, a page at a time, every feed's distance from where its reader is.
#include "WorldCallTest.h"

#include "tools/devserver/ReplyCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devserver {
namespace {

constexpr const char* kKe = "9f86d081884c7d659a2feaa0c55ad015";  // 小柯, at 人民广场, who follows 小鹿
constexpr const char* kLu = "3c59dc048e8850243be8079a5c74d079";  // 小鹿, who follows no one with feeds
constexpr const char* kVisitor = "a-visitor-s-token";            // no account, no place
constexpr std::time_t kTimelineNow = 1716170400;                 // 2024-05-20 10:00 in the service's zone

using FeedIds = std::vector<std::string>;

// Coordinates are kept as text because they go into the request bodies unchanged.
struct Place {
    const char* lat;
    const char* lng;
};
constexpr Place kPeoplesSquare{"31.2304", "121.4737"}; // where 小柯's row has him
constexpr Place kZhangjiang{"31.2030", "121.6000"};    // 12.4 km from there, where four feeds were posted

class WorldTimelineTest : public test::WorldCallTest {
protected:
    WorldTimelineTest() : WorldCallTest(kTimelineNow) {}

    // Asks for one page of a tab. An empty type means the essence, pages count from 0, and all
    // values travel as text, so a test can also send a page size that is no number.
    nlohmann::json tab(const std::string& token, const std::string& type, const std::string& page = "0", const std::string& size = "20")
    {
        return call("GetDongTaiList", {{"token", token}, {"type", type}, {"pageno", page}, {"pagesize", size}});
    }

    // Keeps the order of the reply's rows. A reply without a result gives an empty list just as an
    // empty tab does, so check the code first where the difference matters.
    static FeedIds ids(const nlohmann::json& reply)
    {
        FeedIds found;
        for (const auto& row : reply.value("result", nlohmann::json::array()))
            found.push_back(textOf(row, "id"));
        return found;
    }

    // The new place stays in force for later calls of the same test. A failed assertion here
    // leaves only this helper, and the calling test goes on.
    void moveTo(const std::string& token, const Place& place)
    {
        ASSERT_EQ(test::code(call("UserUploadPosition", {{"token", token}, {"lat", place.lat}, {"lng", place.lng}})), "8000");
    }
};

TEST_F(WorldTimelineTest, EachTabPicksItsFeedsFromTheRowsNewestFirst)
{
    struct Case {
        const char* what;
        const char* token;
        std::optional<Place> movedTo;
        const char* type;
        FeedIds leading; // the first rows, in order
        bool whole;      // whether they are the whole first page
        // Ids that must not show on the page asked for, which is the first 20 rows and not the
        // whole tab.
        FeedIds absent;
    };
    // Newest first is not the order of the ids: 88001 stands before 88005, and 87990 before 88007.
    const FeedIds essence{"88012", "88001", "88005", "88004", "88003", "87990", "88007"};
    const Case cases[] = {
        {"the essence", kKe, std::nullopt, "", essence, true, {}},
        {"the essence of a visitor", kVisitor, std::nullopt, "", essence, true, {}},
        {"near 人民广场", kKe, std::nullopt, "near", {"88021", "88020", "88019", "9601"}, false, {"88031", "88030", "88012", "88005"}},
        {"near 张江, a day's newest of one second by the later id", kKe, kZhangjiang, "near", {"88031", "88030", "88012", "88001"}, true, {}},
        {"near of a visitor, whose place is unknown", kVisitor, std::nullopt, "near", {}, true, {}},
        {"the followed and the own", kKe, std::nullopt, "favorite", {"88031", "88020", "88012", "9601"}, false,
         {"88030", "88021", "88019", "88005"}},
        {"the followed of one who follows no author", kLu, std::nullopt, "favorite", {"88031", "88020", "88012", "88001"}, true, {}},
        {"the followed of a visitor", kVisitor, std::nullopt, "favorite", {}, true, {}},
    };
    for (const auto& c : cases) {
        // Every case sets 小柯's place anew, whoever the caller is. Without this the cases after the
        // one in 张江 would still find him there.
        moveTo(kKe, c.movedTo.value_or(kPeoplesSquare));
        const auto reply = tab(c.token, c.type);
        ASSERT_EQ(test::code(reply), "8000") << c.what << reply;
        const auto shown = ids(reply);
        // A partial case compares only as many rows as it names. The smaller of the two sizes
        // keeps the range inside a short reply: two rows shown against four expected compare
        // unequal and fail, with no read past the end.
        if (c.whole)
            EXPECT_EQ(shown, c.leading) << c.what;
        else
            EXPECT_EQ(FeedIds(shown.begin(), shown.begin() + std::min(shown.size(), c.leading.size())), c.leading) << c.what;
        for (const auto& id : c.absent)
            EXPECT_EQ(std::count(shown.begin(), shown.end(), id), 0) << c.what << " shows " << id;
    }
    EXPECT_EQ(test::code(tab(kKe, "hot")), "8020") << "no such tab";
}

TEST_F(WorldTimelineTest, EveryTabComesAPageAtATimeWithoutRepeatsAndEndsInAnEmptyPage)
{
    for (const char* type : {"", "near", "favorite"}) {
        // One page large enough for the whole tab is the reference that the small pages are
        // measured against.
        const auto all = ids(tab(kKe, type, "0", "100"));
        // More than three feeds make at least two pages of three, so the loop below really crosses
        // a page border.
        ASSERT_GT(all.size(), 3u) << type;
        FeedIds paged;
        std::set<std::string> seen;
        // Runs until the pages cover the reference. 24 feeds take pages 0 to 7, as 7 * 3 = 21 is
        // below 24 and 8 * 3 is not; 7 feeds take three pages, the last with one row.
        for (int page = 0; page * 3 < static_cast<int>(all.size()); ++page)
            for (const auto& id : ids(tab(kKe, type, std::to_string(page), "3"))) {
                EXPECT_TRUE(seen.insert(id).second) << type << ": " << id << " again on page " << page;
                paged.push_back(id);
            }
        // The set above catches repeats; this comparison also catches gaps and a changed order.
        EXPECT_EQ(paged, all) << type;
        // The feed count serves as the page number, so with 24 feeds the page would begin at row
        // 72.
        EXPECT_TRUE(ids(tab(kKe, type, std::to_string(all.size()), "3")).empty()) << type << ": past the end";
        EXPECT_EQ(test::code(tab(kKe, type, "0", "x")), "8020") << type;
    }
    // The client's own pages: 24 feeds near 人民广场 are 20 and 4.
    EXPECT_EQ(ids(tab(kKe, "near", "0")).size(), 20u);
    EXPECT_EQ(ids(tab(kKe, "near", "1")).size(), 4u);
}

TEST_F(WorldTimelineTest, AFeedJustPostedHeadsTheNearAndFollowedTabsOfThoseItReaches)
{
    const auto posted = call("CreateDongTai", {{"token", kKe}, {"content", "刚到人民广场"}, {"lat", "31.2304"}, {"lng", "121.4737"}});
    const auto id = textOf(posted["result"], "id");
    // An empty id must stop the test here, since the checks below that count an id as absent would
    // pass with it.
    ASSERT_FALSE(id.empty()) << posted;
    const auto without = call("CreateDongTai", {{"token", kKe}, {"content", "没有定位"}, {"lat", "0"}, {"lng", "0"}});
    const auto unplaced = textOf(without["result"], "id");
    EXPECT_EQ(ids(tab(kKe, "favorite"))[0], unplaced) << "the newest of the caller's own";
    EXPECT_EQ(ids(tab(kKe, "favorite"))[1], id);
    const auto near = ids(tab(kKe, "near"));
    EXPECT_EQ(near[0], id);
    EXPECT_EQ(std::count(near.begin(), near.end(), unplaced), 0) << "a feed without a place is near no one";
    const auto essence = ids(tab(kKe, ""));
    EXPECT_EQ(std::count(essence.begin(), essence.end(), id), 0) << "not marked as essence";
    const auto followedByLu = ids(tab(kLu, "favorite"));
    EXPECT_EQ(std::count(followedByLu.begin(), followedByLu.end(), id), 0) << "小鹿 does not follow 小柯";
}

TEST_F(WorldTimelineTest, AFeedsDistanceIsTheMetresFromWhereItWasPostedToWhereItsReaderIs)
{
    // A feed that is missing from the list gets a text of its own, because an empty distance
    // already means that it is unknown.
    const auto distanceIn = [](const nlohmann::json& reply, const std::string& id) {
        for (const auto& row : reply.value("result", nlohmann::json::array()))
            if (textOf(row, "id") == id)
                return textOf(row, "distance");
        return std::string("(not listed)");
    };
    const auto detail = [this](const std::string& token, const std::string& id) {
        return call("GetDongTaiDetail", {{"token", token}, {"dongtai_id", id}})["result"].value("distance", "(none)");
    };
    // 88012 was posted in 张江, 88021 at 人民广场.
    EXPECT_EQ(distanceIn(tab(kKe, ""), "88012"), "12391");
    EXPECT_EQ(detail(kKe, "88012"), "12391");
    EXPECT_EQ(distanceIn(tab(kKe, "near"), "88021"), "2");
    // Unknown is empty and not "0", which would say that the reader stands where the feed was
    // posted.
    EXPECT_EQ(distanceIn(tab(kVisitor, ""), "88012"), "") << "a reader whose place is unknown";
    EXPECT_EQ(detail(kVisitor, "88012"), "");
    // A body's own place is where the reader is; a phone without a fix stands where his row says.
    EXPECT_EQ(call("GetDongTaiDetail", {{"token", kKe}, {"dongtai_id", "88012"}, {"lat", kZhangjiang.lat}, {"lng", kZhangjiang.lng}})["result"]["distance"],
              "0");
    // Taken literally, 0 and 0 would be a point thousands of kilometres away. The answer also
    // shows that the place sent with the call before was used for that call alone and did not move
    // his row.
    EXPECT_EQ(call("GetDongTaiDetail", {{"token", kKe}, {"dongtai_id", "88012"}, {"lat", "0"}, {"lng", "0"}})["result"]["distance"], "12391");
    moveTo(kKe, kZhangjiang);
    EXPECT_EQ(distanceIn(tab(kKe, ""), "88012"), "0");
    // Compares two lists with each other, so no distance for 88005 has to be written down here.
    EXPECT_EQ(distanceIn(tab(kKe, ""), "88005"), distanceIn(call("GetUserDongTaiList", {{"token", kKe}, {"user_token", "b6d767d2f8ed5d21a44b0e5886680cb9"}}), "88005"))
        << "every list the same";
    const auto unplaced = textOf(call("CreateDongTai", {{"token", kKe}, {"content", "没有定位"}, {"lat", "0"}, {"lng", "0"}})["result"], "id");
    // Here the reader's place is known and the feed's is not; either one missing leaves the
    // distance empty.
    EXPECT_EQ(detail(kKe, unplaced), "") << "a feed posted without a fix";
}

} // namespace
} // namespace devserver
