// The direct order to one god: from the god's profile to the filled form, the confirm-and-pay sheet
// and the new order's detail; the order-again opening and a free order's chat.
#include "KestrovaWalk.h"

#include <ctime>
#include <iomanip>
#include <sstream>
#include <string>

namespace kvr::test {
namespace {

// Token of the god that the first test orders from. It is written to a JSON file and handed to the
// script, as is the token below, so each test picks its god by data alone.
constexpr char kInviteTAWalkOfflineGod[] = "b4d6f8a0c2e4b6d8f0a2c4e6b8d0f2a4";
/// 阿May, a god of two categories.
constexpr char kInviteTAWalkTwoCategoryGod[] = "7b1d3f5a9c2e4b6d8f0a2c4e6b8d0f2a";

// Covers the plain path with one category and one unit, so the price, the sheet's total and the
// pay button all show 50元.
TEST_F(KestrovaTest, ADirectOrderToAGodIsFilledPaidFromTheBalanceAndOpensItsDetail)
{
    // The script saves its snapshots under shots/, so the folder is made before the run; an
    // existing folder is no error.
    std::filesystem::create_directories(dataRoot() / "shots");
    // The raw literal ends just after the opening quote of the value, and the last piece closes
    // it, giving {"token": "b4d6..."}. The file name must match the one passed to
    // toTheOrderFormOf.
    writeFile("feng.json", std::string(R"({"token": ")") + kInviteTAWalkOfflineGod + "\"}");
    // The outlines are taken before and after filling, on the pay sheet and on the detail. Each
    // reflects only the screen of that moment, so moving one changes what the checks below can
    // find.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               toTheOrderFormOf("feng.json", "阿峰") +
                               "wait 5 for K歌\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/invite-form.png\n" +
                               kFillTheTimeAndTheFavouritePlace +
                               "outline\n"
                               "snapshot shots/invite-filled.png\n"
                               "tap 下单\n"
                               "wait 3 for 支付 50元\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/invite-pay.png\n"
                               "tap 支付 50元\n"
                               "wait 5 for screen: UnfinishedOrderDetailViewController\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/invite-detail.png\n"
                               "images\n");
    // A failed run stops the test here, since the output and the recorded call mean little after
    // it.
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("screen: InviteTAViewController \"约TA\""), std::string::npos) << run.output;
    for (const char* shown : {"阿峰", "K歌", "50元 * 1", "星海KTV(人民广场店)", "有2张优惠券", "余额支付"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The fields are compared as JSON strings; a number 2042 would not equal "2042".
    const auto order = lastCall("CreatePlayOrderV3");
    EXPECT_EQ(order["god_id"], "2042");
    EXPECT_EQ(order["pay_type"], "3");
    EXPECT_EQ(order["play_category"], "201");
    EXPECT_EQ(order["play_poi_name"], "星海KTV(人民广场店)");
    for (const auto* shot : {"invite-form.png", "invite-filled.png", "invite-pay.png", "invite-detail.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
    EXPECT_NE(run.output.find("without a picture: none\n"), std::string::npos) << run.output;
}

TEST_F(KestrovaTest, ADirectOrderSendsTheGodsSecondCategoryAndTwoHoursTurnedOnTheWheels)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    writeFile("may.json", std::string(R"({"token": ")") + kInviteTAWalkTwoCategoryGod + "\"}");
    // Both wheels feed the total: 35元 times 2 hours gives the 支付 70元 that the script waits for and
    // taps. The category outline comes before its wheel is turned, the hours outline after, both
    // while the picker is still open.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               toTheOrderFormOf("may.json", "阿May") +
                               "wait 5 for 选择品类\n"
                               "tap 选择品类\n"
                               "wait 2 for 绝地求生\n"
                               "outline\n"
                               "wheel 绝地求生\n"
                               "tap 确定\n"
                               "wait 1\n"
                               "tap 选择时间\n"
                               "wait 2 for 确定\n"
                               "wait 1\n"
                               "wheel 3 2\n"
                               "outline\n"
                               "snapshot shots/invite-wheels.png\n"
                               "tap 确定\n"
                               "wait 1\n"
                               "tap 选择地点\n"
                               "wait 5 for 星海网咖(徐家汇店)\n"
                               "select 0.0\n"
                               "wait 2\n"
                               "outline\n"
                               "tap 下单\n"
                               "wait 3 for 支付 70元\n"
                               "wait 1\n"
                               "tap 支付 70元\n"
                               "wait 5 for screen: UnfinishedOrderDetailViewController\n"
                               "wait 2\n"
                               "outline\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    // The first picker is expected at 王者荣耀, its position before turning, and the second at 2.
    // "2小时\"" has no opening quote, so whatever time precedes the duration may vary.
    for (const char* shown : {"- PickerView \"王者荣耀\"", "- PickerView \"2\"", "    - Label \"绝地求生\"\n", "2小时\"",
                              "Label \"35元 * 2\"", "Label \"70元\"", "Label \"星海网咖(徐家汇店)\""})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // She serves 绝地求生 from her own row, so the order is placed and its detail opens.
    const auto detail = run.output.substr(std::min(run.output.find("screen: UnfinishedOrderDetailViewController"), run.output.size()));
    // Only the text from the detail screen onwards is searched, because the form's outlines
    // already contain these names. If the screen never appeared, the clamped position yields an
    // empty string and these checks fail instead of substr throwing.
    for (const char* shown : {"阿May", "绝地求生", "星海网咖(徐家汇店)"})
        EXPECT_NE(detail.find(shown), std::string::npos) << shown << "\n" << detail;
    const auto order = lastCall("CreatePlayOrderV3");
    EXPECT_EQ(order["play_category"], "9");
    // Reads a time to the minute, with seconds left at zero. Treating it as UTC is enough because
    // only differences are used, and no daylight saving shift can alter them: 23:00 to 01:00 the
    // next day gives 7200.
    const auto seconds = [](const nlohmann::json& time) {
        std::tm fields{};
        std::istringstream(time.get<std::string>()) >> std::get_time(&fields, "%Y-%m-%d %H:%M");
        return timegm(&fields);
    };
    // Reading a missing key from a const json is undefined, so both are confirmed first.
    ASSERT_TRUE(order.contains("begin_time") && order.contains("end_time")) << order.dump();
    EXPECT_EQ(seconds(order["end_time"]) - seconds(order["begin_time"]), 2 * 3600) << "two hours" << order.dump();
    EXPECT_EQ(order["play_poi_name"], "星海网咖(徐家汇店)");
    EXPECT_TRUE(showsFile("invite-wheels.png"));
}

} // namespace
} // namespace kvr::test
