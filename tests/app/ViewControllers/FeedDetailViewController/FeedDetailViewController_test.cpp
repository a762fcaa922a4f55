// The feed detail: its loads (by id and from a row), the comment rows and replies, loves, follows,
// the more sheet's shares, deletion and the visitor gate.
#include "app/TablePlaces.h"
#include "app/TabBar/MainTabBarTest.h"

#include "KvrNestCacheManager.h"
#include "KvrSettings.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailCommentsCell.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailContentCell.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailViewController.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"
#include "ViewControllers/ReportFeedViewController/ReportFeedViewController.h"
#include "support/PendingImageFetcher.h"

#include "services/social/MessengerAppClient.h"
#include "ui/Keyboard.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TextMeasurer.h"
#include "ui/WebImage.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

constexpr const char* kDetailFeedId = "77";
constexpr const char* kDetailAuthor = "author-77";
// Tests that settle the share thumbnail must name the full requested address, which is this one
// plus "?imageView2/0/w/120/h/120"; the bare address would match no thumbnail request.
constexpr const char* kDetailPicture = "https://img.test/upload/feed-77.jpg";

// Builds the feed as the server sends it, with counts and flags as strings. The keys of extra are
// merged over the defaults at the top level, so a test names just what differs: {{"user_token",
// kUserToken}} turns the feed into the user's own, while the remaining fields keep their values.
// With no argument the feed is another member's, neither loved nor followed.
nlohmann::json detailFeed(nlohmann::json extra = nlohmann::json::object())
{
    nlohmann::json feed{{"id", kDetailFeedId}, {"user_token", kDetailAuthor}, {"nickname", "小鹿"}, {"img_size", "300x200"},
                        {"pic_urls", kDetailPicture}, {"content", "今晚开黑"}, {"love_count", "3"}, {"is_loved", "0"},
                        {"is_follow_ta", "0"}, {"comment_count", "2"}, {"dashang_count", "0"}};
    feed.update(extra);
    return feed;
}

// The nickname and content are derived from the id, so a check can tell which comment it sees:
// "c1" is written by "写c1" and says "评论c1". The writer decides what a tap does, since kUserToken
// makes it the user's own comment. Keys in extra replace the defaults.
nlohmann::json detailComment(const std::string& id, const std::string& writer, nlohmann::json extra = nlohmann::json::object())
{
    nlohmann::json comment{{"id", id}, {"replyer_token", writer}, {"replyer_nickname", "写" + id}, {"content", "评论" + id},
                           {"create_time", "2026-01-01 10:00:00"}};
    comment.update(extra);
    return comment;
}

// Puts a logged-in user on the tab bar with scripted replies for a feed, its lovers and two
// comments. A test first overrides the replies it cares about, then opens the screen with
// openListed or open, acts on it, and calls settle before checking the requests sent and the state
// of the screen. The row, the screen and the fetcher are kept as members so that helpers and tests
// look at the same objects.
class FeedDetailTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        // The measurer is shared before any screen is built, because row heights depend on
        // measured text.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        // A request without a script fails. A test that needs FollowUser, ReplyDongTai or a
        // deletion to succeed therefore has to script it first.
        transport->replyToUnscripted(FakeTransport::failure());
        // A list of one is written with json::array, because braces around a single json value can
        // be taken as that value itself instead of an array holding it. Lists of two or more need
        // no such care.
        transport->reply("GetDongTaiZanList", FakeTransport::envelope(nlohmann::json::array({{{"user_token", "lover-1"}, {"avatar", "https://img.test/a1"}}})));
        transport->reply("GetDongTaiReplyList",
                         FakeTransport::envelope({detailComment("c1", "writer-1"), detailComment("c2", "writer-2")}));
        transport->reply("GetDongTaiDetail", FakeTransport::envelope(detailFeed()));
        // CommendDongTai carries the first love and DongTaiMoreCommand the repeats sent on
        // leaving; both succeed with an empty result.
        for (const char* method : {"CommendDongTai", "DongTaiMoreCommand"})
            transport->reply(method, FakeTransport::envelope(""));
        // Image requests stay open until a test calls deliver or fail with their address, so the
        // order of picture and user action is in the test's hands.
        fetcher = std::make_shared<PendingFetcher>();
        ui::WebImage::shared().setFetcher(fetcher);
        // The user is logged in by default; the visitor test changes this with visit() before it
        // opens the screen.
        logIn();
        showTabBar();
    }

    // Opens the detail as a list does, from a row it shares with the opener. Tests read row
    // afterwards to see the loves and follows the detail wrote into it. The row number 4 is
    // arbitrary but comes back in updateLove when the screen is left.
    std::shared_ptr<FeedDetailViewController> openListed(nlohmann::json feed = detailFeed())
    {
        row = std::make_shared<FeedsListViewModel>(KvrModelMapper::modelFromJson<Feed>(feed));
        return open(std::make_shared<FeedDetailViewController>(row, ui::IndexPath{0, 4}));
    }
    // Pushes without animation and settles, so replies that have no delay have been handled on
    // return. A reply scripted with after() is still outstanding then.
    std::shared_ptr<FeedDetailViewController> open(std::shared_ptr<FeedDetailViewController> screen)
    {
        detail = std::move(screen);
        navigation()->pushViewController(detail, false);
        driver.settle();
        return detail;
    }

    ui::NavigationController* navigation() const { return dynamic_cast<ui::NavigationController*>(tabBar->selectedViewController()); }
    // Takes the last request of that method; at least one must have been sent, since back() on an
    // empty list is undefined. Where none is expected, tests check receivedFor(method).empty()
    // instead.
    nlohmann::json lastBody(const char* method) const { return transport->receivedFor(method).back().body; }
    // The ids come in the order of the data source, which is the order of the comment rows. A
    // comment without an id shows up as an empty string, so it is not lost from the comparison.
    std::vector<std::string> commentIds() const
    {
        std::vector<std::string> ids;
        for (const auto& comment : detail->dataSource())
            ids.push_back(comment->comment->id.value_or(""));
        return ids;
    }
    // A row without a height gives -1, which keeps it apart from a row that is really 0 high.
    double height(long index) const { return detail->heightForRow(*detail->tableView(), {0, index}).value_or(-1); }
    // Lays the table out first so that the row has its current cell, and returns null when row 0
    // has no cell of this class. Call it again after a change, as the cell fetched earlier may no
    // longer be the one shown.
    std::shared_ptr<FeedDetailContentCell> contentCell() const
    {
        detail->tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<FeedDetailContentCell>(detail->tableView()->cellForRow({0, 0}));
    }
    // Writes into the comment box and runs the send action directly, then settles so that the
    // reply, or the refusal, has taken effect.
    void send(const std::string& text)
    {
        detail->inputBar()->inputCommentTextView()->setText(text);
        detail->sendButtonAction();
        driver.settle();
    }
    // Null when no popup is up or the popup is of another class, so it serves both to find the
    // sheet and to prove that none opened.
    std::shared_ptr<KvrMoreViewController> moreSheet() const
    {
        return std::dynamic_pointer_cast<KvrMoreViewController>(popup::popupViewController(*detail));
    }

    std::shared_ptr<PendingFetcher> fetcher;
    std::shared_ptr<FeedsListViewModel> row;
    std::shared_ptr<FeedDetailViewController> detail;
    ui::Driver driver;
};

TEST_F(FeedDetailTest, OpenedByIdShowsNothingUntilTheFeedArrives)
{
    // This replaces the immediate reply from SetUp, holding the feed back by 2 while the two lists
    // arrive at once.
    transport->reply("GetDongTaiDetail", FakeTransport::envelope(detailFeed()).after(2));
    open(std::make_shared<FeedDetailViewController>(std::optional<std::string>(kDetailFeedId)));
    // Loves and comments are in, the feed is not: every row is 0 high and the more button idles.
    EXPECT_EQ(detail->dataSource().size(), 2U);
    for (long index = 0; index < 4; ++index)
        EXPECT_EQ(height(index), 0) << index;
    detail->moreBarButtonAction();
    driver.settle();
    EXPECT_EQ(moreSheet(), nullptr);
    // The picture addresses are part of the feed, so no picture can be asked for yet.
    EXPECT_TRUE(fetcher->urls().empty());
    EXPECT_EQ(lastBody("GetDongTaiDetail")["dongtai_id"], kDetailFeedId);
    EXPECT_EQ(lastBody("GetDongTaiReplyList")["pagesize"], "1000");
    EXPECT_EQ(lastBody("GetDongTaiZanList")["pagesize"], "500");

    advance(2);
    driver.settle();
    ASSERT_NE(detail->feedsListViewModel(), nullptr);
    // Row 0 is the feed, row 1 the loves, and the comments start at row 2. The feed row is the
    // list's cell height less the preview of the latest comments, as the detail gives the comments
    // rows of their own.
    EXPECT_EQ(height(0), detail->feedsListViewModel()->feedCellHeight - detail->feedsListViewModel()->latestThreeCommentsHeight);
    EXPECT_EQ(height(1), FeedDetailViewController::kLoveRowHeight);
    EXPECT_EQ(height(2), 50);
    EXPECT_TRUE(ui::ProgressHUD::allForView(*detail->view()).empty());
}

// The server sends c1 before c2 and the rows show c2 first. The second half checks that the love
// list and the comment list are handled separately when one of two refreshed requests is refused.
TEST_F(FeedDetailTest, CommentsShowNewestFirstAndEachListKeepsItsOwnFailure)
{
    openListed();
    EXPECT_EQ(commentIds(), (std::vector<std::string>{"c2", "c1"}));
    EXPECT_EQ(detail->loveList().size(), 1U);
    // The avatar address gets a size suffix, here for 160 by 160.
    EXPECT_EQ(detail->loveList()[0]->avatarURL, "https://img.test/a1?imageView2/0/w/160/h/160");
    // Only the first comment row shows the section icon.
    detail->tableView()->layoutIfNeeded();
    const auto first = std::dynamic_pointer_cast<FeedDetailCommentsCell>(detail->tableView()->cellForRow({0, 2}));
    const auto second = std::dynamic_pointer_cast<FeedDetailCommentsCell>(detail->tableView()->cellForRow({0, 3}));
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->commentImageView()->isHidden());
    EXPECT_TRUE(second->commentImageView()->isHidden());

    // A refresh whose love list is refused keeps the lovers and takes the new comments; a result
    // that is no list empties nothing it should not.
    transport->replyOnce("GetDongTaiZanList", FakeTransport::envelope("", "8001", "busy"));
    // The 7 is no comment object and is dropped, while c3 beside it is kept. The new list replaces
    // c2 and c1 instead of being added to them.
    transport->replyOnce("GetDongTaiReplyList", FakeTransport::envelope({detailComment("c3", "writer-3"), 7}));
    detail->getFeedLoveAndCommentRequest();
    driver.settle();
    EXPECT_EQ(detail->loveList().size(), 1U);
    EXPECT_EQ(commentIds(), (std::vector<std::string>{"c3"}));
}

TEST_F(FeedDetailTest, TheListEndsAtTheCommentBarWhichRidesOnTheKeyboardAndShowsTheReplyPlaceholder)
{
    // A tall picture, as a capped photo is: the text's first line falls at the foot of the screen.
    openListed(detailFeed({{"img_size", "750x1000"}}));
    const auto view = detail->view()->bounds();
    const auto& bar = detail->inputBar();
    const auto& table = detail->tableView();
    // At rest the bar takes the full width and the lowest kDefaultHeight points of the view. The
    // table has to end exactly where the bar begins, both here and after the keyboard has moved
    // the bar up.
    EXPECT_EQ(bar->frame(), (ui::Rect{0, view.height() - KvrCommentInputBar::kDefaultHeight, view.width(), KvrCommentInputBar::kDefaultHeight}));
    EXPECT_DOUBLE_EQ(table->frame().maxY(), bar->frame().y()) << "no row lies under the bar";
    EXPECT_DOUBLE_EQ(firstRowTop(*window, *table), navigationBarBottom()) << "the feed starts below the navigation bar";
    const auto cell = contentCell();
    ASSERT_TRUE(cell);
    EXPECT_LE(cell->feedContentLabel()->frame().maxY(), height(0)) << "the text stays in its row";
    // The rows end with the last comment, so scrolling to the end shows all of them above the bar.
    EXPECT_DOUBLE_EQ(table->contentSize().height, height(0) + height(1) + height(2) + height(3));

    // Row 3 is c1, a comment by someone else, so the tap makes it the reply target and brings up
    // the keyboard.
    detail->didSelectRow(*table, {0, 3});
    driver.settle();
    ASSERT_TRUE(ui::Keyboard::isVisible());
    EXPECT_DOUBLE_EQ(bar->frame().maxY(), view.height() - ui::Keyboard::height()) << "the bar rides on the keyboard";
    EXPECT_DOUBLE_EQ(table->frame().maxY(), bar->frame().y());
    const auto& box = bar->inputCommentTextView();
    EXPECT_EQ(box->placeholder(), localizedString("Replay") + "写c1");
    EXPECT_TRUE(box->text().empty()) << "so the placeholder is what the box shows";
}

TEST_F(FeedDetailTest, RepliesGoToTheTappedCommentOnceAndADragClearsTheTarget)
{
    int posted = 0;
    openListed();
    // The callback can be set only after openListed, which creates the screen.
    detail->commentFeedSuccessBlock = [&posted] { ++posted; };
    // A standing reply: each accepted send in this test gets c9 back.
    transport->reply("ReplyDongTai", FakeTransport::envelope(detailComment("c9", kUserToken)));

    // c1 shows at row 3.
    detail->didSelectRow(*detail->tableView(), {0, 3});
    EXPECT_EQ(detail->replyId(), "c1");
    EXPECT_EQ(detail->inputBar()->inputCommentTextView()->placeholder(), localizedString("Replay") + "写c1");
    // Text made of spaces alone sends nothing and leaves the target in place, as the next send
    // still goes to c1.
    send("   ");
    EXPECT_TRUE(transport->receivedFor("ReplyDongTai").empty());
    send("好的 ");
    EXPECT_EQ(lastBody("ReplyDongTai")["reply_id"], "c1");
    // The trailing space is sent as typed; blankness is tested without changing the text.
    EXPECT_EQ(lastBody("ReplyDongTai")["content"], "好的 ");
    EXPECT_EQ(lastBody("ReplyDongTai")["dongtai_id"], kDetailFeedId);
    EXPECT_EQ(posted, 1);
    // A posted comment joins at the end of the rows, although the loaded ones run newest first.
    EXPECT_EQ(commentIds().back(), "c9");
    EXPECT_EQ(detail->replyId(), "");
    EXPECT_EQ(detail->inputBar()->inputCommentTextView()->text(), "");
    send("再来");
    // The accepted reply cleared the target, so this one carries an empty reply_id and is
    // addressed to the feed.
    EXPECT_EQ(lastBody("ReplyDongTai")["reply_id"], "");

    // A drag after choosing a target sends the next comment to the feed.
    detail->didSelectRow(*detail->tableView(), {0, 3});
    EXPECT_EQ(detail->replyId(), "c1");
    detail->scrollViewWillBeginDragging(*detail->tableView());
    EXPECT_EQ(detail->replyId(), "");
    EXPECT_EQ(detail->inputBar()->inputCommentTextView()->placeholder(), "对这张图说点什么") << "the box invites a comment again";

    // A refused comment keeps the text.
    transport->replyOnce("ReplyDongTai", FakeTransport::envelope("", "8001", "太快了"));
    send("留着");
    EXPECT_EQ(detail->inputBar()->inputCommentTextView()->text(), "留着");
    // The server's own message is what the user sees.
    EXPECT_EQ(hudTexts(*detail->view()), (std::vector<std::string>{"太快了"}));
}

TEST_F(FeedDetailTest, OwnCommentsOfferOnlyDeletionWhichLeavesTheCountsAlone)
{
    transport->reply("GetDongTaiReplyList", FakeTransport::envelope({detailComment("mine", kUserToken), detailComment("c2", "writer-2")}));
    transport->reply("DeleteDongTaiReply", FakeTransport::envelope(""));
    int posted = 0;
    openListed();
    detail->commentFeedSuccessBlock = [&posted] { ++posted; };
    const auto countText = row->feedCommentsCountText;
    // The rows reverse the server's order, so "mine", sent first, sits at row 3. A tap on it opens
    // the delete choice and sets no reply target.
    detail->didSelectRow(*detail->tableView(), {0, 3});
    EXPECT_EQ(detail->replyId(), "");
    ASSERT_TRUE(driver.tapText(localizedString("Delete Comment")));
    driver.settle();
    advance(1);
    EXPECT_EQ(lastBody("DeleteDongTaiReply")["reply_id"], "mine");
    EXPECT_EQ(commentIds(), (std::vector<std::string>{"c2"}));
    // The text saved before the deletion is compared with the row's text after it;
    // commentFeedSuccessBlock stays silent too, as nothing was posted.
    EXPECT_EQ(row->feedCommentsCountText, countText);
    EXPECT_EQ(posted, 0);
}

// The first love is sent at once and puts the user at the front of the strip. Further taps raise
// the shown count but are gathered in a cache under the feed's id until the screen is left.
// Starting from 3 loves, the count goes to 4 with the first tap and to 6 after two more, while the
// strip stays at two lovers.
TEST_F(FeedDetailTest, AFirstLoveJoinsTheStripAndRepeatsOnlyCount)
{
    openListed();
    auto cell = contentCell();
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->showsLoved());
    const double before = row->loveCount;
    detail->loveFeedAction(*cell->feedLoveButton());
    driver.settle();
    EXPECT_EQ(transport->receivedFor("CommendDongTai").size(), 1U);
    EXPECT_EQ(detail->loveList().front(), detail->myselfInLoveListViewModel());
    EXPECT_TRUE(row->isLoved());
    EXPECT_EQ(row->loveCount, before + 1);

    cell = contentCell();
    ASSERT_TRUE(cell->showsLoved());
    for (int tap = 0; tap < 2; ++tap) {
        detail->loveFeedAction(*cell->feedLoveButton());
        driver.settle();
    }
    EXPECT_EQ(transport->receivedFor("CommendDongTai").size(), 1U);
    EXPECT_EQ(detail->loveList().size(), 2U);
    EXPECT_EQ(row->loveCount, before + 3);
    // The cache holds the two repeats and not the first love, which already went out by itself.
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getFeedInfinityLoveCache()[kDetailFeedId], 2);

    // Leaving tells the row and sends the pending loves.
    std::optional<std::pair<ui::IndexPath, bool>> told;
    // An optional tells "called with false" apart from "not called".
    detail->updateLove = [&told](ui::IndexPath path, bool loved) { told = {path, loved}; };
    navigation()->popViewController(false);
    driver.settle();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->first.row, 4);
    EXPECT_TRUE(told->second);
    // Both repeats travel in one request.
    EXPECT_EQ(transport->receivedFor("DongTaiMoreCommand").size(), 1U);
}

TEST_F(FeedDetailTest, FollowingHidesTheButtonAndTellsTheOpener)
{
    transport->reply("FollowUser", FakeTransport::envelope(""));
    std::vector<bool> told;
    openListed();
    detail->followOrUnFollowCompleteBlock = [&told](bool followed) { told.push_back(followed); };
    // The button shows at first because the feed is by another member and is_follow_ta is "0";
    // without this check the hidden button below would prove nothing.
    ASSERT_FALSE(contentCell()->followButton()->isHidden());
    detail->followAction();
    driver.settle();
    EXPECT_EQ(lastBody("FollowUser")["user_token"], kDetailAuthor);
    EXPECT_TRUE(contentCell()->followButton()->isHidden());
    EXPECT_EQ(row->isFollowTa, "1");
    // Comparing the whole list also proves that the callback ran once.
    EXPECT_EQ(told, (std::vector<bool>{true}));
}

TEST_F(FeedDetailTest, TheShareLinkAndTitleComeFromTheFeed)
{
    svc::social::MessengerAppClient::shared().registerApp("wx0a1b2c3d4e5f6071");
    svc::social::MessengerApp weixin(svc::social::MessengerAppClient::shared());
    weixin.setInstalled(true);
    const std::string builtIn = KvrSettings::current()->contentHost + "/share/trend/77";
    struct Case {
        std::optional<std::string> shareUrl;
        std::string link;
    };
    for (const auto& c : {Case{std::nullopt, builtIn}, Case{"", builtIn}, Case{"https://share.test/t/", "https://share.test/t/77"}}) {
        ApplicationSettings settings;
        settings.dongtai_share_url = c.shareUrl;
        // The settings are stored before the screen opens, and each case opens a new screen.
        KvrNestCacheManager::defaultManager().archiveApplicationSettings(settings);
        openListed();
        // The thumbnail arrives with the batch, so the sheet shares at once.
        fetcher->deliver(std::string(kDetailPicture) + "?imageView2/0/w/120/h/120");
        driver.settle();
        detail->moreBarButtonAction();
        driver.settle();
        const auto sheet = moreSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->kvrMoreViewControllerStyle(), 4U);
        EXPECT_FALSE(sheet->imageIsNil());
        ASSERT_TRUE(sheet->blocks.shareToWeixinTimelineBlock);
        sheet->blocks.shareToWeixinTimelineBlock();
        driver.settle();
        ASSERT_TRUE(weixin.pendingShare());
        EXPECT_EQ(weixin.pendingShare()->scene, 1);
        EXPECT_EQ(weixin.pendingShare()->message.webpageUrl, c.link);
        EXPECT_EQ(weixin.pendingShare()->message.title, "我分享了一张 \"小鹿\" 的照片,快来围观啦~");
        EXPECT_EQ(weixin.pendingShare()->message.description, "今晚开黑");
        // The share is answered and the screen popped before the next case, which pushes its own
        // screen and expects its own pending share.
        weixin.answerShare(0);
        navigation()->popViewController(false);
        driver.settle();
        advance(1);
    }
}

// The sheet opens even when there is no picture to share, with its share blocks unset. The blocks
// are filled in later on the same sheet once the thumbnail arrives.
TEST_F(FeedDetailTest, WithoutAThumbnailTheSheetOpensWithoutSharingUntilOneArrives)
{
    openListed(detailFeed({{"user_token", kUserToken}}));
    // The batch's fetch fails; the sheet asks again and shares once a picture arrives.
    fetcher->fail(std::string(kDetailPicture) + "?imageView2/0/w/120/h/120");
    driver.settle();
    detail->moreBarButtonAction();
    driver.settle();
    auto sheet = moreSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->kvrMoreViewControllerStyle(), 3U);
    EXPECT_TRUE(sheet->imageIsNil());
    EXPECT_FALSE(sheet->blocks.shareToWeixinSessionBlock);
    // Failed before: the address is not fetched again.
    const auto thumbnail = std::string(kDetailPicture) + "?imageView2/0/w/120/h/120";
    EXPECT_EQ(std::ranges::count(fetcher->urls(), thumbnail), 1);
    detail->moreBarButtonAction();
    driver.settle();

    popup::dismissPopupViewControllerAnimated(*detail, false, nullptr);
    advance(1);
    // Starting afresh drops the memory of the failed address, so the thumbnail can be fetched
    // again. The new shared instance needs the test's fetcher set once more.
    ui::WebImage::resetShared();
    ui::WebImage::shared().setFetcher(fetcher);
    detail->moreBarButtonAction();
    driver.settle();
    sheet = moreSheet();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->blocks.shareToWeixinSessionBlock);
    // The picture arrives while the sheet is open; the same sheet object gains its share block,
    // and the screen keeps the image.
    fetcher->deliver(std::string(kDetailPicture) + "?imageView2/0/w/120/h/120");
    driver.settle();
    EXPECT_TRUE(sheet->blocks.shareToWeixinSessionBlock);
    EXPECT_TRUE(detail->shareImage());
}

TEST_F(FeedDetailTest, DeletingTheOwnFeedPopsAndThenTellsTheOpener)
{
    transport->reply("DeleteDongTai", FakeTransport::envelope(""));
    openListed(detailFeed({{"user_token", kUserToken}}));
    std::vector<std::string> events;
    // Records whether the detail is still on top at the moment of the call, which is how the order
    // of pop and callback is checked.
    detail->deleteFeedComplete = [&] { events.push_back(navigation()->topViewController() == detail ? "on top" : "popped"); };
    detail->moreBarButtonAction();
    driver.settle();
    ASSERT_TRUE(moreSheet());
    moreSheet()->blocks.deleteFeedBlock();
    driver.settle();
    EXPECT_EQ(lastBody("DeleteDongTai")["dongtai_id"], kDetailFeedId);
    EXPECT_EQ(hudTexts(*detail->view()), (std::vector<std::string>{localizedString("Delete Feed Succeed")}));
    // The success message comes first; the pop and the callback follow after the delay that
    // advance(1) runs through.
    EXPECT_TRUE(events.empty());
    advance(1);
    driver.settle();
    EXPECT_EQ(events, (std::vector<std::string>{"popped"}));
}

TEST_F(FeedDetailTest, ReportPushesTheReportOfThisFeed)
{
    openListed();
    detail->moreBarButtonAction();
    driver.settle();
    ASSERT_TRUE(moreSheet());
    moreSheet()->blocks.reportFeedBlock();
    driver.settle();
    advance(1);
    const auto report = std::dynamic_pointer_cast<ReportFeedViewController>(navigation()->topViewController());
    ASSERT_TRUE(report);
    // The report gets the very row object the detail was opened with, not an equal copy.
    EXPECT_EQ(report->feedsListViewModel(), row);
}

// A visitor can open the feed, but none of the four actions reaches the server or opens the sheet;
// a screen is presented over the tab bar instead.
TEST_F(FeedDetailTest, AVisitorIsSentToSignInForLoveFollowSendAndMore)
{
    visit();
    openListed();
    const auto cell = contentCell();
    detail->loveFeedAction(*cell->feedLoveButton());
    detail->followAction();
    send("hi");
    detail->moreBarButtonAction();
    driver.settle();
    EXPECT_TRUE(transport->receivedFor("CommendDongTai").empty());
    EXPECT_TRUE(transport->receivedFor("FollowUser").empty());
    EXPECT_TRUE(transport->receivedFor("ReplyDongTai").empty());
    EXPECT_EQ(moreSheet(), nullptr);
    EXPECT_NE(tabBar->presentedViewController(), nullptr);
}

} // namespace
} // namespace kvr::test
