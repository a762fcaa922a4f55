// Signing up for an event item walked through kestrova against the stand-in service: the item's
// page (opened through the shell, as nothing in the client opens it), its form with the count, the
// option (the second, turned on its wheel), the place and the places left rows, and the
// confirm-and-pay sheet whose balance payment opens the new order, paid from the balance.
#include "KestrovaWalk.h"

#include <filesystem>

namespace kvr::test {
namespace {

TEST_F(KestrovaTest, AnEventItemsPageLeadsToItsFormWhoseBalanceOrderOpensTheDetail)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    writeFile("item.json", R"({"item": 0})");
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "wait 3\n"
                               "open KvrEventViewController item.json\n"
                               "wait 5 for screen: KvrEventViewController\n"
                               "wait 2\n"
                               "outline\n"
                               "snapshot shots/event-item.png\n"
                               "tap 报名\n"
                               "wait 5 for screen: OrderKvrEventViewController\n"
                               "wait 5 for pictures\n"
                               "outline\n"
                               "snapshot shots/event-form.png\n"
                               "tap 青铜\n"
                               "wait 2 for 白银\n"
                               "wheel 白银\n"
                               "outline\n"
                               "tap 确定\n"
                               "wait 1\n"
                               "outline\n"
                               "tap 报名\n"
                               "wait 3\n"
                               "outline\n"
                               "snapshot shots/event-form-sheet.png\n"
                               "tap 支付 12.50元\n"
                               "wait 5 for screen: KvrEventOrderDetailViewController\n"
                               "wait 5 for 查看活动\n"  // the detail's own button, once the order has loaded
                               "outline\n"
                               "snapshot shots/event-order.png\n"
                               "tap 星耀网咖（长宁店）\n"
                               "wait 5 for screen: SimpleMapViewController\n"
                               "outline\n"
                               "back\n"
                               "wait 2 for screen: KvrEventOrderDetailViewController\n"
                               "back\n"
                               "wait 2 for screen: OrderKvrEventViewController\n"
                               "back\n"
                               "wait 2\n"
                               "back\n"
                               "wait 2 for tab bar:\n"
                               "tap 我的\n"
                               "wait 5 for 87.50\n"  // the member info the tab asks again brings the new balance
                               "outline\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    for (const auto* shown : {"screen: KvrEventViewController \"陪玩一小时\"", "screen: OrderKvrEventViewController \"陪玩一小时\"",
                              "时长", "段位", "星耀网咖", "周六 20:00", "12.50 元",
                              "screen: KvrEventOrderDetailViewController \"约玩详情\"", "星耀网咖（长宁店）", "87.50",
                              // the order's place row opens the place's map
                              "screen: SimpleMapViewController \"星耀网咖（长宁店）\""})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    EXPECT_NE(run.output.find("- PickerView \"白银\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("    - Label \"段位\"\n    - Label \"白银\"\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("    - Label \"剩余名额\"\n    - Label \"20\"\n"), std::string::npos) << "the item's places left" << run.output;
    const auto order = lastCall("CreateActiveToOrder");
    EXPECT_NE(order["activity_ext"].dump().find("白银"), std::string::npos) << order.dump();
    for (const auto* shot : {"event-item.png", "event-form.png", "event-form-sheet.png", "event-order.png"})
        EXPECT_TRUE(std::filesystem::exists(dataRoot() / "shots" / shot)) << shot;
}

} // namespace
} // namespace kvr::test
