// The seat reservation home and the store manager's pager walked through kestrova against the
// stand-in service: from the Me tab to the three store tabs, a nearby store's pin and callout to
// its seat screen, a store search, then the manager's play orders and, in the other store, its seat
// reservations.
#include "KestrovaWalk.h"

#include <filesystem>

namespace kvr::test {
namespace {

/// 小柯, who manages two stores, signed in by an earlier run.
constexpr char kStoreManager[] = R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小柯", "mobile": "13800138000",
                                    "is_auth": "0", "isbind": "1", "is_god": "1", "cardno": "62008888", "cash_balance": "120.00",
                                    "store_list": [{"store_id": "88", "store_name": "星海网咖"}, {"store_id": "89", "store_name": "徐汇店"}]})";

// The parts of this walk build on each other: the location is set before the seat home opens, and
// the manager's second store is chosen before its reservations are read.
TEST_F(KestrovaTest, TheSeatHomeFindsStoresByTabMapAndNameAndTheManagerSeesBothStores)
{
    // Starting signed in spares the script the sign-in steps. The two stores in this user's list
    // are what the switch screen shows later.
    signedInByAnEarlierRun(kStoreManager);
    // The folder is made before the walk because the snapshots are written into it. Just the last
    // level is created, so the data root has to exist already.
    std::filesystem::create_directory(dataRoot() / "shots");
    // The store's name is tapped twice on the map, first for its pin and then for the callout that
    // leads to the seat screen. The search runs on "return", not while typing. Two steps back
    // after it, one to the home and one to the Me tab, bring the manager's entry within reach.
    const auto run = runScript("wait 20 for tab bar:\n"
                               "wait 3\n"
                               "locate 31.225 121.482\n"
                               "wait 2\n"
                               "tap 我的\n"
                               "wait 5 for 即时占座\n"
                               "tap 即时占座\n"
                               "wait 8 for 极光电竞馆（五角场店）\n"
                               "outline\n"
                               "snapshot shots/home.png\n"
                               "tap 附近门店\n"
                               "wait 5 for 万达网咖（南京东路店）\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/nearby.png\n"
                               "tap 万达网咖（南京东路店）\n"
                               "wait 1\n"
                               "tap 万达网咖（南京东路店）\n"
                               "wait 5 for screen: OccupySeatViewController\n"
                               "back\n"
                               "wait 2\n"
                               "tap sousuo1\n"
                               "wait 3 for screen: SearchShopViewController\n"
                               "type 网咖\n"
                               "return\n"
                               "wait 5 for 北极星网咖（人民广场店）\n"
                               "outline\n"
                               "snapshot shots/search.png\n"
                               "back\n"
                               "wait 2\n"
                               "back\n"
                               "wait 2\n"
                               "tap 我是店长\n"
                               "wait 8 for 小鹿\n"
                               "outline\n"
                               "snapshot shots/manager.png\n"
                               "tap 切换\n"
                               "wait 3 for 徐汇店\n"
                               "outline\n"
                               "tap 徐汇店\n"
                               "wait 5 for screen: IMManagerZpViewController\n"
                               "tap 占座记录\n"
                               "wait 5 for 休闲区\n"
                               "outline\n"
                               "snapshot shots/reservations.png\n");
    // The test goes on after a failed walk, so the checks below still tell which screens were
    // reached.
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // These texts are sought in the whole output, so a match proves that they appeared, not on
    // which screen.
    for (const auto* shown : {"screen: ForthwithPlaceholderZpBViewController \"即时占座\"", "PinAnnotationView {万达网咖（南京东路店）}",
                              "screen: SearchShopViewController \"搜索\"", "screen: IMManagerZpViewController \"我是店长\"", "2小时",
                              "电竞区"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The switch lists both of the manager's stores, the one he manages now ticked.
    const auto stores = outlineOf(run.output, "SwitchStoreViewController");
    // The outline was taken before 徐汇店 was tapped, so 星海网咖 is still the current store and has to
    // carry the tick.
    const struct {
        const char* store;
        bool ticked;
    } switchRows[] = {{"星海网咖", true}, {"徐汇店", false}};
    for (const auto& [store, ticked] : switchRows) {
        const auto row = rowShowing(stores, std::string("Label \"") + store + "\"");
        // Without this check a missing row would pass as an unticked one: for 徐汇店 an empty row
        // shows no "✓", which equals the expected false.
        EXPECT_FALSE(row.empty()) << store << "\n" << run.output;
        EXPECT_EQ(outlineShows(row, "Label \"✓\""), ticked) << store << "\n" << stores;
    }
    for (const auto* shot : {"home.png", "nearby.png", "search.png", "manager.png", "reservations.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    // The walk goes back to the home after the search, so a new store list requested from there
    // would replace this call and fail the check.
    EXPECT_EQ(lastCall("GetShopList")["keyword"], "网咖");
    // 89 is 徐汇店, the second store in the sign-in data. Had the switch not reached the requests,
    // the id would still be 88, for the reservations here and for the play orders below.
    EXPECT_EQ(lastCall("GetStoreReserveOrderList")["store_id"], "89");
    EXPECT_EQ(lastCall("GetStorePlayOrderList")["store_id"], "89");
}

} // namespace
} // namespace kvr::test
