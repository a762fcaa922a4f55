// Ordering on the map, walked through kestrova against the stand-in service: the map of gods from
// the centre button, a group of gods, publishing, the responding gods over the map, paying one and
// the chosen god's card.
#include "KestrovaWalk.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kvr::test {
namespace {

TEST_F(KestrovaTest, TheMapOrderPublishesFromTheMapAndMeetsThePaidGod)
{
    std::filesystem::create_directories(dataRoot() / "shots");
    // Standing 7 km west of the gods, so that their markers lie clear of the pin in the middle (北辰,
    // who hides where he is, has none: 阿狸's marker, tapped where 阿泽's does not cover it, stands for
    // her and one more god). Each
    // step waits for what the next one needs (the map's own order button shows before the order form
    // does, so the form is awaited by its title) and each snapshot for its pictures.
    const auto run = runScript(std::string(kSignInFromTheOrderButton) +
                               "locate 31.2304 121.40\n"
                               "default set kKVR_USE_MAP_ORDER true\n"
                               "tap 约TA\n"
                               "wait 5 for screen: IWantMapViewController\n"
                               "wait 5 for 阿狸\n"
                               "wait 5 for pictures\n"
                               "outline\n"
                               "snapshot shots/map.png\n"
                               "tap 302,305\n"
                               "wait 5 for screen: MapGodListViewController\n"
                               "wait 5 for 阿狸\n"
                               "outline\n"
                               "snapshot shots/map-gods.png\n"
                               "back\n"
                               "wait 5 for screen: IWantMapViewController\n"
                               "tap 下单\n"
                               "wait 5 for screen: IWantMapViewController \"下单\"\n"
                               "tap 选择时间\n"
                               "wait 5 for 数量\n"
                               "tap 确定\n"
                               "wait 1\n"
                               "outline\n"
                               "snapshot shots/map-order.png\n"
                               "tap 发布约单\n"
                               "wait 5 for 七七\n"
                               "wait 5 for pictures\n"
                               "outline\n"
                               "snapshot shots/map-waiting.png\n"
                               "select 0.0\n"
                               "wait 5 for 支付 30元\n"
                               "wait 1\n"
                               "tap 支付 30元\n"
                               "wait 5 for 费用  30.00元\n"
                               "wait 5 for pictures\n"
                               "outline\n"
                               "snapshot shots/map-served.png\n"
                               "images\n");
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    for (const char* shown : {"screen: IWantMapViewController \"Kestrova\"", "Button \"上海\"", "Button \"K歌\"",
                              "screen: MapGodListViewController \"大神(2)\"", "阿狸", "screen: IWantMapViewController \"下单\"",
                              "Button \"发布约单\"", "请尽快选好大神", "阿泽", "小满", "Label \"地点  \"", "Button [dianhua] {电话}",
                              "without a picture: none\n"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown;
    // The waiting panel's countdown bar shows the time left: its slide runs at the clock's value.
    EXPECT_NE(run.output.find("- View ~position "), std::string::npos) << run.output;
    EXPECT_EQ(lastCall("CustomerRequestGod")["god_gender"], "2");
    EXPECT_EQ(lastCall("CustomerRequestGod")["play_city"], "上海");
    EXPECT_EQ(lastCall("GetMapGodList")["city_name"], "上海");
    for (const auto* shot : {"map.png", "map-gods.png", "map-order.png", "map-waiting.png", "map-served.png"})
        EXPECT_TRUE(showsFile(shot)) << shot;
}

} // namespace
} // namespace kvr::test
