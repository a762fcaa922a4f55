// The actions on a profile page: the visitor gate, following, the more and share sheets with their
// callbacks, the star mark, and the feeds tab's buttons and paging.
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "AliasManagerMethod.h"
#include "KvrNestCacheManager.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/FeedDetailViewController/FeedDetailViewController.h"
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"
#include "ViewControllers/RewardViewController/RewardViewController.h"
#include "ViewControllers/UnfriendAndReportViewController/UnfriendAndReportViewController.h"
#include "ViewControllers/UserProfileDetailViewController/FeedAndTimeTableViewCell.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "foundation/UserDefaults.h"
#include "ui/AlertView.h"
#include "ui/Driver.h"
#include "ui/ImageFetcher.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TextMeasurer.h"
#include "ui/WebImage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvr::test {
namespace {

constexpr const char* kViewer = "viewer-token";
// The owner of the profile under test. Feeds built below carry this token too, so they are not the
// viewer's own unless a test changes it.
constexpr const char* kGod = "god-7";
constexpr const char* kAvatar = "http://127.0.0.1:1/files/upload/avatar-7.jpg";

/// Pictures that arrive only when the test lets them.
class HeldPictures : public ui::ImageFetcher {
public:
    // Records the request and returns without calling back, so a picture stays on its way until
    // the test calls answerAll.
    void fetch(const std::string& url, Done done) override
    {
        fetched.push_back(url);
        pending.push_back(std::move(done));
    }
    // Answers each waiting request, with an 8 by 8 red picture or with no data and an error text.
    void answerAll(bool withPicture)
    {
        // The list is moved out before the loop because a callback may start another fetch, and
        // appending to the vector being walked would invalidate the loop's iterators.
        auto answers = std::move(pending);
        for (auto& done : answers)
            withPicture ? done(ui::Image::filled(ui::Color::redColor(), {8, 8})->pngData(), {}) : done(std::nullopt, "404");
    }
    std::vector<std::string> fetched;
    std::vector<Done> pending;
};

// Builds a GetUserProfile result. The god flag sets is_god and also adds the single category, so a
// test that needs a god without categories has to empty cat_list itself.
nlohmann::json profile(bool god, bool followed, int feeds, const char* canChat = "1")
{
    nlohmann::json categories = nlohmann::json::array();
    if (god)
        categories.push_back({{"cat_name", "王者荣耀"}, {"price", "30"}, {"unit", "局"}, {"img_urls", {"http://127.0.0.1:1/files/c.jpg"}}});
    nlohmann::json dongtai = nlohmann::json::array();
    // Ids start at 100, so row 0 is feed "100" and row 1 is feed "101", the id that the love and
    // reward tests expect.
    for (int i = 0; i < feeds; ++i)
        dongtai.push_back({{"id", std::to_string(100 + i)}, {"user_token", kGod}, {"content", "上分"}, {"img_size", "750x50"}, {"is_loved", "0"}});
    // The slash in god_id is there for the share link, which has to carry it percent-encoded.
    return {{"token", kGod},
            {"nickname", "小鹿"},
            {"avatar", kAvatar},
            {"is_god", god ? "1" : "0"},
            {"is_followed", followed ? "1" : "0"},
            {"is_can_chat", canChat},
            {"god_model", {{"god_id", "g/7"}, {"cat_list", categories}, {"is_loved", "0"}, {"love_count", "4"}}},
            {"dongtai_list", dongtai}};
}

// Opens one profile page on scripted replies and drives its actions, either by calling the page's
// handlers directly or by tapping through the driver.
class UserProfileActionsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        ui::WebImage::shared().setFetcher(pictures);
        transport = FakeTransport::install();
        // Methods without a script fail. The loop below then gives the action methods a plain
        // success, which a test can override for a single request with replyOnce. GetUserProfile
        // is not among them, so each profile fetch needs its own script.
        transport->replyToUnscripted(FakeTransport::failure());
        for (const char* method : {"FollowUser", "UnFollowUser", "SetBlackUser", "SetStarFriend", "CreateGodLoveLog", "CommendDongTai",
                                   "DongTaiDaShang", "GetUserDongTaiList"})
            transport->reply(method, FakeTransport::envelope(""));
        MySelfSingleton::sharedInstance().setToken(kViewer);
        MySelfSingleton::sharedInstance().setUser_token(kViewer);
        // Marks the one-time guide as seen. It would otherwise lie over the window when a god's
        // profile with categories opens, and take the taps meant for the page.
        ns::UserDefaults::standardUserDefaults().setBool(true, UserProfileDetailViewController::kGodAptitudeGuideKey);
    }

    // The reply is scripted before the page exists because showing the page starts the fetch.
    // Answering the held pictures afterwards puts the avatar in the image cache, which the sheet's
    // thumbnail test relies on.
    void open(const nlohmann::json& result)
    {
        transport->replyOnce("GetUserProfile", FakeTransport::envelope(result));
        page = std::make_shared<UserProfileDetailViewController>(kGod);
        navigation = std::make_shared<ui::NavigationController>(page);
        window = show(navigation);
        pictures->answerAll(true);
        driver.settle();
    }

    // Gives null when nothing is popped up and also when the popup is another kind, such as the
    // reward card.
    std::shared_ptr<KvrMoreViewController> sheet() { return std::dynamic_pointer_cast<KvrMoreViewController>(popup::popupViewController(*page)); }
    size_t sent(const char* method) const { return transport->receivedFor(method).size(); }
    // Needs at least one request already received for the method, since back() on an empty list is
    // undefined.
    nlohmann::json lastBody(const char* method) const { return transport->receivedFor(method).back().body; }
    ui::ViewController* top() const { return navigation->viewControllers().back().get(); }
    // Texts of the notices now on the page's view. Tests that compare the whole list first let
    // older notices run out with advance(1).
    std::vector<std::string> huds() const
    {
        std::vector<std::string> texts;
        for (const auto& hud : ui::ProgressHUD::allForView(*page->view()))
            texts.push_back(hud->labelText());
        return texts;
    }
    /// Taps the feed row button of `row` found by `pick`.
    void tapFeedButton(long row, const ui::ButtonPtr& (FeedAndTimeTableViewCell::*pick)() const)
    {
        // Feed rows exist on the feeds tab alone, and a god with categories starts on another tab.
        page->adjustTableViewContentOffsetWithCategoryTag(UserProfileSwitchTabView::kFeedTag);
        driver.settle();
        auto cell = std::dynamic_pointer_cast<FeedAndTimeTableViewCell>(page->tableView()->cellForRow({0, row}));
        // An ASSERT inside a helper leaves just the helper. The calling test goes on, with the
        // failure recorded.
        ASSERT_TRUE(cell);
        // std::shared_ptr has no ->* operator, so the cell is dereferenced first and the getter
        // applied with .* inside its own parentheses.
        ASSERT_TRUE(driver.tap(*((*cell).*pick)())) << row;
        driver.settle();
    }

    std::shared_ptr<HeldPictures> pictures = std::make_shared<HeldPictures>();
    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<UserProfileDetailViewController> page;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
};

TEST_F(UserProfileActionsTest, AVisitorIsStoppedBeforeEveryActionButTheGodsLove)
{
    open(profile(true, false, 1));
    // The switch to a visitor comes after the page has loaded, so the profile and its feeds are
    // there and just the actions meet the gate.
    MySelfSingleton::touristLogin();
    ui::Button button;
    page->followUserButtonAction(button);
    page->chatToUserButtonAction(button);
    page->orderUserButtonAction(button);
    page->moreBarButtonItemAction();
    tapFeedButton(0, &FeedAndTimeTableViewCell::loveButton);
    tapFeedButton(0, &FeedAndTimeTableViewCell::rewardButton);
    tapFeedButton(0, &FeedAndTimeTableViewCell::commentButton);
    EXPECT_FALSE(driver.findFirst<ui::AlertView>());
    EXPECT_FALSE(sheet());
    EXPECT_TRUE(page->identityAuthenticationGuideView()->isHidden());
    // Still one controller on the stack: neither the order button nor the comment button has
    // pushed a screen.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(sent("CommendDongTai"), 0u);
    // The one action that passes the gate. Its request carries the god's id from god_model, not
    // the user token.
    page->loveGod();
    driver.settle();
    EXPECT_EQ(sent("CreateGodLoveLog"), 1u);
    EXPECT_EQ(lastBody("CreateGodLoveLog")["god_id"], "g/7");
}

TEST_F(UserProfileActionsTest, FollowingAsksFirstAndUpdatesBarFeedsAndOpener)
{
    open(profile(true, false, 2));
    int followed = 0;
    page->followSuccessBlock = [&] { ++followed; };
    ui::Button button;
    page->followUserButtonAction(button);
    driver.settle();
    ASSERT_TRUE(driver.findText("确定关注该用户吗？"));
    // Button 0 is cancel and button 1 confirms. After cancel no request may have gone out.
    driver.pressAlertButton(0L);
    driver.settle();
    EXPECT_EQ(sent("FollowUser"), 0u);

    // A refusal shows the server's own message and leaves isFollowed false. The success block must
    // not run either, which the count of 1 after the next attempt confirms.
    transport->replyOnce("FollowUser", FakeTransport::envelope("", "8001", "关注失败"));
    page->followUserButtonAction(button);
    driver.pressAlertButton(1L);
    driver.settle();
    EXPECT_EQ(huds(), std::vector<std::string>{"关注失败"});
    EXPECT_FALSE(page->userProfileViewModel()->isFollowed);
    // Lets the refusal notice disappear, so that the empty list at the end speaks for the
    // successful attempt.
    advance(1);

    page->followUserButtonAction(button);
    driver.pressAlertButton(1L);
    driver.settle();
    EXPECT_EQ(lastBody("FollowUser")["user_token"], kGod);
    EXPECT_TRUE(page->userProfileViewModel()->isFollowed);
    EXPECT_EQ(followed, 1);
    // Each feed view model holds its own follow mark, so following from the bar has to reach all
    // of them, not just the profile.
    for (const auto& feed : page->userProfileViewModel()->feedViewModelList)
        EXPECT_EQ(feed->isFollowTa, "1");
    EXPECT_TRUE(huds().empty());
}

TEST_F(UserProfileActionsTest, TheMoreSheetStyleFollowsCategoriesAndRelation)
{
    struct Case {
        bool god;
        bool followed;
        unsigned long style;
    };
    // With a category the style is 1 when followed and 2 when not; without one it is 6 when
    // followed and 5 when not. The page is opened anew for each case.
    for (const auto& [god, followed, style] : {Case{true, true, 1}, Case{true, false, 2}, Case{false, false, 5}, Case{false, true, 6}}) {
        open(profile(god, followed, 0));
        page->moreBarButtonItemAction();
        driver.settle();
        ASSERT_TRUE(sheet());
        EXPECT_EQ(sheet()->kvrMoreViewControllerStyle(), style) << god << followed;
    }
}

TEST_F(UserProfileActionsTest, TheSharePayloadTakesTheServersLinkOrTheContentSite)
{
    open(profile(true, true, 0));
    page->moreBarButtonItemAction();
    driver.settle();
    EXPECT_EQ(page->shareTitle(), "\"我分享了 大神 \"小鹿\" 的资料哦，赶紧看！过！来");
    // With no link from the server, the address is the content host, a fixed path and the encoded
    // id: "g/7" becomes "g%2F7".
    EXPECT_EQ(page->shareLink(), KvrSettings::current()->contentHost + "/cms/god_view/g%2F7");
    // The first sheet has to go before the button is used again, so that the link below belongs to
    // a sheet opened with the new settings.
    popup::dismissPopupViewControllerAnimated(*page, false, nullptr);
    driver.settle();

    auto settings = KvrNestCacheManager::defaultManager().getApplicationSettings();
    // The server's link is used as a prefix: the encoded id is appended directly, so the setting
    // has to bring its own trailing slash.
    settings.god_share_url = "https://share.test/god/";
    KvrNestCacheManager::defaultManager().archiveApplicationSettings(settings);
    page->moreBarButtonItemAction();
    driver.settle();
    EXPECT_EQ(page->shareLink(), "https://share.test/god/g%2F7");
}

TEST_F(UserProfileActionsTest, TheSheetsCallbacksWaitForTheThumbnail)
{
    // Cached by the profile's prefetch: everything is installed on the next turn.
    open(profile(true, true, 0));
    page->moreBarButtonItemAction();
    // Checked before settling on purpose: the cached picture is already set, while the callbacks
    // that depend on it come a turn later.
    EXPECT_FALSE(sheet()->imageIsNil());
    EXPECT_FALSE(sheet()->blocks.unfollowBlock);
    driver.settle();
    EXPECT_TRUE(sheet()->blocks.shareToWeixinSessionBlock && sheet()->blocks.unfollowBlock && sheet()->blocks.refreshBlock);

    for (const bool arrives : {true, false}) {
        // Both caches have to be emptied. A copy left in either one could supply the thumbnail at
        // once, and the waiting state would not occur.
        ui::WebImage::shared().clearMemory();
        ui::WebImage::shared().clearDisk();
        popup::dismissPopupViewControllerAnimated(*page, false, nullptr);
        driver.settle();
        page->moreBarButtonItemAction();
        driver.settle();
        auto shown = sheet();
        EXPECT_TRUE(shown->imageIsNil());
        // Sharing to a friend and cancelling work without the picture, so they are present while
        // it loads. Unfollowing and the Weixin shares are not.
        EXPECT_TRUE(shown->blocks.shareToKvrFriendBlock && shown->kvrMoreCancelBlock);
        EXPECT_FALSE(shown->blocks.unfollowBlock || shown->blocks.shareToWeixinSessionBlock);
        // Either answer ends the wait. A failed picture still installs unfollow and unfriend, but
        // the two Weixin shares appear just when a picture came.
        pictures->answerAll(arrives);
        driver.settle();
        EXPECT_TRUE(shown->blocks.unfollowBlock && shown->blocks.unfriendBlock);
        EXPECT_EQ(static_cast<bool>(shown->blocks.shareToWeixinSessionBlock), arrives);
        EXPECT_EQ(static_cast<bool>(shown->blocks.shareToWeixinTimelineBlock), arrives);
    }
}

TEST_F(UserProfileActionsTest, UnfollowAndBlackListAlsoClearTheStar)
{
    open(profile(true, true, 1));
    // An alias for this user, used to tell the two actions apart: unfollowing keeps it,
    // black-listing removes it.
    AliasManagerMethod::addAliasToAliasPlistFile(kViewer, {{kGod, "鹿鹿"}});
    int unfollowed = 0;
    int starred = 0;
    page->unfollowSuccessBlock = [&] { ++unfollowed; };
    page->collectFriendSuccessBlock = [&] { ++starred; };

    page->moreBarButtonItemAction();
    driver.settle();
    sheet()->blocks.unfollowBlock();
    advance(1);
    EXPECT_FALSE(sheet());
    EXPECT_FALSE(page->userProfileViewModel()->isFollowed);
    EXPECT_FALSE(page->userProfileViewModel()->feedViewModelList.front()->isFollowTa == "1");
    // Unfollowing sends a second request that takes the star away, and its success reaches the
    // opener through collectFriendSuccessBlock.
    EXPECT_EQ(lastBody("SetStarFriend")["is_star"], "0");
    EXPECT_EQ(unfollowed, 1);
    EXPECT_EQ(starred, 1);
    EXPECT_EQ(AliasManagerMethod::getAliasNameFormAliasPlistFile(kViewer, kGod), "鹿鹿");

    page->moreBarButtonItemAction();
    driver.settle();
    // This callback just raises the question. The black-list request waits for the alert's confirm
    // button.
    sheet()->blocks.unfriendBlock();
    driver.settle();
    ASSERT_TRUE(page->unfriendAlertView());
    // Makes the star's reply arrive later than the black-list reply, which comes without delay.
    transport->replyOnce("SetStarFriend", FakeTransport::envelope("").after(1));
    EXPECT_EQ(page->unfriendAlertView()->message(), "拉黑后将不会收到对方消息,请在\"我的-设置-通讯录黑名单\"中解除,是否确定?");
    driver.pressAlertButton("确定");
    driver.settle();
    EXPECT_EQ(sent("SetBlackUser"), 1u);
    EXPECT_EQ(sent("SetStarFriend"), 2u);
    EXPECT_EQ(lastBody("SetStarFriend")["is_star"], "0");
    // Black-listing also ends the following, so the opener's unfollow block runs a second time.
    EXPECT_EQ(unfollowed, 2);
    EXPECT_FALSE(AliasManagerMethod::getAliasNameFormAliasPlistFile(kViewer, kGod));
    const auto shown = huds();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "已拉黑"), shown.end());

    // Another alert answering to the page does not black-list.
    ui::AlertView other("", "", {}, "取消", {"确定"});
    // The button index is the confirming one, so the page has to compare the alert itself with its
    // own before acting. The request count staying at 1 shows that it does.
    page->clickedButtonAtIndex(other, 1);
    EXPECT_EQ(sent("SetBlackUser"), 1u);
}

TEST_F(UserProfileActionsTest, TheStarToggleKeepsTheSheetOpen)
{
    open(profile(true, true, 0));
    page->moreBarButtonItemAction();
    driver.settle();
    auto shown = sheet();
    shown->blocks.collectFriendBlock("1");
    driver.settle();
    // The very same sheet object is still up, with its mark updated in place.
    EXPECT_EQ(sheet(), shown);
    EXPECT_EQ(lastBody("SetStarFriend")["is_star"], "1");
    EXPECT_EQ(shown->kvrMoreViewModel()->isCollected(), "1");
    // Asks to remove the star and gets a refusal: the mark stays "1", as it follows the server's
    // answer and not the tap.
    transport->replyOnce("SetStarFriend", FakeTransport::envelope("", "8001", "操作失败"));
    shown->blocks.collectFriendBlock("0");
    driver.settle();
    EXPECT_EQ(shown->kvrMoreViewModel()->isCollected(), "1");
    EXPECT_EQ(huds(), std::vector<std::string>{"操作失败"});
}

TEST_F(UserProfileActionsTest, ReportAndOrderOpenTheirScreens)
{
    open(profile(true, true, 0));
    page->moreBarButtonItemAction();
    driver.settle();
    sheet()->blocks.unfriendAndReportBlock();
    driver.settle();
    auto report = dynamic_cast<UnfriendAndReportViewController*>(top());
    ASSERT_TRUE(report);
    EXPECT_EQ(report->userProfile()->token, kGod);
    EXPECT_TRUE(report->reportSuccess);
    // Back to the profile first, because top() reads the last controller on the stack.
    navigation->popViewController(false);
    driver.settle();

    ui::Button button;
    page->orderUserButtonAction(button);
    driver.settle();
    auto order = dynamic_cast<InviteTAViewController*>(top());
    ASSERT_TRUE(order);
    EXPECT_EQ(order->userToken, kGod);
    EXPECT_EQ(order->title(), "约TA") << "the screen's own title, whatever the opener set";
}

TEST_F(UserProfileActionsTest, AGodWithoutCategoriesCannotBeOrdered)
{
    auto closed = profile(true, false, 0);
    // The user stays a god with is_god "1"; just the list is emptied. The order button then
    // answers with a notice and pushes nothing.
    closed["god_model"]["cat_list"] = nlohmann::json::array();
    open(closed);
    ui::Button button;
    page->orderUserButtonAction(button);
    EXPECT_EQ(huds(), std::vector<std::string>{"大神关闭了所有品类"});
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(UserProfileActionsTest, ChatProtectionShowsTheBubbleOnceAndAChatFromTheChatGoesBack)
{
    // The "0" sets is_can_chat, which makes the chat button show the bubble instead of opening a
    // chat.
    open(profile(true, false, 0, "0"));
    ui::Button button;
    // A second tap must leave the bubble visible; a toggle would hide it when tap is 1.
    for (int tap = 0; tap < 2; ++tap) {
        page->chatToUserButtonAction(button);
        EXPECT_FALSE(page->identityAuthenticationGuideView()->isHidden()) << tap;
    }

    transport->replyOnce("GetUserProfile", FakeTransport::envelope(profile(false, false, 0)));
    auto chat = std::make_shared<ui::ViewController>();
    navigation->pushViewController(chat, false);
    // The second argument marks a page opened from a chat. The stack is now profile, chat,
    // profile, and the chat button has to return to the middle one instead of pushing another
    // chat.
    auto fromChat = std::make_shared<UserProfileDetailViewController>(kGod, true);
    navigation->pushViewController(fromChat, false);
    driver.settle();
    fromChat->chatToUserButtonAction(button);
    driver.settle();
    EXPECT_EQ(top(), chat.get());
}

TEST_F(UserProfileActionsTest, ABlueHeartSendsOnceAndARedOneCountsRepeatedLoves)
{
    open(profile(false, false, 2));
    for (int tap = 0; tap < 3; ++tap)
        tapFeedButton(1, &FeedAndTimeTableViewCell::loveButton);
    ASSERT_EQ(sent("CommendDongTai"), 1u);
    EXPECT_EQ(lastBody("CommendDongTai")["dongtai_id"], "101");
    // Of three taps the first went to the server and the other two were counted in the local cache
    // under the feed's id, hence 2.
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getFeedInfinityLoveCache(), (nlohmann::json{{"101", 2}}));
    EXPECT_TRUE(page->userProfileViewModel()->feedViewModelList[1]->loved);
}

TEST_F(UserProfileActionsTest, RewardsRefuseOwnFeedsCountAcceptedOnesAndOfferARecharge)
{
    auto result = profile(false, false, 2);
    // Turns the first feed into the viewer's own, so row 0 is refused and row 1 can be rewarded.
    result["dongtai_list"][0]["user_token"] = kViewer;
    open(result);
    tapFeedButton(0, &FeedAndTimeTableViewCell::rewardButton);
    EXPECT_EQ(huds(), std::vector<std::string>{"不能给自己打赏"});
    EXPECT_FALSE(popup::popupViewController(*page));
    advance(1);

    // Scripts one reply, opens the reward card by tapping and confirms it in code with feed "101"
    // and amount "5". Code 8050 means the balance is too low, 8000 success.
    const auto reward = [&](const char* code) {
        transport->replyOnce("DongTaiDaShang", FakeTransport::envelope("", code, code == std::string("8050") ? "余额不足" : ""));
        tapFeedButton(1, &FeedAndTimeTableViewCell::rewardButton);
        auto card = std::dynamic_pointer_cast<RewardViewController>(popup::popupViewController(*page));
        ASSERT_TRUE(card);
        card->confirmButtonActionBlock("101", "5");
        driver.settle();
    };
    // The count is kept as text and compared after the refusal, so a reward counted before the
    // server accepts it would be noticed.
    const auto before = page->userProfileViewModel()->feedViewModelList[1]->feedRewardCountText;
    reward("8050");
    EXPECT_EQ(page->userProfileViewModel()->feedViewModelList[1]->feedRewardCountText, before);
    ASSERT_TRUE(driver.findText("是否充值?"));
    driver.pressAlertButton("充值");
    driver.settle();
    auto recharge = dynamic_cast<AccountBalanceViewController*>(top());
    ASSERT_TRUE(recharge);
    EXPECT_EQ(recharge->type(), "TimeLine");
    navigation->popViewController(false);
    driver.settle();

    reward("8000");
    EXPECT_EQ(lastBody("DongTaiDaShang")["money"], "5");
    EXPECT_EQ(huds(), std::vector<std::string>{"打赏成功"});
    EXPECT_EQ(page->userProfileViewModel()->feedViewModelList[1]->feedRewardCountText, "1 ");
}

TEST_F(UserProfileActionsTest, FeedPagesAdvanceOnEmptyPagesAndStartOverWithANewList)
{
    open(profile(false, false, 1));
    // Loads one more page through the footer and returns the page number that was sent, so each
    // call shows where paging stood before it.
    const auto loadMore = [&](const nlohmann::json& feeds) {
        transport->replyOnce("GetUserDongTaiList", FakeTransport::envelope(feeds));
        page->tableViewFooterRefresh();
        driver.settle();
        return transport->receivedFor("GetUserDongTaiList").back().body["pageno"].get<std::string>();
    };
    const nlohmann::json two = {{{"id", "201"}, {"img_size", "1x1"}}, {{"id", "202"}, {"img_size", "1x1"}}};
    EXPECT_EQ(loadMore(two), "1");
    EXPECT_EQ(lastBody("GetUserDongTaiList")["pagesize"], "20");
    // One feed from the profile plus the two loaded.
    EXPECT_EQ(page->userProfileViewModel()->feedViewModelList.size(), 3u);
    // An empty page and a reply that is no list both move the number on: 2 and 3 are sent, and the
    // next index is 4.
    EXPECT_EQ(loadMore(nlohmann::json::array()), "2");
    EXPECT_EQ(loadMore("not a list"), "3");
    EXPECT_EQ(page->pageIndex(), 4u);

    // A load-more overtaken by a new profile fetch is dropped, and paging starts over.
    transport->replyOnce("GetUserDongTaiList", FakeTransport::envelope(two).after(2));
    // This request goes out first but its reply is two seconds away, so the profile fetched next
    // replaces the list before it arrives.
    page->tableViewFooterRefresh();
    transport->replyOnce("GetUserProfile", FakeTransport::envelope(profile(false, false, 1)));
    page->getUserProfile(true);
    driver.settle();
    advance(3);
    // advance(3) has let the late reply fall due. Appending it would give 3 feeds, and the index
    // would have moved past 1.
    EXPECT_EQ(page->userProfileViewModel()->feedViewModelList.size(), 1u);
    EXPECT_EQ(page->pageIndex(), 1u);
    EXPECT_EQ(loadMore(two), "1");
}

TEST_F(UserProfileActionsTest, ARowOpensItsFeedKeepingTheOffsetAndTheDetailReportsBack)
{
    open(profile(false, false, 2));
    page->adjustTableViewContentOffsetWithCategoryTag(UserProfileSwitchTabView::kFeedTag);
    // Set before the row is selected, so the page has an offset to remember for the return from
    // the detail screen.
    page->tableView()->setContentOffset({0, 40});
    page->didSelectRow(*page->tableView(), {0, 1});
    driver.settle();
    auto detail = dynamic_cast<FeedDetailViewController*>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(page->feedListContentOffset().y, 40);
    // Page and detail screen share one view model object, so a change made in one is seen by the
    // other.
    EXPECT_EQ(detail->feedsListViewModel(), page->userProfileViewModel()->feedViewModelList[1]);
    detail->commentFeedSuccessBlock();
    EXPECT_EQ(page->userProfileViewModel()->feedViewModelList[1]->feedCommentsCountText, "1 ");
    detail->followOrUnFollowCompleteBlock(true);
    EXPECT_TRUE(page->userProfileViewModel()->isFollowed);
    // Index 0 is not the opened feed: a follow made in the detail screen spreads to the user's
    // other feeds as well.
    EXPECT_TRUE(page->userProfileViewModel()->feedViewModelList[0]->isFollowTa == "1");
    transport->replyOnce("GetUserProfile", FakeTransport::envelope(profile(false, false, 1)));
    // Deleting fetches the profile again, so the shorter list comes from the server's reply. The
    // page has to stay on the feeds tab afterwards.
    detail->deleteFeedComplete();
    driver.settle();
    EXPECT_EQ(page->userProfileViewModel()->feedViewModelList.size(), 1u);
    EXPECT_EQ(page->userProfileType(), UserProfileDetailViewController::FeedsTab);
}

} // namespace
} // namespace kvr::test
