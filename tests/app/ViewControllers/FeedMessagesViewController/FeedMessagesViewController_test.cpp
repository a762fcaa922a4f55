// The feed messages: the first page and its "more" pages by type, empty and failed pages, the
// rows (remark names, loves, times) and opening a feed.
#include "app/TablePlaces.h"
#include "app/TabBar/MainTabBarTest.h"

#include "AliasManagerMethod.h"
#include "Models/KvrModelMapper.h"
#include "NotifyMessageManager.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailViewController.h"
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessagesTableViewCell.h"
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessagesViewController.h"

#include "foundation/DateFormatter.h"
#include "ui/NavigationController.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// The other fields are derived from the id, so one number identifies a message throughout: "2"
// belongs to feed "f2" and was written by "r2", called "人2". Tests rely on this for the remark
// name and for the feed a tap opens. Keys in extra replace the defaults.
nlohmann::json feedMessage(const std::string& id, nlohmann::json extra = nlohmann::json::object())
{
    nlohmann::json message{{"id", id}, {"dongtai_id", "f" + id}, {"replyer_token", "r" + id}, {"replyer_nickname", "人" + id},
                           {"content", "回" + id}, {"create_time", "2026-01-01 10:00:00"}, {"dongtai_picurls", "https://img.test/p"}};
    message.update(extra);
    return message;
}

// Opens the message screen on a scripted first page and feeds it further pages one at a time. Each
// call of open or more scripts exactly one reply, and a request beyond that fails.
class FeedMessagesTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        transport->replyToUnscripted(FakeTransport::failure());
        logIn();
        showTabBar();
    }
    // The reply is scripted before the screen is created and pushed, so it is ready whenever
    // loading starts. The type chooses between the new replies and all messages, and the current
    // time goes in as the end time.
    void open(int type, FakeTransport::Reply first)
    {
        transport->replyOnce("GetUserReplyList", std::move(first));
        screen = std::make_shared<FeedMessagesViewController>(kUserToken, type, ns::Date::now());
        navigation()->pushViewController(screen, false);
        driver.settle();
    }
    // Calls the footer's refresh directly, as a pull at the end of the list would, and settles so
    // that the page is in or has failed.
    void more(FakeTransport::Reply reply)
    {
        transport->replyOnce("GetUserReplyList", std::move(reply));
        screen->tableViewFooterRefresh();
        driver.settle();
    }
    ui::NavigationController* navigation() const { return dynamic_cast<ui::NavigationController*>(tabBar->selectedViewController()); }
    nlohmann::json lastBody() const { return transport->receivedFor("GetUserReplyList").back().body; }
    // The ids in row order, with an empty string for a message that has none.
    std::vector<std::string> ids() const
    {
        std::vector<std::string> shown;
        for (const auto& row : screen->dataSource())
            shown.push_back(row->feedMessage->id.value_or(""));
        return shown;
    }

    std::shared_ptr<FeedMessagesViewController> screen;
    ui::Driver driver;
};

TEST_F(FeedMessagesTest, NewMessagesSwitchToAllMessagesFromPageZero)
{
    // A count of 3 is set beforehand so that the 0 found after opening shows that the screen
    // cleared it.
    NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kFeedReplied, 3);
    open(FeedMessagesViewController::kRepliesType, FakeTransport::envelope(nlohmann::json::array({feedMessage("1")})));
    EXPECT_EQ(lastBody()["pageno"], "0");
    EXPECT_EQ(lastBody()["pagesize"], "20");
    EXPECT_EQ(lastBody()["type"], "1");
    // The first page is bounded by the end time the screen was given, formatted to the second.
    EXPECT_EQ(lastBody()["end_time"], ns::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(screen->endTime()));
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kFeedReplied), 0);
    EXPECT_EQ(ids(), (std::vector<std::string>{"1"}));

    // The first "more" replaces the new messages by page 0 of all messages, sent with now.
    advance(60);
    more(FakeTransport::envelope({feedMessage("2"), feedMessage("3")}));
    // Page 0 is asked for a second time, but now of type 2, and its rows replace message 1. From
    // the next page on, rows are appended.
    EXPECT_EQ(lastBody()["pageno"], "0");
    EXPECT_EQ(lastBody()["type"], "2");
    EXPECT_EQ(lastBody()["end_time"], ns::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(ns::Date::now()));
    EXPECT_EQ(ids(), (std::vector<std::string>{"2", "3"}));
    more(FakeTransport::envelope(nlohmann::json::array({feedMessage("4")})));
    EXPECT_EQ(lastBody()["pageno"], "1");
    EXPECT_EQ(ids(), (std::vector<std::string>{"2", "3", "4"}));
}

// Each "more" raises the page by one before asking, and a page that brings nothing lowers it
// again, so no page is skipped. After the switch the number goes from 0 to -1 on the empty page,
// and the failure and the refusal each ask page 0 anew. Message 5 then settles page 0; page 1
// comes back empty, is asked again and brings message 6.
TEST_F(FeedMessagesTest, EmptyFailedAndRefusedPagesAreAskedAgain)
{
    open(FeedMessagesViewController::kRepliesType, FakeTransport::envelope(nlohmann::json::array()));
    EXPECT_TRUE(ids().empty());
    // An empty page 0 after the switch steps back below 0, so page 0 is asked again.
    more(FakeTransport::envelope(nlohmann::json::array()));
    EXPECT_EQ(lastBody()["pageno"], "0");
    EXPECT_EQ(screen->pageNumber(), -1);
    more(FakeTransport::failure());
    EXPECT_EQ(lastBody()["pageno"], "0");
    more(FakeTransport::envelope("", "8001", "忙"));
    EXPECT_EQ(lastBody()["pageno"], "0");
    EXPECT_EQ(hudTexts(*screen->view()), (std::vector<std::string>{"忙"}));
    // The footer has to stop after a refusal, or the user could not pull again.
    EXPECT_FALSE(screen->tableView()->refreshFooter()->isRefreshing());
    more(FakeTransport::envelope({feedMessage("5"), 7}));
    EXPECT_EQ(lastBody()["pageno"], "0");
    // The 7 is no message and is dropped, yet the page counts as filled because message 5 came
    // with it.
    EXPECT_EQ(ids(), (std::vector<std::string>{"5"}));
    more(FakeTransport::envelope(nlohmann::json::array()));
    EXPECT_EQ(lastBody()["pageno"], "1");
    more(FakeTransport::envelope(nlohmann::json::array({feedMessage("6")})));
    EXPECT_EQ(lastBody()["pageno"], "1");
    EXPECT_EQ(ids(), (std::vector<std::string>{"5", "6"}));
}

// Opened with all messages there is no type to switch, so the first "more" goes straight to page 1
// and keeps the rows already shown.
TEST_F(FeedMessagesTest, AllMessagesPageOnFromPageOne)
{
    open(FeedMessagesViewController::kAllMessagesType, FakeTransport::envelope(nlohmann::json::array({feedMessage("1")})));
    EXPECT_EQ(lastBody()["type"], "2");
    more(FakeTransport::envelope(nlohmann::json::array({feedMessage("2")})));
    EXPECT_EQ(lastBody()["pageno"], "1");
    EXPECT_EQ(ids(), (std::vector<std::string>{"1", "2"}));
}

TEST_F(FeedMessagesTest, RowsShowRemarksLovesAndTimes)
{
    // The remark is stored under the writer's token before the page loads. Message 2 comes from
    // "r2", so its row shows "老友" in place of the nickname "人2", while message 1 keeps its
    // nickname.
    AliasManagerMethod::addAliasToAliasPlistFile(kUserToken, {{"r2", "老友"}});
    open(FeedMessagesViewController::kAllMessagesType,
         FakeTransport::envelope({feedMessage("1"), feedMessage("2", {{"is_zan", "1"}}), feedMessage("3", {{"create_time", "bad"}})}));
    const auto& rows = screen->dataSource();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_DOUBLE_EQ(firstRowTop(*window, *screen->tableView()), navigationBarBottom()) << "the rows start below the navigation bar";
    EXPECT_EQ(rows[0]->userNameText, "人1");
    EXPECT_EQ(rows[1]->userNameText, "老友");
    // The seconds are cut off; a time that cannot be parsed, as in the third message, gives an
    // empty text.
    EXPECT_EQ(rows[0]->feedMessageTime, "2026-01-01 10:00");
    // The message carries no avatar, so the size suffix is all that is left of the address.
    EXPECT_EQ(rows[0]->userAvatarImageURL, "?imageView2/0/w/160/h/160");
    EXPECT_EQ(rows[0]->contentImageURL, "https://img.test/p?imageView2/0/w/320/h/320");
    EXPECT_EQ(rows[2]->feedMessageTime, "");
    // One cell is filled twice, as a reused cell is in a table. The second filling has to undo the
    // first: the love row hides the text and shows the icon, and the plain row after it needs the
    // opposite.
    FeedMessagesTableViewCell cell(ui::TableViewCellStyle::Default, FeedMessagesTableViewCell::kReuseIdentifier);
    cell.configWithFeedMessageViewModel(*rows[1]);
    EXPECT_TRUE(cell.contentLabel()->isHidden());
    EXPECT_FALSE(cell.loveImageView()->isHidden());
    cell.configWithFeedMessageViewModel(*rows[2]);
    EXPECT_FALSE(cell.contentLabel()->isHidden());
    EXPECT_TRUE(cell.loveImageView()->isHidden());
    EXPECT_EQ(cell.contentTimeLabel()->text(), "");
}

// A love may come with or without content. The time has to sit 8 points under the icon either way,
// so hidden text must not push it down, and it has to end within the height the model reports for
// the row.
TEST_F(FeedMessagesTest, ALovesTimeFollowsTheLoveIconWithinTheRow)
{
    for (const char* content : {"", "回"}) {
        const FeedMessageViewModel love(KvrModelMapper::modelFromJson<FeedMessage>(feedMessage("1", {{"is_zan", "1"}, {"content", content}})));
        FeedMessagesTableViewCell cell(ui::TableViewCellStyle::Default, FeedMessagesTableViewCell::kReuseIdentifier);
        cell.configWithFeedMessageViewModel(love);
        const auto icon = cell.loveImageView()->frame();
        const auto time = cell.contentTimeLabel()->frame();
        EXPECT_DOUBLE_EQ(time.minY(), icon.maxY() + 8) << "content \"" << content << "\"";
        EXPECT_LE(time.maxY(), love.cellHeight) << "content \"" << content << "\"";
    }
}

// The feed is fetched before anything is pushed. A refusal therefore shows its message on this
// screen and leaves it on top, and the detail appears only after a feed has arrived.
TEST_F(FeedMessagesTest, ATapOpensTheFeedWithoutCallbacks)
{
    // The detail loads both lists itself once it is open; they are scripted as empty because
    // unscripted requests fail.
    transport->reply("GetDongTaiZanList", FakeTransport::envelope(nlohmann::json::array()));
    transport->reply("GetDongTaiReplyList", FakeTransport::envelope(nlohmann::json::array()));
    open(FeedMessagesViewController::kAllMessagesType, FakeTransport::envelope({feedMessage("1"), feedMessage("2")}));
    transport->replyOnce("GetDongTaiDetail", FakeTransport::envelope("", "8001", "已删除"));
    // Row 1 is message 2, whose feed is "f2".
    screen->didSelectRow(*screen->tableView(), {0, 1});
    driver.settle();
    EXPECT_EQ(transport->receivedFor("GetDongTaiDetail").back().body["dongtai_id"], "f2");
    EXPECT_EQ(hudTexts(*screen->view()), (std::vector<std::string>{"已删除"}));
    EXPECT_EQ(navigation()->topViewController(), screen);

    transport->replyOnce("GetDongTaiDetail", FakeTransport::envelope({{"id", "f2"}, {"user_token", "x"}}));
    screen->didSelectRow(*screen->tableView(), {0, 1});
    driver.settle();
    advance(1);
    const auto detail = std::dynamic_pointer_cast<FeedDetailViewController>(navigation()->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->feedId(), "f2");
    // The detail is handed the tapped position, but updateLove and deleteFeedComplete stay unset,
    // so it has nothing to report back here.
    EXPECT_EQ(detail->indexPath().row, 1);
    EXPECT_FALSE(detail->updateLove);
    EXPECT_FALSE(detail->deleteFeedComplete);
}

} // namespace
} // namespace kvr::test
