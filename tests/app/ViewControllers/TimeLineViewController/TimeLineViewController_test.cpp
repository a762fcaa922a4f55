/*
 * Drives TimeLineViewController and its feed lists inside the tab bar, with every server answer
 * scripted, and checks paging, saved records, loves, rewards, comments, following and the bars. A
 * test sets up stored state such as flags, message counts and records first, then calls
 * openTimeline, because the lists read that state as they open. Afterwards `load` asks for a page
 * by hand, and `ids`, `cell` and `sent` read back the rows, the cells and the requests. The
 * fixture lowers the first-load flags, so a request can be traced to the step that caused it.
 */
#include "app/TabBar/MainTabBarTest.h"

#include "FeedInfinityLoves.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "NotifyMessageManager.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessagesViewController.h"
#include "ViewControllers/KvrEditVideoViewController/KvrEditVideoViewController.h"
#include "ViewControllers/RewardViewController/RewardViewController.h"
#include "ViewControllers/TimeLineViewController/TimeLineViewController.h"
#include "support/TestVideo.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "ui/Application.h"
#include "ui/Keyboard.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

/// A feed of the timeline's pages, by id.
nlohmann::json timelineFeed(const std::string& id, nlohmann::json extra = nlohmann::json::object())
{
    // The love count of 10 is the base of later checks: three pending loves make it "13 ".
    nlohmann::json feed{{"id", id}, {"user_token", "author-" + id}, {"nickname", "鹿" + id}, {"img_size", "100x20"},
                        {"love_count", "10"}, {"is_loved", "0"}, {"comment_count", "0"}, {"dashang_count", "0"}};
    // Replaces whole top-level keys, so `extra` can override a default such as the author or add
    // one such as is_show.
    feed.update(extra);
    return feed;
}

nlohmann::json timelineFeeds(std::initializer_list<const char*> ids)
{
    auto list = nlohmann::json::array();
    for (const char* id : ids)
        list.push_back(timelineFeed(id));
    return list;
}

// Starts signed in, with an empty list as the standing answer for feeds and success for loves.
// One-time replies take precedence over these for a single request.
class TimeLineTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        // Any method without a script fails, so calls of the tab bar and of other screens can't
        // bring in data.
        transport->replyToUnscripted(FakeTransport::failure());
        transport->reply("GetDongTaiList", FakeTransport::envelope(nlohmann::json::array()));
        for (const char* method : {"CommendDongTai", "DongTaiMoreCommand"})
            transport->reply(method, FakeTransport::envelope(""));
        logIn();
        // No list loads by itself unless a test says so.
        auto flags = ViewControllerFirstLoadSettings::init();
        flags.timeLineFirstLoad = flags.feedListAllFirstLoad = flags.feedListNearFirstLoad = flags.feedListFavouriteFirstLoad = false;
        KvrNestCacheManager::defaultManager().archiveViewControllerFirstLoadSettings(flags);
    }

    // Builds a new timeline each time on the tab bar's second tab and lets its opening requests
    // settle. State that the lists read on opening must be stored before this call.
    void openTimeline()
    {
        showTabBar();
        tabBar->setSelectedIndex(1);
        timeline = std::make_shared<TimeLineViewController>();
        navigation()->pushViewController(timeline, false);
        driver.settle();
    }

    ui::NavigationController* navigation() const { return dynamic_cast<ui::NavigationController*>(tabBar->selectedViewController()); }
    std::shared_ptr<FeedsListViewController> list(long index) const { return timeline->feedsList(index); }
    std::size_t sent(const char* method) const { return transport->receivedFor(method).size(); }
    // Needs at least one such request, since it takes the last element without a check.
    nlohmann::json lastBody(const char* method) const { return transport->receivedFor(method).back().body; }
    // Lists the rows in the order shown; a feed without an id appears as an empty string.
    std::vector<std::string> ids(long page) const
    {
        std::vector<std::string> shown;
        for (const auto& row : list(page)->dataSource())
            shown.push_back(row->feed->id.value_or(""));
        return shown;
    }
    /// Loads the first page (or the next one) of `page` with `reply`.
    void load(long page, bool first, FakeTransport::Reply reply)
    {
        // Scripted first, because the refresh below sends its request at once.
        transport->replyOnce("GetDongTaiList", std::move(reply));
        if (first)
            list(page)->tableViewHeaderRefresh();
        else
            list(page)->tableViewFooterRefresh();
        driver.settle();
    }
    // The table is laid out first so that the cells match the current rows; the result is null for
    // a row that has no cell.
    std::shared_ptr<FeedsListTableViewCell> cell(long page, long row)
    {
        list(page)->tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<FeedsListTableViewCell>(list(page)->tableView()->cellForRow({0, row}));
    }
    std::vector<std::string> huds() const { return hudTexts(*timeline->view()); }

    std::shared_ptr<TimeLineViewController> timeline;
    ui::Driver driver;
};

// Runs the same steps on the three pages, which differ in the type they send and in how they take
// an empty first page.
TEST_F(TimeLineTest, PagesByTypeFirstAndLater)
{
    openTimeline();
    ASSERT_EQ(timeline->pagerTabStripChildViewControllers().size(), 3U);
    struct Case {
        long page;
        const char* type;
    };
    for (const auto& c : {Case{0, ""}, Case{1, "near"}, Case{2, "favorite"}}) {
        // Each page is brought on screen before it is loaded.
        timeline->moveToViewControllerAtIndex(c.page, false);
        driver.settle();
        load(c.page, true, FakeTransport::envelope(timelineFeeds({"1", "2"})));
        EXPECT_EQ(lastBody("GetDongTaiList")["type"], c.type);
        EXPECT_EQ(lastBody("GetDongTaiList")["pageno"], "0");
        EXPECT_EQ(lastBody("GetDongTaiList")["pagesize"], "20");
        // A later page leaves out a feed listed already and one the server hides.
        load(c.page, false, FakeTransport::envelope({timelineFeed("2"), timelineFeed("3"), timelineFeed("4", {{"is_show", "0"}})}));
        EXPECT_EQ(lastBody("GetDongTaiList")["pageno"], "1");
        // Feed 2 was on the first page and feed 4 is hidden, so of the later page only feed 3 is
        // added.
        EXPECT_EQ(ids(c.page), (std::vector<std::string>{"1", "2", "3"})) << c.type;
        // An empty first page keeps the rows of Essence and Near and empties Favorite.
        load(c.page, true, FakeTransport::envelope(nlohmann::json::array()));
        EXPECT_EQ(ids(c.page).size(), c.page == 2 ? 0U : 3U) << c.type;
        // A result that is no list changes nothing.
        load(c.page, true, FakeTransport::envelope({{"id", "9"}}));
        EXPECT_EQ(ids(c.page).size(), c.page == 2 ? 0U : 3U) << c.type;
    }
}

// Loves counted on the device but not yet sent are added to the server's count on a first page.
// The page also settles the new-feed notice, both its stored count and its red point.
TEST_F(TimeLineTest, FirstPagesAddPendingLovesAndClearTheirPoint)
{
    NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kFeedCreated, 2);
    // Feed 5 has three loves waiting, which makes 10 + 3 = 13. The text stored for feed 6 is no
    // number and adds nothing.
    KvrNestCacheManager::defaultManager().archiveFeedInfinityLove({{"5", 3}, {"6", "x"}});
    // The notice loads a first page as the list opens; that one finds no answer.
    transport->replyOnce("GetDongTaiList", FakeTransport::failure());
    openTimeline();
    EXPECT_FALSE(timeline->feedAllRedPoint()->isHidden());
    load(0, true, FakeTransport::envelope({timelineFeed("5"), timelineFeed("6"), timelineFeed("7", {{"is_show", "0"}})}));
    EXPECT_EQ(list(0)->dataSource()[0]->feedLoveCountText, "13 ");
    EXPECT_EQ(list(0)->dataSource()[1]->feedLoveCountText, "10 ");
    EXPECT_EQ(ids(0), (std::vector<std::string>{"5", "6"}));
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kFeedCreated), 0);
    EXPECT_TRUE(timeline->feedAllRedPoint()->isHidden());

    timeline->moveToViewControllerAtIndex(1, false);
    driver.settle();
    load(1, true, FakeTransport::envelope(timelineFeeds({"1"})));
    // A later page doesn't add pending loves: feed 5 still has three waiting, yet shows the
    // server's 10.
    load(1, false, FakeTransport::envelope(timelineFeeds({"5"})));
    EXPECT_EQ(list(1)->dataSource()[1]->feedLoveCountText, "10 ");
}

// A page that was refused or failed must be asked for again, and an answer overtaken by a newer
// first page must not touch the rows.
TEST_F(TimeLineTest, RefusedAndStalePages)
{
    openTimeline();
    load(0, true, FakeTransport::envelope(timelineFeeds({"1"})));
    load(0, false, FakeTransport::envelope(nlohmann::json::array(), "8001", "稍后再试"));
    EXPECT_EQ(huds(), std::vector<std::string>{"稍后再试"});
    advance(1);
    load(0, false, FakeTransport::failure());
    // Asks for page 1 for the third time; had the index moved with the two lost answers, this
    // would be page 3.
    load(0, false, FakeTransport::envelope(timelineFeeds({"2"})));
    // The refused and the failed page were asked for again.
    EXPECT_EQ(lastBody("GetDongTaiList")["pageno"], "1");
    EXPECT_EQ(ids(0), (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(list(0)->tableView()->refreshFooter()->isRefreshing());

    // A later page answered after a newer first page is dropped.
    transport->replyOnce("GetDongTaiList", FakeTransport::envelope(timelineFeeds({"8"})).after(2));
    list(0)->tableViewFooterRefresh();
    load(0, true, FakeTransport::envelope(timelineFeeds({"3"})));
    // The delayed page comes due after two seconds, when the newer first page has already been
    // shown.
    advance(3);
    EXPECT_EQ(ids(0), (std::vector<std::string>{"3"}));
    EXPECT_FALSE(list(0)->tableView()->refreshHeader()->isRefreshing());
}

// A list opens with the rows of its saved record. It loads as well on its first opening, or when
// there is a notice and the record was left at the top; a reader who had scrolled down keeps the
// place.
TEST_F(TimeLineTest, ListsOpenFromTheirRecordOrLoad)
{
    struct Case {
        bool firstLoad;
        long notices;
        double offset;
        bool loads;
    };
    // In the fourth case there is a notice but the offset is 300, so nothing is loaded. With
    // offset 0 the same notice does load, as the third case shows.
    const Case cases[] = {{true, 0, 300, true}, {false, 0, 300, false}, {false, 1, 0, true}, {false, 1, 300, false}, {false, 0, 0, false}};
    for (const auto& c : cases) {
        auto flags = KvrNestCacheManager::defaultManager().getViewControllerFirstLoadSettings();
        flags.feedListAllFirstLoad = c.firstLoad;
        KvrNestCacheManager::defaultManager().archiveViewControllerFirstLoadSettings(flags);
        // Counts left by the case before would otherwise turn a case without notices into one with
        // them.
        NotifyMessageManager::deleteNotifyMessage(NotifyMessageManager::kFeedCreated);
        if (c.notices)
            NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kFeedCreated, c.notices);
        FeedListAllSettings record = FeedListAllSettings::init();
        std::vector<FeedsListRow> rows;
        for (int i = 0; i < 10; ++i)
            rows.push_back(std::make_shared<FeedsListViewModel>(KvrModelMapper::modelFromJson<Feed>(timelineFeed(std::to_string(i)))));
        // The rows are stored in encoded form, as the list expects to find them.
        record.dataSource = *ns::ArchiveCoding<std::vector<FeedsListRow>>::encode(rows);
        record.contentOffset = {0, c.offset};
        KvrNestCacheManager::defaultManager().archiveFeedListAllSettings(record);
        const auto before = sent("GetDongTaiList");
        openTimeline();
        EXPECT_EQ(sent("GetDongTaiList") > before, c.loads) << c.firstLoad << c.notices << c.offset;
        // All ten rows stay even when the list loads, because the standing answer is an empty page
        // and this list keeps its rows then.
        EXPECT_EQ(list(0)->dataSource().size(), 10U);
        if (!c.loads)
            EXPECT_DOUBLE_EQ(list(0)->tableView()->contentOffset().y, c.offset);
        // Opening uses up the first-load flag whether it was raised or not.
        EXPECT_FALSE(KvrNestCacheManager::defaultManager().getViewControllerFirstLoadSettings().feedListAllFirstLoad);
        navigation()->popViewController(false);
        driver.settle();
        // Dropped after the pop, so each case begins with a new timeline and the record stored for
        // it.
        timeline.reset();
    }
}

// The record holds an object without a feed, a number and a string. None of them may become a row,
// and laying out the empty table must still work.
TEST_F(TimeLineTest, ADamagedRecordOpensEmpty)
{
    FeedListAllSettings record = FeedListAllSettings::init();
    record.dataSource = nlohmann::json::array({{{"loved", true}}, 5, "x"});
    KvrNestCacheManager::defaultManager().archiveFeedListAllSettings(record);
    openTimeline();
    EXPECT_TRUE(list(0)->dataSource().empty());
    list(0)->tableView()->layoutIfNeeded();
}

// The bars follow the distance from where a drag began, so a drag has to be started before the
// offset is moved.
TEST_F(TimeLineTest, ScrollingHidesAndShowsTheBars)
{
    openTimeline();
    load(0, true, FakeTransport::envelope(timelineFeeds({"1", "2", "3", "4", "5"})));
    auto& table = *list(0)->tableView();
    list(0)->scrollViewWillBeginDragging(table);
    // A move of 40 is still too short to hide the bars, one of 60 is enough.
    table.setContentOffset({0, 40});
    EXPECT_FALSE(navigation()->isNavigationBarHidden());
    table.setContentOffset({0, 60});
    EXPECT_TRUE(navigation()->isNavigationBarHidden());
    EXPECT_TRUE(timeline->prefersStatusBarHidden());
    EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
    // The new drag starts at 60, so going back to 5 is a move of 55 the other way.
    list(0)->scrollViewWillBeginDragging(table);
    table.setContentOffset({0, 5});
    EXPECT_FALSE(navigation()->isNavigationBarHidden());
    // A tap on the status bar loads the first page and brings the bars back.
    table.setContentOffset({0, 200});
    ASSERT_TRUE(navigation()->isNavigationBarHidden());
    const auto before = sent("GetDongTaiList");
    // Besides showing the bars, the tap causes exactly one more request.
    table.tapStatusBar();
    driver.settle();
    EXPECT_FALSE(navigation()->isNavigationBarHidden());
    EXPECT_EQ(sent("GetDongTaiList"), before + 1);
    // Leaving the timeline brings the bars back too.
    list(0)->scrollViewWillBeginDragging(table);
    // The bars have to be hidden again first, otherwise the push would have nothing to bring back.
    table.setContentOffset({0, 300});
    ASSERT_TRUE(navigation()->isNavigationBarHidden());
    navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.settle();
    EXPECT_FALSE(navigation()->isNavigationBarHidden());
    EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
    // The strip of tab titles must not stay visible over the pushed screen.
    EXPECT_TRUE(timeline->buttonBarView()->isHidden());
}

// The first love of a feed goes to the server at once. Further ones are counted in the cache and
// sent as a batch when the timeline is left or sendInfinityLoveRequest is called.
TEST_F(TimeLineTest, LovesCountOnTheDeviceAndGoInBatches)
{
    openTimeline();
    load(0, true, FakeTransport::envelope(timelineFeeds({"5"})));
    for (int tap = 0; tap < 3; ++tap)
        ASSERT_TRUE(driver.tap(*cell(0, 0)->loveButton()));
    EXPECT_EQ(cell(0, 0)->loveCountLabel()->text(), "13 ");
    EXPECT_EQ(sent("CommendDongTai"), 1U);
    // Of three taps one was sent directly, so two wait in the cache, while the label already shows
    // 10 + 3.
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getFeedInfinityLoveCache(), (nlohmann::json{{"5", 2}}));
    EXPECT_EQ(timeline->view()->subviews().size() > 3, true); // the bursts

    // Two triggers while the first batch is on its way send once; taps meanwhile survive.
    transport->replyOnce("DongTaiMoreCommand", FakeTransport::envelope("").after(1));
    // Leaving the timeline is the first of the two triggers.
    navigation()->pushViewController(std::make_shared<ui::ViewController>(), false);
    driver.settle();
    KvrNestUtility::sendInfinityLoveRequest();
    EXPECT_EQ(sent("DongTaiMoreCommand"), 1U);
    // The count travels as a string although the cache holds a number.
    EXPECT_EQ(lastBody("DongTaiMoreCommand")["love_array"], (nlohmann::json{{{"dongtai_id", "5"}, {"love_count", "2"}}}));
    // Added after the batch had taken its two, so it must still be there once they are confirmed:
    // 3 - 2 = 1.
    feedloves::addPendingLove("5");
    advance(1);
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getFeedInfinityLoveCache(), (nlohmann::json{{"5", 1}}));

    // A refused batch keeps the counts and gives them back for the next one.
    transport->replyOnce("DongTaiMoreCommand", FakeTransport::envelope("", "8001"));
    KvrNestUtility::sendInfinityLoveRequest();
    driver.settle();
    // The refused love is back in the cache, so this call has something to send. Now the standing
    // success answers and empties the cache.
    KvrNestUtility::sendInfinityLoveRequest();
    driver.settle();
    EXPECT_EQ(sent("DongTaiMoreCommand"), 3U);
    EXPECT_TRUE(KvrNestCacheManager::defaultManager().getFeedInfinityLoveCache().empty());
}

// Loves of a refused batch remain pending, so the next first page has to add them again, or the
// user's own taps would seem to vanish.
TEST_F(TimeLineTest, ARefusedBatchShowsOnTheNextFirstPage)
{
    transport->reply("DongTaiMoreCommand", FakeTransport::envelope("", "8001"));
    openTimeline();
    load(0, true, FakeTransport::envelope(timelineFeeds({"5"})));
    for (int tap = 0; tap < 3; ++tap)
        ASSERT_TRUE(driver.tap(*cell(0, 0)->loveButton()));
    KvrNestUtility::sendInfinityLoveRequest();
    driver.settle();
    EXPECT_EQ(sent("DongTaiMoreCommand"), 1U);
    load(0, true, FakeTransport::envelope(timelineFeeds({"5"})));
    // The server still says 10 and two loves are pending. The first tap isn't among them, because
    // it was sent directly.
    EXPECT_EQ(list(0)->dataSource()[0]->feedLoveCountText, "12 ");

    // A store written in another shape counts as the batch reads it: the page shows what is sent.
    KvrNestCacheManager::defaultManager().archiveFeedInfinityLove({{"5", "3"}, {"6", 2.0}, {"7", -4}});
    load(0, true, FakeTransport::envelope(timelineFeeds({"5", "6", "7"})));
    EXPECT_EQ(list(0)->dataSource()[0]->feedLoveCountText, "13 ");
    EXPECT_EQ(list(0)->dataSource()[1]->feedLoveCountText, "12 ");
    EXPECT_EQ(list(0)->dataSource()[2]->feedLoveCountText, "10 ");
}

// Follows a reward from the button through the card to the answer: too little balance, success
// with a comment, and success without one.
TEST_F(TimeLineTest, Rewards)
{
    openTimeline();
    // The first feed is the user's own, the second belongs to another author.
    load(0, true, FakeTransport::envelope({timelineFeed("1", {{"user_token", kUserToken}}), timelineFeed("2")}));
    // The list itself ignores a reward of one's own feed; the timeline refuses it with a notice.
    ASSERT_TRUE(driver.tap(*cell(0, 0)->rewardButton()));
    EXPECT_FALSE(popup::popupViewController(*timeline));
    // Called directly because the list never passes on a reward of one's own feed.
    timeline->rewardFeed(list(0)->dataSource()[0], *list(0)->tableView(), {0, 0});
    EXPECT_EQ(huds(), std::vector<std::string>{"不能给自己打赏"});
    advance(1);

    // Does one whole reward on the second feed. The card has to close whatever the server answers;
    // what comes after it, an alert or a changed row, is left to the caller.
    const auto reward = [&](FakeTransport::Reply reply) {
        transport->replyOnce("DongTaiDaShang", std::move(reply));
        ASSERT_TRUE(driver.tap(*cell(0, 1)->rewardButton()));
        auto card = std::dynamic_pointer_cast<RewardViewController>(popup::popupViewController(*timeline));
        ASSERT_TRUE(card);
        // Stands for the card's confirm button; the second value is the money sent.
        card->confirmButtonActionBlock("2", "5");
        driver.settle();
        EXPECT_FALSE(popup::popupViewController(*timeline));
    };
    // Code 8050 brings up an alert that offers to recharge. Its cancel button leaves the timeline
    // on top.
    reward(FakeTransport::envelope("", "8050", "余额不足"));
    driver.pressAlertButton("取消");
    EXPECT_EQ(navigation()->viewControllers().back(), timeline);
    reward(FakeTransport::envelope("", "8050", "余额不足"));
    ASSERT_TRUE(driver.findText("是否充值?"));
    driver.pressAlertButton("充值");
    auto* recharge = dynamic_cast<AccountBalanceViewController*>(navigation()->viewControllers().back().get());
    ASSERT_TRUE(recharge);
    EXPECT_EQ(recharge->type(), "TimeLine");
    navigation()->popViewController(false);
    driver.settle();

    reward(FakeTransport::envelope({{"replyer_nickname", "我"}, {"content", "打赏了5元"}, {"is_dashang", "1"}}));
    EXPECT_EQ(lastBody("DongTaiDaShang")["money"], "5");
    EXPECT_EQ(lastBody("DongTaiDaShang")["dongtai_id"], "2");
    // A reference into the list's rows; it holds as long as no reload replaces them, and it shows
    // that the next reward changes this same row.
    const auto& row = list(0)->dataSource()[1];
    EXPECT_EQ(row->feedRewardCountText, "1 ");
    ASSERT_EQ(row->latestThreeComments.size(), 1U);
    // One comment line of 17 plus 25 around it, 42 in all.
    EXPECT_DOUBLE_EQ(row->latestThreeCommentsHeight, 25 + 17);
    // A reply without the comment still counts.
    advance(1);
    reward(FakeTransport::envelope(nlohmann::json()));
    // The count goes up with each accepted reward, but with no comment in the answer the comments
    // stay as they were.
    EXPECT_EQ(row->feedRewardCountText, "2 ");
    EXPECT_EQ(row->latestThreeComments.size(), 1U);

    // Closing the sheet by its background sends nothing.
    advance(1);
    const auto before = sent("DongTaiDaShang");
    ASSERT_TRUE(driver.tap(*cell(0, 1)->rewardButton()));
    popup::dismissPopupViewControllerAnimated(*timeline, false, nullptr);
    driver.settle();
    EXPECT_EQ(sent("DongTaiDaShang"), before);
}

// A visitor has no favourites page, and each action that needs an account leads to the login
// screen instead of the server.
TEST_F(TimeLineTest, AVisitorGetsTwoPagesAndTheLoginScreen)
{
    auto settings = KvrNestCacheManager::defaultManager().getTimeLineSettings();
    // The saved tab 2 doesn't exist for a visitor, so the timeline has to open on the last of its
    // two pages, index 1.
    KvrNestCacheManager::defaultManager().archiveTimeLineSettings(TimeLineSettings::leftOnTab(2));
    visit();
    openTimeline();
    EXPECT_EQ(timeline->pagerTabStripChildViewControllers().size(), 2U);
    EXPECT_DOUBLE_EQ(timeline->buttonBarView()->frame().width(), TimeLineViewController::kVisitorStripWidth);
    EXPECT_EQ(timeline->currentIndex(), 1);
    load(1, true, FakeTransport::envelope(timelineFeeds({"1"})));
    ASSERT_TRUE(driver.tap(*cell(1, 0)->loveButton()));
    EXPECT_EQ(sent("CommendDongTai"), 0U);
    // The login screen is presented by the tab bar, not by the timeline, and has to be dismissed
    // there before the next step.
    EXPECT_TRUE(tabBar->presentedViewController());
    tabBar->dismissViewController(false);
    driver.settle();
    timeline->createFeedButton();
    EXPECT_TRUE(tabBar->presentedViewController());
    tabBar->dismissViewController(false);
    driver.settle();
    // Signing in reloads three pages in a wider strip.
    logIn();
    // Runs the tab bar's block by hand, so the same timeline is rebuilt in place without going
    // through the login screen.
    tabBar->touristLoginBlock()();
    driver.settle();
    EXPECT_EQ(timeline->pagerTabStripChildViewControllers().size(), 3U);
    EXPECT_DOUBLE_EQ(timeline->buttonBarView()->frame().width(), TimeLineViewController::kStripWidth);
}

TEST_F(TimeLineTest, TabTitlesSwapSizesHalfWay)
{
    openTimeline();
    ZpButtonBarViewCell leaving;
    ZpButtonBarViewCell reaching;
    // Before half way the reaching tab shrinks from 17 and the leaving one grows from 14; after it they swap.
    const std::pair<double, std::pair<double, double>> cases[] = {{0.25, {14.75, 16.25}}, {0.75, {14.75, 16.25}}, {0.5, {15.5, 15.5}}};
    for (const auto& [progress, sizes] : cases) {
        // Called on two loose cells, so that the values at an exact progress can be read without
        // an animation.
        timeline->changeCurrentIndexProgressiveBlock(&leaving, &reaching, progress, false, true);
        EXPECT_DOUBLE_EQ(leaving.label()->font().pointSize, sizes.first) << progress;
        EXPECT_DOUBLE_EQ(reaching.label()->font().pointSize, sizes.second) << progress;
    }
    EXPECT_EQ(reaching.label()->textColor(), ui::Color::whiteColor());
    timeline->changeCurrentIndexProgressiveBlock(&leaving, &reaching, 1, true, true);
    EXPECT_EQ(leaving.label()->textColor(), ui::Color::white(1, 0.5));
}

// Checks the colours after the animation has ended, for all three titles, so that none keeps a
// colour from half way.
TEST_F(TimeLineTest, ATappedTabEndsWhiteAndTheOthersDimmed)
{
    openTimeline();
    const auto& bar = timeline->buttonBarView();
    // A missing cell gives the clear colour, which matches neither expected one, so the check
    // fails instead of passing unnoticed.
    const auto titleColour = [&bar](long index) {
        const auto cell = std::dynamic_pointer_cast<ZpButtonBarViewCell>(bar->cellForItem({0, index}));
        return cell ? cell->label()->textColor() : ui::Color::clearColor();
    };
    // The timeline opens on tab 0, so this order makes each tap a real change and comes back to
    // the first tab as well.
    for (const long tapped : {1L, 2L, 0L}) {
        ASSERT_TRUE(driver.selectItem(*bar, {0, tapped})) << tapped;
        driver.settle();
        advance(1);
        driver.settle();
        ASSERT_EQ(timeline->currentIndex(), tapped);
        for (long index = 0; index < 3; ++index)
            EXPECT_EQ(titleColour(index), index == tapped ? ui::Color::whiteColor() : ui::Color::white(1, 0.5))
                << "tapped " << tapped << ", title " << index;
    }
}

// Covers what the timeline shows on opening and what it stores on leaving.
TEST_F(TimeLineTest, RedPointsPulseAndTheSavedPage)
{
    // Only the favourites have news, so only their red point may show.
    NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kFeedFavourite, 1);
    openTimeline();
    EXPECT_TRUE(timeline->feedAllRedPoint()->isHidden());
    EXPECT_FALSE(timeline->feedFavouriteRedPoint()->isHidden());
    EXPECT_DOUBLE_EQ(timeline->feedFavouriteRedPoint()->frame().width(), 8);
    const auto pulse = timeline->centerPointView()->animationForKey(TimeLineViewController::kPulseAnimationKey);
    ASSERT_TRUE(pulse);
    EXPECT_TRUE(pulse->autoreverses);
    // With removal off and the forwards fill mode the animation stays attached, so leaving the
    // screen has to take it away explicitly.
    EXPECT_FALSE(pulse->removedOnCompletion);
    EXPECT_EQ(pulse->fillMode, "forwards");
    // Hides the favourites point and deletes its stored count, so it doesn't come back on the next
    // opening.
    timeline->updateRedPoint(true);
    EXPECT_TRUE(timeline->feedFavouriteRedPoint()->isHidden());
    EXPECT_EQ(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kFeedFavourite), 0);

    timeline->moveToViewControllerAtIndex(2, false);
    driver.settle();
    navigation()->popViewController(false);
    driver.settle();
    EXPECT_FALSE(timeline->centerPointView()->animationForKey(TimeLineViewController::kPulseAnimationKey));
    // The tab shown is saved on leaving, together with one offset for each of the three pages.
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getTimeLineSettings().selectedIndex, 2U);
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getTimeLineSettings().currentOffsetYArray, (std::vector<double>{0, 0, 0}));
}

// The created feed appears on the last page, so the timeline moves there and loads it once.
TEST_F(TimeLineTest, ANewFeedReloadsTheLastPageHalfASecondLater)
{
    openTimeline();
    const auto before = sent("GetDongTaiList");
    ns::NotificationCenter::defaultCenter().post("kKVR_NOTIFY_DONGTAI_CREATED");
    // At 0.4 seconds nothing has moved yet; the step to 0.6 passes the half second.
    advance(0.4);
    EXPECT_EQ(timeline->currentIndex(), 0);
    advance(0.2);
    driver.settle();
    EXPECT_EQ(timeline->currentIndex(), 2);
    EXPECT_EQ(sent("GetDongTaiList"), before + 1);
    EXPECT_EQ(lastBody("GetDongTaiList")["type"], "favorite");
}

// Takes one comment bar through blank text, a refusal and an accepted comment. Only the last one
// clears the text and closes the bar.
TEST_F(TimeLineTest, CommentsFromTheBar)
{
    openTimeline();
    // The feed already lists three comments while its count is 0, so the list and the count can be
    // checked apart.
    load(0, true, FakeTransport::envelope({timelineFeed("1", {{"latest_comment_list", {{{"content", "a"}}, {{"content", "b"}}, {{"content", "c"}}}}}),
                                           timelineFeed("2")}));
    ASSERT_TRUE(driver.tap(*cell(0, 0)->sayButton()));
    const auto& bar = list(0)->inputBar();
    ASSERT_TRUE(bar->window());
    EXPECT_EQ(bar->tag(), FeedsListViewController::kCommentBarTag);
    // The bar rests on the keyboard: the screen height of 667 less the keyboard's.
    EXPECT_DOUBLE_EQ(bar->frame().maxY(), 667 - ui::Keyboard::height());
    auto& text = *bar->inputCommentTextView();
    // Spaces and line breaks alone count as no comment and send nothing.
    text.insertText(" \n ");
    text.pressReturn();
    EXPECT_EQ(sent("ReplyDongTai"), 0U);

    transport->replyOnce("ReplyDongTai", FakeTransport::envelope("", "8001", "评论太快"));
    text.setText("  hi ");
    text.pressReturn();
    driver.settle();
    // The blanks around the text are sent as typed; they matter only for deciding whether there is
    // any text.
    EXPECT_EQ(lastBody("ReplyDongTai")["content"], "  hi ");
    EXPECT_EQ(lastBody("ReplyDongTai")["reply_id"], "");
    EXPECT_EQ(lastBody("ReplyDongTai")["dongtai_id"], "1");
    // After a refusal the text and the bar stay, so the user can send it again without typing.
    EXPECT_EQ(text.text(), "  hi ");
    EXPECT_TRUE(bar->window());
    advance(1);

    transport->replyOnce("ReplyDongTai", FakeTransport::envelope({{"reply_id", "new"}, {"content", "hi"}}));
    // Sends the text that the refusal left in the bar.
    text.pressReturn();
    driver.settle();
    const auto& row = list(0)->dataSource()[0];
    // The new comment goes to the front and an older one drops out, so the row never lists more
    // than three.
    EXPECT_EQ(row->latestThreeComments.size(), 3U);
    EXPECT_EQ(row->latestThreeComments.front()->reply_id, "new");
    EXPECT_EQ(row->feedCommentsCountText, "1 ");
    EXPECT_FALSE(bar->window());
    EXPECT_FALSE(list(0)->maskView()->window());
    EXPECT_EQ(text.text(), "");
}

// Following belongs to the author, not to one feed, so each row of that author has to change with
// the one tapped.
TEST_F(TimeLineTest, FollowingHidesTheButtonAndMarksTheAuthorsRows)
{
    openTimeline();
    load(0, true, FakeTransport::envelope({timelineFeed("1", {{"user_token", "a"}}), timelineFeed("2", {{"user_token", "a"}}),
                                           timelineFeed("3", {{"user_token", "b"}})}));
    transport->replyOnce("FollowUser", FakeTransport::envelope("", "8001", "关注失败"));
    ASSERT_TRUE(driver.tap(*cell(0, 0)->followButton()));
    // A refused request leaves the button in place for another try.
    EXPECT_FALSE(cell(0, 0)->followButton()->isHidden());
    advance(1);
    transport->replyOnce("FollowUser", FakeTransport::envelope(""));
    ASSERT_TRUE(driver.tap(*cell(0, 0)->followButton()));
    EXPECT_EQ(lastBody("FollowUser")["user_token"], "a");
    EXPECT_TRUE(cell(0, 0)->followButton()->isHidden());
    const auto& rows = list(0)->dataSource();
    // The second row was never tapped but has the same author; the third has another and stays
    // unmarked.
    EXPECT_EQ(rows[1]->isFollowTa, "1");
    EXPECT_NE(rows[2]->isFollowTa, "1");
}

// The notice is set up as the timeline opens, so each count is stored before a new timeline is
// built.
TEST_F(TimeLineTest, TheReplyNoticeCountsUpTo99AndOpensTheNewMessages)
{
    struct Case {
        long count;
        double height;
        const char* text;
    };
    // The digits stop at 99: from 100 on the text reads "99+", and a count of 0 folds the notice
    // to no height.
    for (const auto& c : {Case{0, 0, ""}, Case{99, 60, "查看99条消息"}, Case{100, 60, "查看99+条消息"}}) {
        NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kFeedReplied, c.count);
        openTimeline();
        EXPECT_EQ(timeline->notifyView()->frame().height(), c.height) << c.count;
        if (c.count > 0) {
            EXPECT_EQ(timeline->notificationLabel()->text(), c.text);
            EXPECT_EQ(timeline->notifyCenterView()->frame().width(), 375.0 / 2 - 20);
        }
    }
    // The message screen loads its replies on opening and gets an empty list here.
    transport->reply("GetUserReplyList", FakeTransport::envelope(nlohmann::json::array()));
    timeline->notifyCenterViewTapAction();
    driver.settle();
    advance(1);
    const auto messages = std::dynamic_pointer_cast<FeedMessagesViewController>(navigation()->topViewController());
    ASSERT_TRUE(messages);
    EXPECT_EQ(messages->type(), FeedMessagesViewController::kRepliesType);
    // Set by the timeline, so the tab bar leaves the screen when the messages are pushed.
    EXPECT_TRUE(messages->hidesBottomBarWhenPushed);
}

// The same button leads to the login screen, the photo picker or a choice of pickers, depending on
// the session and on developer mode.
TEST_F(TimeLineTest, TheCreateButtonSignsInVisitorsAndOffersVideoOnlyInDeveloperMode)
{
    visit();
    openTimeline();
    timeline->createFeedButton();
    driver.settle();
    EXPECT_EQ(dynamic_cast<SLAssetPickerController*>(timeline->presentedViewController()), nullptr);
    // What was presented sits on the tab bar, so it is the tab bar that has to dismiss it.
    EXPECT_NE(tabBar->presentedViewController(), nullptr);
    tabBar->dismissViewController(false);
    driver.settle();

    logIn();
    // The visitor's timeline is replaced by one built after signing in.
    openTimeline();
    timeline->createFeedButton();
    driver.settle();
    advance(1);
    const auto photos = dynamic_cast<SLAssetPickerController*>(timeline->presentedViewController());
    ASSERT_TRUE(photos);
    EXPECT_TRUE(photos->isCreateFeed);
    EXPECT_EQ(photos->maximumNumberOfSelection, 1);
    EXPECT_EQ(photos->assertPickerType, 1U);
    EXPECT_FALSE(photos->isFinishDismissViewController);
    // The cancel call comes from the test, so it is the timeline's own handler that closes the
    // picker.
    timeline->assetPickerControllerDidCancel(*photos);
    advance(1);
    EXPECT_EQ(timeline->presentedViewController(), nullptr);

    // Stored through the shared cache manager and read when the button is pressed; the open
    // timeline needs no rebuild.
    KvrNestCacheManager::defaultManager().setDevelopModeEnable(true);
    timeline->createFeedButton();
    driver.settle();
    // Opening the choice takes the pulse away; cancelling it later has to put it back.
    EXPECT_FALSE(timeline->centerPointView()->animationForKey(TimeLineViewController::kPulseAnimationKey));
    ASSERT_TRUE(driver.tapText(localizedString("Micro Video")));
    advance(1);
    const auto videos = dynamic_cast<ui::ImagePickerController*>(timeline->presentedViewController());
    ASSERT_TRUE(videos);
    EXPECT_EQ(videos->sourceType, ui::ImagePickerController::SourceType::SavedPhotosAlbum);
    EXPECT_EQ(videos->mediaTypes, (std::vector<std::string>{ui::kMediaTypeMovie}));
    EXPECT_EQ(videos->videoQuality, ui::ImagePickerController::VideoQuality::High);

    // Too short: the picker stays; a clip of a few seconds goes on to the editor.
    const auto shortClip = ns::DataRoot::temporary() / "short.mp4";
    const auto clip = ns::DataRoot::temporary() / "clip.mp4";
    // Three seconds is the shortest clip allowed, so one file falls below it and the other above.
    ASSERT_TRUE(writeTestVideo(shortClip, 2));
    ASSERT_TRUE(writeTestVideo(clip, 4));
    videos->pickMovie(shortClip);
    driver.settle();
    EXPECT_EQ(hudTexts(*timeline->view()), (std::vector<std::string>{localizedString("Only support video form 3 seconds to 10 minutes")}));
    // The refused clip leaves the same picker open, and the next clip is picked from it.
    EXPECT_EQ(timeline->presentedViewController(), videos);
    videos->pickMovie(clip);
    driver.settle();
    advance(1);
    EXPECT_EQ(timeline->presentedViewController(), nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<KvrEditVideoViewController>(navigation()->topViewController()));

    // Cancel restarts the pulse.
    navigation()->popToViewController(timeline.get(), false);
    driver.settle();
    timeline->createFeedButton();
    driver.settle();
    ASSERT_TRUE(driver.tapText(localizedString("Cancel")));
    advance(1);
    EXPECT_TRUE(timeline->centerPointView()->animationForKey(TimeLineViewController::kPulseAnimationKey));
    // Restored because the shared setting would change what the create button does in later tests.
    KvrNestCacheManager::defaultManager().setDevelopModeEnable(false);
}

} // namespace
} // namespace kvr::test
