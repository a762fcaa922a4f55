// A user's feed list: its pages, the title, the rows and their buttons, the own list's menu and
// publishing (the photo picker, a movie, a GIF picture), the upload token and the bars.
#include "ViewControllers/UserFeedListViewController/UserFeedListViewController.h"

#include "AliasManagerMethod.h"
#include "KvrNestCacheManager.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailViewController.h"
#include "ViewControllers/FeedsListViewController/FeedsListTableViewCell.h"
#include "app/ViewControllers/UserFeedListViewController/UserFeedListFixture.h"

#include "ui/RefreshControl.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Checks how the feed list loads, titles and shows its feeds, and what the buttons in its rows do.
// The fixture's open() shows a list with its first page, loadMore and the header refresh bring in
// further answers, and the tests then compare the recorded requests with the models the list
// holds. A reply has to be queued before the action that asks for it, or the request gets the
// fixture's failure. This token stands for anyone but the signed-in viewer, whose own list has
// another title and a menu.
constexpr const char* kOtherUser = "8c1f0a7e2b9d4c6a9e3f5b7d1a2c4e6f";

class UserFeedListTest : public UserFeedListFixture {
protected:
    void SetUp() override
    {
        UserFeedListFixture::SetUp();
        // A first love goes out at once and repeated ones together on leaving; without these
        // replies both requests would fail.
        for (const char* method : {"CommendDongTai", "DongTaiMoreCommand"})
            transport->reply(method, FakeTransport::envelope(""));
    }

    /// The page numbers the list asked for, in order.
    std::vector<int> pagesAsked() const
    {
        std::vector<int> pages;
        // A request without a page number is recorded as -1, which matches no expected page. A
        // page sent as text would make value() throw, so this also holds the list to sending
        // numbers.
        for (const auto& call : transport->receivedFor("GetUserDongTaiList"))
            pages.push_back(call.body.value("pageno", -1));
        return pages;
    }
    // Calls the footer's handler directly instead of pulling the table, and settles so that one
    // page is finished before the next is asked for.
    void loadMore(const FakeTransport::Reply& reply)
    {
        transport->replyOnce("GetUserDongTaiList", reply);
        screen->tableViewFooterRefresh();
        driver.settle();
    }
    // Each feed is a section of its own with a single row, so the section number is the feed's
    // index. The result is null when the table has no such cell.
    std::shared_ptr<FeedsListTableViewCell> row(long section)
    {
        return std::dynamic_pointer_cast<FeedsListTableViewCell>(screen->tableView()->cellForRow({section, 0}));
    }
};

TEST_F(UserFeedListTest, PagesMoveOnOnlyWithFeedsAndAnEmptyRefreshEmptiesTheList)
{
    open(userFeeds(0, 20));
    const auto first = transport->receivedFor("GetUserDongTaiList").front().body;
    EXPECT_EQ(first, (nlohmann::json{{"token", kSignedInUserToken}, {"pageno", 0}, {"pagesize", "20"}, {"v_num", "35"}}))
        << "the own list names no user and sends the page as a number";
    loadMore(FakeTransport::envelope(userFeeds(20, 2)));
    loadMore(FakeTransport::envelope(nlohmann::json::array()));
    loadMore(FakeTransport::envelope(userFeeds(22, 1)));
    // Page 1 brought only 2 feeds and still moved the list on to page 2. The empty answer for page
    // 2 did not, so 2 is asked twice, and 20 + 2 + 0 + 1 feeds make the 23 below.
    EXPECT_EQ(pagesAsked(), (std::vector<int>{0, 1, 2, 2})) << "an empty page is asked again";
    ASSERT_EQ(screen->dataSource().size(), 23u);
    EXPECT_EQ(screen->tableView()->numberOfSections(), 23);
    EXPECT_FALSE(screen->tableView()->refreshFooter()->isRefreshing());
    EXPECT_FALSE(screen->tableView()->backgroundView());

    // An answer that succeeds but holds no list counts as an empty page. As page 0 it replaces the
    // rows, so all 23 go and the placeholder appears.
    transport->replyOnce("GetUserDongTaiList", FakeTransport::envelope(nlohmann::json{{"not", "a list"}}));
    screen->tableViewHeaderRefresh();
    driver.settle();
    EXPECT_EQ(pagesAsked().back(), 0);
    EXPECT_TRUE(screen->dataSource().empty());
    auto placeholder = std::dynamic_pointer_cast<ui::ImageView>(screen->tableView()->backgroundView());
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->image()->name(), "wodedongtai");
    // The band is 22 points high above a feed; with no feed left the height must be 0, and no
    // model may be read for it.
    EXPECT_EQ(screen->heightForHeader(*screen->tableView(), 0), 0);
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
}

TEST_F(UserFeedListTest, ARefusedOrOvertakenPageLeavesTheListAsItWas)
{
    open(userFeeds(0, 3));
    loadMore(FakeTransport::envelope(nullptr, "8003", "请稍后再试"));
    EXPECT_EQ(huds(), (std::vector<std::string>{"请稍后再试"}));
    EXPECT_EQ(screen->dataSource().size(), 3u);
    loadMore(FakeTransport::failure());
    // Neither the refusal nor the failure moved the page number on, so page 1 is asked for both
    // times.
    EXPECT_EQ(pagesAsked(), (std::vector<int>{0, 1, 1}));

    // A further page that a refresh overtook only ends its footer.
    transport->replyOnce("GetUserDongTaiList", FakeTransport::envelope(userFeeds(3, 5)).after(2));
    screen->tableViewFooterRefresh();
    transport->replyOnce("GetUserDongTaiList", FakeTransport::envelope(userFeeds(100, 1)));
    screen->tableViewHeaderRefresh();
    // Runs past the 2 seconds of the slow page, which therefore arrives after the refresh. Its
    // five feeds must be dropped: one feed stays, number 100 with id 600.
    advance(3);
    ASSERT_EQ(screen->dataSource().size(), 1u);
    EXPECT_EQ(screen->dataSource().front()->feed->id, "600");
    EXPECT_FALSE(screen->tableView()->refreshFooter()->isRefreshing());
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
}

TEST_F(UserFeedListTest, TheTitleNamesTheUserByTheRemarkOrTheNickname)
{
    // Remarks are filed under the viewer's token. The empty one checks that a blank remark falls
    // back to the nickname.
    AliasManagerMethod::addAliasToAliasPlistFile(kSignedInUserToken, {{kOtherUser, "鹿鹿"}, {"empty-alias", ""}});
    const auto record = [](const char* token) {
        auto user = std::make_shared<UserDetail>();
        user->token = token;
        user->nickname = "小鹿";
        return user;
    };
    struct Case {
        std::shared_ptr<UserFeedListViewController> list;
        std::string title;
        bool menu;
    };
    // A record with the viewer's own token behaves like the own list, so its nickname is not used.
    // For others the remark comes before the nickname.
    const Case cases[] = {
        {std::make_shared<UserFeedListViewController>(true), "我的动态", true},
        {std::make_shared<UserFeedListViewController>(record(kSignedInUserToken)), "我的动态", true},
        {std::make_shared<UserFeedListViewController>(record(kOtherUser)), "鹿鹿的动态", false},
        {std::make_shared<UserFeedListViewController>(record("empty-alias")), "小鹿的动态", false},
    };
    for (const auto& each : cases) {
        open(userFeeds(0, 1), each.list);
        EXPECT_EQ(screen->title(), each.title);
        EXPECT_EQ(screen->navigationItem().rightBarButtonItem() != nullptr, each.menu) << each.title;
    }
    // The last list opened belongs to another user, and its request names that user, whereas the
    // own list sends no user_token at all.
    EXPECT_EQ(transport->receivedFor("GetUserDongTaiList").back().body["user_token"], "empty-alias");
}

TEST_F(UserFeedListTest, EachFeedIsARowUnderItsTimeBandAndOpensItsDetail)
{
    open(userFeeds(0, 2));
    auto& table = *screen->tableView();
    const auto& model = screen->dataSource()[1];
    EXPECT_EQ(screen->heightForHeader(table, 1), 22);
    EXPECT_EQ(screen->heightForRow(table, {1, 0}), model->feedCellHeight - 8);
    const auto band = screen->viewForHeader(table, 1);
    ASSERT_EQ(band->subviews().size(), 2u);
    const auto time = std::dynamic_pointer_cast<ui::Label>(band->subviews()[0]);
    const auto distance = std::dynamic_pointer_cast<ui::Label>(band->subviews()[1]);
    EXPECT_EQ(time->text(), "|2小时前");
    // The feeds made by userFeeds carry no distance, and the label then shows this text.
    EXPECT_EQ(distance->text(), localizedString("Invisible"));
    // The band is laid out from the right: the time ends 14 points from the edge, and its width
    // decides where the distance label ends.
    EXPECT_DOUBLE_EQ(time->frame().maxX(), ui::Screen::main().bounds().width() - 14);
    EXPECT_DOUBLE_EQ(distance->frame().maxX(), time->frame().x() - 1);
    const auto cell = row(1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), UserFeedListViewController::kCellIdentifier);
    EXPECT_FALSE(cell->sayButton());

    screen->didSelectRow(table, {1, 0});
    driver.settle();
    auto* detail = dynamic_cast<FeedDetailViewController*>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->feedsListViewModel(), model) << "the detail works on the row's own model";
    EXPECT_FALSE(detail->shouldShowKeyBoard);
    transport->replyOnce("GetUserDongTaiList", FakeTransport::envelope(userFeeds(0, 1)));
    // Runs the callback the list gave to the detail, as if the feed had been deleted there. Going
    // from two feeds to one proves the refresh took place.
    detail->deleteFeedComplete();
    driver.settle();
    EXPECT_EQ(screen->dataSource().size(), 1u) << "a feed deleted in the detail refreshes the list";

    navigation->popToRootViewController(false);
    driver.settle();
    ASSERT_TRUE(driver.tap(*row(0)->commentButton()));
    driver.settle();
    auto* withKeyboard = dynamic_cast<FeedDetailViewController*>(top());
    ASSERT_TRUE(withKeyboard);
    EXPECT_TRUE(withKeyboard->inputBar()->inputCommentTextView()->isFirstResponder());
    // Only the detail opened by tapping the row was given a deletion callback; the one opened by
    // the comment button has none.
    EXPECT_FALSE(withKeyboard->deleteFeedComplete);
}

TEST_F(UserFeedListTest, ARowEndsAtItsButtonsWhateverCommentsItsFeedHas)
{
    // The own list's rows leave the latest comments out, so they take no room under the buttons.
    auto feeds = userFeeds(0, 2);
    // Only the second feed has comments, so the loop compares a row without them to a row with
    // them.
    feeds[1]["latest_comment_list"] = {{{"replyer_nickname", "阿青"}, {"content", "带我一个"}},
                                       {{"replyer_nickname", "大白"}, {"content", "今晚几点？"}}};
    open(feeds);
    // Makes sure the model does reserve height for the comments; if it were 0, the rows would
    // match their buttons without proving anything.
    ASSERT_GT(screen->dataSource()[1]->latestThreeCommentsHeight, 0);
    auto& table = *screen->tableView();
    for (const long section : {0L, 1L}) {
        const auto cell = row(section);
        ASSERT_TRUE(cell) << section;
        const double buttonsBottom = cell->loveButton()->frame().maxY();
        // The row clips the half point of the separator's line from the buttons' bottom.
        EXPECT_NEAR(table.rectForRow({section, 0}).height(), buttonsBottom, 0.5) << section;
    }
}

TEST_F(UserFeedListTest, RepeatedLovesAreCountedAndSentOnLeaving)
{
    open(userFeeds(0, 2));
    // The cell is looked up again for each tap, so the test does not hold on to a button if the
    // table replaces the row.
    for (int tap = 0; tap < 3; ++tap)
        ASSERT_TRUE(driver.tap(*row(1)->loveButton()));
    ASSERT_EQ(sent("CommendDongTai"), 1u);
    EXPECT_EQ(transport->receivedFor("CommendDongTai").front().body["dongtai_id"], "501");
    // Of three taps the first is sent at once and the other two wait in the cache under the feed's
    // id. The shown count includes all three: 3 + 3 = 6.
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getFeedInfinityLoveCache(), (nlohmann::json{{"501", 2}}));
    EXPECT_EQ(screen->dataSource()[1]->loveCount, 6);
    EXPECT_EQ(row(1)->loveButton()->image(ui::ControlState::Normal)->name(), "list_dongtailist_heart_red");
    EXPECT_EQ(sent("DongTaiMoreCommand"), 0u);

    // Pushing any page counts as leaving, which sends the two waiting loves in one request, with
    // the count as text.
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.settle();
    ASSERT_EQ(sent("DongTaiMoreCommand"), 1u);
    EXPECT_EQ(transport->receivedFor("DongTaiMoreCommand").front().body["love_array"],
              (nlohmann::json{{{"dongtai_id", "501"}, {"love_count", "2"}}}));
}

TEST_F(UserFeedListTest, NoFeedOfTheOwnListCanBeRewarded)
{
    open(userFeeds(0, 2));
    ASSERT_TRUE(driver.tap(*row(1)->rewardButton()));
    // The refusal is decided on the client: a message appears, but no popup opens and no request
    // is sent.
    EXPECT_EQ(huds(), (std::vector<std::string>{"不能给自己打赏"}));
    EXPECT_FALSE(popup::popupViewController(*screen));
    EXPECT_EQ(sent("DongTaiDaShang"), 0u);
}

TEST_F(UserFeedListTest, AButtonOutsideEveryRowDoesNothing)
{
    open(userFeeds(0, 1));
    // The button sits in the table but in no cell, far below the only row, so neither its parents
    // nor its position lead to a feed.
    auto stray = std::make_shared<ui::Button>(ui::Rect{0, 5000, 10, 10});
    screen->tableView()->addSubview(stray);
    screen->commentButtonAction(*stray);
    screen->rewardButtonAction(*stray);
    screen->loveButtonAction(*stray);
    driver.settle();
    EXPECT_EQ(top(), screen.get());
    EXPECT_TRUE(huds().empty());
    EXPECT_EQ(sent("CommendDongTai"), 0u);
}

} // namespace
} // namespace kvr::test
