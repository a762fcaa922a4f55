// Holding a seat walked through kestrova against the stand-in service: a store's seat screen with its
// areas and prices, the third area chosen by its tile and the store's number offered to the dialler,
// a reservation and its detail with the clock, a cancel, the records and a held seat's detail; then
// the member opens his card at the store's machine, the store completes that seat, and the push
// "user_opened_client" the stand-in sends his device brings its detail with the fee.
#include "KestrovaWalk.h"

#include "devserver/ServiceTime.h"

#include <ctime>
#include <filesystem>

namespace kvr::test {
namespace {

/// 小柯 with a member card and a cash balance, signed in by an earlier run.
constexpr char kSeatUser[] = R"({"token": "9f86d081884c7d659a2feaa0c55ad015", "nickname": "小柯", "mobile": "13800138000",
                                "is_auth": "0", "isbind": "1", "is_god": "1", "cardno": "62008888", "cash_balance": "120.00"})";

TEST_F(KestrovaTest, ASeatIsHeldInAStoreCancelledAndItsRecordCompletedByTheStore)
{
    signedInByAnEarlierRun(kSeatUser);
    std::filesystem::create_directory(dataRoot() / "shots");
    // 小柯's completed seat of three days ago, as the records' rows date it ("12月17日 19:01").
    const auto completedMonthDay = recordTimeText(3, "19:01", false);
    // A record of this year shows its month and day, one of another year its year too.
    const auto completedDate = recordTimeText(3, "19:01");
    const auto run = runScript("wait 20 for tab bar:\n"
                               "wait 3\n"
                               "open OccupySeatViewController\n"
                               "wait 5 for 苹果黑房\n"
                               "outline\n"
                               "snapshot shots/seats.png\n"
                               "wait 5 for pictures\n"
                               "tap 卡座区\n"
                               "outline\n"
                               "tap 021-63210000\n"
                               "wait 1 for 呼叫\n"
                               "alert 呼叫\n"
                               "tap 确认占座\n"
                               "wait 2 for 确认占座\n"
                               "alert 确定\n"
                               "wait 5 for screen: PlaceDetailedViewController\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/reserved.png\n"
                               "tap 取消占座\n"
                               "wait 2 for 取消占座\n"
                               "alert 确定\n"
                               "wait 5 for screen: OccupySeatViewController\n"
                               "open AccountedRecordViewController\n"
                               "wait 5 for " + completedMonthDay + "\n"
                               "outline\n"
                               "snapshot shots/records.png\n"
                               "select 0.0\n"
                               "wait 5 for 占座中...\n"
                               "outline\n"
                               "snapshot shots/held.png\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    // A completed record's row: its store, address, state, area and seat.
    const auto completedRow = "  - row 0.3\n    - Label \"" + completedDate + "\"\n    - Label \"万达网咖（南京东路店）\"\n"
                              "    - Label \"上海市黄浦区南京东路300号3楼\"\n    - Label \"已完成\"\n    - Label \"卡座区\"\n"
                              "    - Label \"4\"\n";
    EXPECT_NE(run.output.find(completedRow), std::string::npos) << run.output;
    for (const auto* shown : {"screen: OccupySeatViewController \"占座\"", "6元/小时", "screen: PlaceDetailedViewController \"占座记录\"",
                              "screen: AccountedRecordViewController \"占座记录\"", "已完成", "占座中..."})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* shot : {"seats.png", "reserved.png", "records.png", "held.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("    - ImageView [selectKazuo]\n"), std::string::npos) << "the chosen tile is marked" << run.output;
    EXPECT_NE(run.output.find("would dial 02163210000\n"), std::string::npos) << run.output;
    EXPECT_EQ(lastCall("ReserveSeat")["region_id"], "503");
    // The seat held is the first of the chosen area, under the reservation's own id, and it is that one cancelled.
    const auto held = outlineOf(run.output, "PlaceDetailedViewController");
    EXPECT_NE(held.find("Label \"卡座区 1\""), std::string::npos) << held;
    EXPECT_EQ(lastCall("ReserveCancel")["reserveid"], "R1");

    // The seat 9001 was taken 2 hours 5 minutes ago; 小柯 opens his card at a machine of its store
    // while its detail shows: three begun hours at the 5 an hour its area showed then.
    server->act([](devserver::WorldState& world, std::time_t now) {
        auto& seat = *world.edit("reservations", "9001");
        seat["started"] = now - (2 * 3600 + 5 * 60);
        seat["begin_time"] = seat["create_time"] = devserver::serviceTime(now - (2 * 3600 + 5 * 60));
        return true;
    });
    signedInByAnEarlierRun(kSeatUser);
    const auto completed = runWalk("wait 20 for tab bar:\n"
                                   "wait 3\n"
                                   "open AccountedRecordViewController\n"
                                   "wait 5 for " + completedMonthDay + "\n"
                                   "select 0.0\n"
                                   "wait 5 for screen: PlaceDetailedViewController\n"
                                   "store opened 5 62008888\n"
                                   "wait 5 for 您已开卡上机，占座完成\n"
                                   "alert 确定\n"
                                   "wait 5 for 消费金额\n"
                                   "outline\n"
                                   "snapshot shots/completed.png\n",
                                   {"--push-service", server->baseUrl() + "/push"});
    EXPECT_EQ(completed.status, 0) << completed.output << completed.errors;
    std::string timeInSeat;
    devserver::Cents memberAccount = 0;
    server->act([&](devserver::WorldState& world, std::time_t) {
        timeInSeat = devserver::textOf(*world.row("reservations", "9001"), "view_time");
        memberAccount = world.user("9f86d081884c7d659a2feaa0c55ad015")->value("cash_balance", devserver::Cents{0});
        return false;
    });
    EXPECT_EQ(timeInSeat.rfind("2小时", 0), 0u) << timeInSeat;
    EXPECT_EQ(memberAccount, 10500) << "the fee left his 120.00";
    for (const auto& shown : {std::string("已完成"), std::string("15.00元"), timeInSeat})
        EXPECT_TRUE(outlineShows(completed.output, shown)) << shown << "\n" << completed.output;
    EXPECT_TRUE(showsFile("completed.png"));
    EXPECT_EQ(lastCall("GetReserveOrder")["reserveid"], "9001") << "the push fetched the held seat again";
}

TEST_F(KestrovaTest, TheStoreListsShowTheOftenUsedAndTheCitysStoresAndOpenASeatScreen)
{
    signedInByAnEarlierRun(kSeatUser);
    std::filesystem::create_directory(dataRoot() / "shots");
    const auto run = runScript("wait 20 for tab bar:\n"
                               "wait 3\n"
                               "locate 31.2 121.5\n"
                               "open OftenStoreViewController\n"
                               "wait 5 for 极光电竞馆（五角场店）\n"
                               "outline\n"
                               "snapshot shots/often.png\n"
                               "select 0.1\n"
                               "wait 5 for 对战区\n"
                               "tap 确认占座\n"
                               "wait 2 for 请选择区域\n"
                               "outline\n"
                               "snapshot shots/full.png\n"
                               "open AreaSelectionViewController\n"
                               "wait 5 for 北极星网咖（人民广场店）\n"
                               "outline\n"
                               "snapshot shots/area.png\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    for (const auto* shown : {"screen: OftenStoreViewController", "6.0km", "screen: OccupySeatViewController", "请选择区域",
                              "screen: AreaSelectionViewController", "云端网咖（陆家嘴店）"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    for (const auto* shot : {"often.png", "full.png", "area.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_EQ(lastCall("GetShopList")["type"], "city");
    EXPECT_EQ(lastCall("GetShopSeat")["shopid"], "6");
    EXPECT_EQ(lastCall("GetShopList")["can_reserve"], "1");
}

} // namespace
} // namespace kvr::test
