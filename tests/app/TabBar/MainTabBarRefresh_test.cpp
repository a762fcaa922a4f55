/*
 * Checks what the tab bar fetches when it is shown or reset, and what it keeps from the replies.
 * Replies are queued on the fake transport before the step that asks for them, the queue is run
 * until idle, and then request counts and stored data are compared. Showing the bar already
 * performs one reset, so counts include that first round. The last test follows the version check
 * through its alert to the end of the client.
 */
#include "MainTabBarTest.h"

#include "KvrNestCacheManager.h"
#include "Models/OrderShareInfoViewModel.h"
#include "NotifyMessageManager.h"
#include "Models/Records/KvrRecords.h"

#include "store/Database.h"
#include "ui/AlertView.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

class MainTabBarRefreshTest : public MainTabBarTest {
protected:
    // Counts every request on the route since the test began, including those sent when the bar
    // was shown.
    size_t sent(const char* route) const { return transport->receivedFor(route).size(); }

    // Records are keyed by the user's token, and an empty result means that none was created.
    static std::optional<UserInfoRLM> userRecord(const std::string& token)
    {
        return store::Database::defaultDatabase()->objectForPrimaryKey<UserInfoRLM>(token);
    }
};

TEST_F(MainTabBarRefreshTest, DailyFetchesGoOncePerDayAfterASuccess)
{
    logIn();
    // This failure serves one request only. The lasting reply set after the first round then
    // answers the retry.
    transport->replyOnce("GetAppSettings", FakeTransport::failure());
    transport->replyOnce("ShowShareInfo", FakeTransport::json(ok({{"title", "Share"}})));
    auto& bar = showTabBar();  // the first reset: settings fail, share texts arrive
    runUntilIdle();
    transport->reply("GetAppSettings", FakeTransport::json(ok({{"yue_btn_imgurl", "http://127.0.0.1:1/files/yue.png"}})));

    bar.reSetUserInfo();  // settings asked again, share texts not
    runUntilIdle();
    bar.reSetUserInfo();  // nothing daily left today
    runUntilIdle();
    // Settings are asked for twice, the failure and the success, and the third reset skips them.
    // Share texts succeeded at once and stay at 1, while the other two routes go out with all
    // three resets.
    EXPECT_EQ(sent("GetAppSettings"), 2u);
    EXPECT_EQ(sent("ShowShareInfo"), 1u);
    EXPECT_EQ(sent("GetCertList"), 3u);
    EXPECT_EQ(sent("GetDongTaiBadgeForIOS"), 3u);
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getOrderShareInfo()->title, "Share");
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getApplicationSettings().yue_btn_imgurl, "http://127.0.0.1:1/files/yue.png");

    // A full day always crosses midnight, whatever the time at which the test starts.
    advance(24 * 3600);  // the next day
    bar.reSetUserInfo();
    runUntilIdle();
    EXPECT_EQ(sent("GetAppSettings"), 3u);
    EXPECT_EQ(sent("ShowShareInfo"), 2u);
}

TEST_F(MainTabBarRefreshTest, AShareReplyWithoutAnObjectArchivesNothingAndTheDefaultsStand)
{
    logIn();
    // The reply is a success, but its result is an array where an object is expected.
    transport->reply("ShowShareInfo", FakeTransport::json(ok(nlohmann::json::array({"title"}))));
    auto& bar = showTabBar();
    runUntilIdle();
    bar.reSetUserInfo(); // nothing was archived, so today's fetch is tried again
    runUntilIdle();
    EXPECT_EQ(sent("ShowShareInfo"), 2u);
    const OrderShareInfoViewModel shared{*KvrNestCacheManager::defaultManager().getOrderShareInfo()};
    // The title comes from the view model's default, since the stored share info holds none.
    EXPECT_EQ(shared.title, "Kestrova送红包");
}

TEST_F(MainTabBarRefreshTest, AVisitorsResetFetchesOnlyWhatVisitorsSee)
{
    visit();
    int touristLogins = 0;
    auto& bar = showTabBar();
    // The block is set after the bar was shown, so only the explicit reset is counted and the
    // total is 1, while the routes above reach 2.
    bar.setTouristLoginBlock([&] { ++touristLogins; });
    bar.reSetUserInfo();
    runUntilIdle();
    EXPECT_EQ(sent("GetAppSettings"), 2u);
    EXPECT_EQ(sent("GetCertList"), 2u);
    EXPECT_EQ(sent("ShowShareInfo"), 0u);
    EXPECT_EQ(sent("GetDongTaiBadgeForIOS"), 0u);
    EXPECT_FALSE(userRecord(MySelfSingleton::sharedInstance().token()));
    EXPECT_EQ(touristLogins, 1);
}

TEST_F(MainTabBarRefreshTest, AUsersResetCreatesTheirRecordOnceAndTakesTheReplyCount)
{
    logIn();
    // Set before the bar is shown, because the first reset already asks for the count.
    transport->reply("GetDongTaiBadgeForIOS",
                     FakeTransport::json(ok({{"dongtai_badge", "4"}, {"last_replyer_avatar", "http://a/1.png"}})));
    auto& bar = showTabBar();
    runUntilIdle();
    ASSERT_TRUE(userRecord(kUserToken));
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kFeedReplied), 4);
    EXPECT_EQ(bar.explorationRedCountLabel()->text(), "4");
    EXPECT_FALSE(bar.explorationRedCountLabel()->isHidden());

    // The count is now a number where it was a text before, and both forms must be read. An empty
    // avatar does not overwrite the stored one.
    transport->reply("GetDongTaiBadgeForIOS", FakeTransport::json(ok({{"dongtai_badge", 0}, {"last_replyer_avatar", ""}})));
    bar.reSetUserInfo();
    runUntilIdle();
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kFeedReplied), 0);  // replaced, not added
    EXPECT_EQ(NotifyMessageManager::getNotifyMessageForString(NotifyMessageManager::kFeedRepliedAvatar), "http://a/1.png");
    EXPECT_TRUE(bar.explorationRedCountLabel()->isHidden());
    EXPECT_TRUE(userRecord(kUserToken));
}

TEST_F(MainTabBarRefreshTest, TheCurrentEventIsCachedAndRemovedWhenThereIsNone)
{
    logIn();
    auto& bar = showTabBar();
    const nlohmann::json field = {{"input_type", "input"}, {"is_show", "1"}, {"key", "post_hours"}, {"name", "时长"},
                                  {"value", "5"}, {"value_type", "count"}, {"color", "#333333"}, {"row_index", 0},
                                  {"section", "0"}, {"unit", "小时"}};
    // The price and row index are numbers here but are read back as the texts "12.5" and "0". The
    // second item has only an id, so its list of fields must come back empty.
    const nlohmann::json event = {
        {"activity_id", "12"}, {"begin_time", "2024-05-01 00:00:00"}, {"end_time", "2024-05-31 23:59:59"}, {"chi_num", "3"},
        {"sub_item",
         {{{"huodong_ext", {field, field}}, {"huodong_god_id", "0"}, {"huodong_id", "12"}, {"huodong_logo", "http://a/7.jpg"},
           {"huodong_name", "陪玩一小时"}, {"huodong_price", 12.5}, {"huodong_url", "http://a/7.html"}, {"id", "7"}},
          {{"id", "8"}}}}};
    transport->replyOnce("GetActiveToFace", FakeTransport::json(ok(event)));
    bar.getKvrEvent();
    runUntilIdle();
    // Read back whole: every field of the event, its items and their fields, in order.
    const auto archived = KvrNestCacheManager::defaultManager().getKvrEventMainCache();
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->chi_num, "3");
    ASSERT_EQ(archived->sub_item.size(), 2u);
    const auto& item = *archived->sub_item[0];
    EXPECT_EQ(item.huodong_price, "12.5");
    EXPECT_EQ(item.huodong_url, "http://a/7.html");
    ASSERT_EQ(item.huodong_ext.size(), 2u);
    EXPECT_EQ(item.huodong_ext[1]->row_index, "0");
    EXPECT_EQ(item.huodong_ext[1]->unit, "小时");
    EXPECT_EQ(item.huodong_ext[1]->input_type, "input");
    EXPECT_TRUE(archived->sub_item[1]->huodong_ext.empty());
    // Another code, or a success without the record, leaves the archive as it is.
    for (const auto& reply : {nlohmann::json{{"code", "8001"}}, nlohmann::json{{"code", "8000"}, {"result", "none"}}}) {
        transport->replyOnce("GetActiveToFace", FakeTransport::json(reply));
        bar.getKvrEvent();
        runUntilIdle();
        ASSERT_TRUE(KvrNestCacheManager::defaultManager().getKvrEventMainCache()) << reply;
        // Two items show that the first event is still the one stored.
        EXPECT_EQ(KvrNestCacheManager::defaultManager().getKvrEventMainCache()->sub_item.size(), 2u) << reply;
    }
    // An event without items.
    transport->replyOnce("GetActiveToFace", FakeTransport::json(ok({{"activity_id", "13"}})));
    bar.getKvrEvent();
    runUntilIdle();
    ASSERT_TRUE(KvrNestCacheManager::defaultManager().getKvrEventMainCache());
    // A success with a record replaces the stored event entirely, so the earlier two items must be
    // gone.
    EXPECT_TRUE(KvrNestCacheManager::defaultManager().getKvrEventMainCache()->sub_item.empty());
    transport->replyOnce("GetActiveToFace", FakeTransport::json({{"code", "8086"}}));
    bar.getKvrEvent();
    runUntilIdle();
    // Of the codes tried here, 8086 is the one that removes the stored event.
    EXPECT_FALSE(KvrNestCacheManager::defaultManager().getKvrEventMainCache());
}

TEST_F(MainTabBarRefreshTest, OnlyANewerVersionAsksAndUpdatingEndsTheClient)
{
    struct Case {
        nlohmann::json version;
        std::vector<std::string> buttons;  // empty: no alert
    };
    // 35 is not newer than the client, and a code that is not a number counts the same way. 36
    // brings the alert, and is_must_update decides whether it can be cancelled.
    const Case cases[] = {
        {{{"version_code", "35"}}, {}},
        {{{"version_code", "abc"}}, {}},
        {{{"version_code", "36"}, {"is_must_update", "1"}, {"brief_desc", "Faster"}}, {"更新"}},
        {{{"version_code", "36"}, {"is_must_update", "0"}, {"brief_desc", "Faster"}}, {"更新", "取消"}},
    };
    logIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.dump());
        // Queued before the bar is shown, since showing it sends the version request.
        transport->replyOnce("GetLastVersion", FakeTransport::json(ok(c.version)));
        auto& bar = showTabBar();
        runUntilIdle();
        ASSERT_TRUE(bar.appLastVersion());
        const auto outline = ui::Driver().outline();
        EXPECT_EQ(outline.find("发现新版本") != std::string::npos, !c.buttons.empty()) << outline;
        for (const auto& button : c.buttons)
            EXPECT_NE(outline.find(button), std::string::npos);
        // The last button is the cancel one when the update is optional and the update one when it
        // is forced, so each row takes the gentlest way out.
        if (!c.buttons.empty())
            ui::Driver().pressAlertButton(c.buttons.back());  // "Cancel" when there is one, else "Update"
        advance(1);
        // A single button means a forced update, and pressing it ends the client with code 0.
        // Cancelling, or having no alert, must leave the list empty.
        EXPECT_EQ(exits, c.buttons.size() == 1 ? std::vector<int>{0} : std::vector<int>{});
        exits.clear();
    }
    EXPECT_EQ(sent("GetLastVersion"), 4u);

    // a failure asks again on the next appearance; "Update" opens the link and fades out
    transport->replyOnce("GetLastVersion", FakeTransport::failure());
    transport->replyOnce("GetLastVersion",
                         FakeTransport::json(ok({{"version_code", "36"}, {"download_url", "https://example.org/get"}})));
    auto& bar = showTabBar();
    runUntilIdle();
    EXPECT_FALSE(bar.appLastVersion());
    // Leaving and coming back is what triggers the second request, since the failed one left no
    // version behind.
    bar.beginAppearanceTransition(false, false);
    bar.endAppearanceTransition();
    bar.beginAppearanceTransition(true, false);
    bar.endAppearanceTransition();
    runUntilIdle();
    ASSERT_TRUE(bar.appLastVersion());
    std::vector<std::string> opened;
    // Links are recorded here instead of being opened.
    KvrOutsideLink::setOpener([&](const OutsideLink& link) { opened.push_back(link.url); });
    ui::Driver().pressAlertButton("更新");
    // The exit waits for the fade: not yet at 0.2 seconds, done by 0.3.
    advance(0.2);
    EXPECT_TRUE(exits.empty());
    advance(0.1);
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/get"});
}

} // namespace
} // namespace kvr::test
