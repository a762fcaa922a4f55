// The group page on the fake transport and the virtual clock: what each relation offers, the three
// failures of the load, joining, the group chat from each place, the rows' taps and the more sheet.
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"

#include "app/TablePlaces.h"
#include "app/TabBar/MainTabBarTest.h"
#include "support/PendingImageFetcher.h"

#include "AppDelegate.h"
#include "Models/GroupModels.h"
#include "Navigation/MessageNavigationController.h"
#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"
#include "ViewControllers/GroupManagementViewController/GroupManagementViewController.h"
#include "ViewControllers/GroupSettingsMemberViewController/GroupSettingsMemberViewController.h"
#include "ViewControllers/GroupSettingsUserViewController/GroupSettingsUserViewController.h"
#include "ViewControllers/InviteKvrFriendJoinGroupViewController/InviteKvrFriendJoinGroupViewController.h"
#include "ViewControllers/KVRGroupMoreViewController/KVRGroupMoreViewController.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "ViewControllers/RequestJoinGroupViewController/RequestJoinGroupViewController.h"
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "services/social/MessengerAppClient.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TextView.h"
#include "ui/WebImage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvr::test {
namespace {

// Runs the group page inside the real tab bar, with loads answered by a fake transport, pictures
// held back until a test releases them, and time moved by hand. A test opens the page on a tab
// with a prepared answer, acts through taps or the page's own actions, and then looks at the top
// of that tab's stack, the popup sheet or the requests sent. The answer must be registered before
// the page is pushed, because showing the page starts its load. The join screen's tests at the end
// build on the same fixture but push their screen directly.
constexpr char kGroupPageThumb[] = "https://img.test/g.jpg?imageView2/0/w/120/h/120";

// Member 1 alone gets role "1", the owner, so a list needs at least two members to have one.
// Tokens follow the index, which lets a test tell whose profile was opened.
nlohmann::json groupPageMembers(size_t count)
{
    auto members = nlohmann::json::array();
    for (size_t index = 0; index < count; ++index)
        members.push_back({{"nickname", "m" + std::to_string(index)}, {"user_token", "u" + std::to_string(index)},
                           {"avatar", "https://img.test/a" + std::to_string(index)}, {"role", index == 1 ? "1" : "0"}});
    return members;
}

nlohmann::json groupPageResult(const std::string& relation, size_t members = 3, size_t photos = 3)
{
    auto album = nlohmann::json::array();
    for (size_t index = 0; index < photos; ++index)
        album.push_back({{"pic_url", "https://img.test/p" + std::to_string(index)}});
    // The id holds a slash and a question mark and differs from the "9" the page is opened with,
    // so tests can tell the two apart and see the escaping. The name holds quotes and a format
    // directive to show that it is passed on as plain text.
    return {{"id", "a/b?c"}, {"name", "周末%@\"台球\""}, {"hx_groupid", "team-9"}, {"image", "https://img.test/g.jpg"},
            {"poi_name", "人民广场"}, {"lat", "31.23"}, {"lng", "121.47"}, {"distance", "850"}, {"tag", "台球"},
            {"user_group_relation", relation}, {"members", groupPageMembers(members)}, {"photo_list", album}};
}

class GroupDetailViewControllerTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        // This fetcher answers only when a test calls deliver(), so the state before a picture has
        // arrived can be examined.
        ui::WebImage::shared().setFetcher(pictures);
        logIn();
        // The format directive in the nickname has to come through the share text unchanged.
        MySelfSingleton::sharedInstance().setNickname("小%s明");
        // Registered before the tab bar is shown, so that a request started by it finds an answer;
        // no test here depends on its success.
        transport->reply("GetUserProfile", FakeTransport::failure());
        transport->reply("GetQiNiuUploadToken", FakeTransport::failure());
        showTabBar();
        // The delegate is a singleton that outlives a test, so it is pointed at this test's window
        // and tab bar each time.
        AppDelegate::shared().setWindow(window);
        AppDelegate::shared().setMainController(tabBar);
        svc::social::MessengerAppClient::shared().registerApp("wx0a1b2c3d4e5f6071");
        svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).setInstalled(true);
    }

    // Gives null when the tab holds something other than a navigation controller; the index itself
    // is not checked.
    std::shared_ptr<ui::NavigationController> tab(long index) const
    {
        return std::dynamic_pointer_cast<ui::NavigationController>(tabBar->viewControllers()[static_cast<size_t>(index)]);
    }

    /// The page of group "9" pushed on tab `index`, after its load answered `reply`.
    GroupDetailViewController& open(FakeTransport::Reply reply, long index = 0)
    {
        // Good for one load only, so a test that makes the page load again has to register another
        // answer first.
        transport->replyOnce("GetGroupDetail", std::move(reply));
        tabBar->setSelectedIndex(index);
        stack = tab(index);
        page = std::make_shared<GroupDetailViewController>("9");
        page->hidesBottomBarWhenPushed = true;
        stack->pushViewController(page, false);
        // Lets the load started by the push finish, unless the reply was given a delay.
        driver.settle();
        return *page;
    }

    GroupDetailViewController& openAs(const std::string& relation, long index = 0)
    {
        return open(FakeTransport::envelope(groupPageResult(relation)), index);
    }

    // Null when no popup is up or it is a different screen, so tests assert it before using its
    // blocks.
    std::shared_ptr<KVRGroupMoreViewController> sheet() const
    {
        return std::dynamic_pointer_cast<KVRGroupMoreViewController>(popup::popupViewController(*page));
    }

    // A borrowed pointer for comparing and casting; it is good only while the stack, or the test
    // itself, holds the screen.
    ui::ViewController* top() const { return stack->topViewController().get(); }

    std::shared_ptr<PendingFetcher> pictures = std::make_shared<PendingFetcher>();
    std::shared_ptr<ui::NavigationController> stack;
    // Keeps the page alive after it was popped, so a late answer still meets a living object.
    std::shared_ptr<GroupDetailViewController> page;
    ui::Driver driver;
};

// Each relation gets its own page on the first tab, followed through to the settings screen where
// there is one.
TEST_F(GroupDetailViewControllerTest, TheRelationDecidesButtonMoreItemAndSettingsScreen)
{
    struct Case {
        std::string relation;
        bool joinShown;
        bool moreItem;
        const char* settingsScreen;
    };
    // "0" is an outsider, who can only ask to join. "1" is the owner and "2" a member, each with a
    // settings screen of their own. An empty relation is handled like a member's.
    const Case cases[] = {{"0", true, false, nullptr},
                          {"1", false, true, "GroupSettingsUserViewController"},
                          {"2", false, true, "GroupSettingsMemberViewController"},
                          {"", false, true, "GroupSettingsMemberViewController"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relation);
        openAs(c.relation);
        EXPECT_EQ(transport->receivedFor("GetGroupDetail").back().body["group_id"], "9");
        EXPECT_EQ(page->title(), "周末%@\"台球\"");
        EXPECT_FALSE(page->bottomView()->isHidden());
        // Together with the next check this proves that exactly one of the two buttons shows.
        EXPECT_EQ(!page->requestJoinGroupButton()->isHidden(), c.joinShown);
        EXPECT_EQ(page->sendMessageButton()->isHidden(), c.joinShown);
        EXPECT_EQ(page->navigationItem().rightBarButtonItem() != nullptr, c.moreItem);
        EXPECT_TRUE(hudTexts(*page->view()).empty());
        if (c.moreItem) {
            page->moreActionButtonAction();
            driver.settle();
            ASSERT_TRUE(sheet());
            // Runs what the settings row runs: it has to close the sheet and then push the screen.
            sheet()->groupSettingBlock();
            driver.settle();
            // Gives the closing and the push time to end before the stack is read.
            advance(1);
            EXPECT_EQ(top()->className(), c.settingsScreen);
            // Passes when the popup is no longer attached, or when it still is but its background
            // has left the view tree.
            EXPECT_FALSE(sheet() && popup::popupBackgroundView(*page)->superview()) << "the sheet closed";
        }
        // Every case starts from the tab's root again.
        stack->popToRootViewController(false);
    }
}

TEST_F(GroupDetailViewControllerTest, TheCardStartsAtTheBarsBottomAndAReloadLeavesAScrolledPageWhereItIs)
{
    openAs("1");
    // The table sits a point higher than the view, so its top line hides behind the bar's.
    EXPECT_DOUBLE_EQ(firstRowTop(*window, *page->tableView()), navigationBarBottom() - 1);

    // Moves the page away from its initial offset, so a reload that set the start position again
    // would be noticed.
    page->tableView()->setContentOffset({0, 40});
    transport->replyOnce("GetGroupDetail", FakeTransport::envelope(groupPageResult("1")));
    page->fetchGroupDetail();
    driver.settle();
    EXPECT_EQ(page->tableView()->contentOffset().y, 40) << "a reload keeps the user's place";
}

TEST_F(GroupDetailViewControllerTest, FailedLoadsShowTheirTextEndTheSpinnerAndCloseOrStay)
{
    // `seconds` is how long the page waits before it closes or the text goes, and `closes` tells
    // whether the page leaves by itself.
    struct Case {
        FakeTransport::Reply reply;
        std::string text;
        double seconds;
        bool closes;
    };
    // A dissolved group (8082) and a failed connection close the page, since there is nothing to
    // show. Other refusals leave it open, and so does a result that is not an object, which gives
    // an empty text.
    const Case cases[] = {{FakeTransport::envelope("", "8082", "群已解散"), "群已解散", 1, true},
                          {FakeTransport::envelope("", "8020", "稍后再试"), "稍后再试", 0.5, false},
                          {FakeTransport::envelope("not an object"), "", 0.5, false},
                          {FakeTransport::failure(), "加载群组详情失败,自动返回上层", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        open(c.reply);
        EXPECT_EQ(hudTexts(*page->view()), std::vector<std::string>{c.text});
        EXPECT_TRUE(page->bottomView()->isHidden());
        // Without a record the table has no sections, so no half-filled card appears behind the
        // message.
        EXPECT_EQ(page->tableView()->numberOfSections(), 0);
        // Half a second beyond the expected delay, so the check does not sit on the moment the
        // timer fires.
        advance(c.seconds + 0.5);
        EXPECT_EQ(top() == page.get(), !c.closes);
        stack->popToRootViewController(false);
    }
}

TEST_F(GroupDetailViewControllerTest, ALateFailureAfterThePageLeftPopsNothing)
{
    // The answer is still two seconds away when open() returns, so the page is popped while its
    // load is under way.
    open(FakeTransport::failure().after(2));
    auto next = std::make_shared<ui::ViewController>();
    stack->popToRootViewController(false);
    stack->pushViewController(next, false);
    // The failure arrives at 2 seconds and would close the page one second later, so 4 covers
    // both. Popping whatever is on top would take `next` away.
    advance(4);
    EXPECT_EQ(top(), next.get());
}

TEST_F(GroupDetailViewControllerTest, JoiningAsksAGuestToLogInFirst)
{
    openAs("0");
    // The page was loaded while logged in; only the action's own check meets the guest.
    MySelfSingleton::touristLogin();
    page->requestJoinGroupButtonAction();
    driver.settle();
    EXPECT_EQ(top(), page.get());
    // The login is presented over the tab bar while the page stays on its stack, so the guest
    // comes back to it.
    EXPECT_TRUE(tabBar->presentedViewController());

    tabBar->dismissViewController(false, nullptr);
    logIn();
    page->requestJoinGroupButtonAction();
    driver.settle();
    const auto* join = dynamic_cast<RequestJoinGroupViewController*>(top());
    ASSERT_TRUE(join);
    // The join screen gets the id from the loaded record and not the "9" the page was opened with.
    EXPECT_EQ(join->groupId(), "a/b?c");
}

TEST_F(GroupDetailViewControllerTest, AfterLoginAndOnTheOwnersChangesThePageLoadsAgain)
{
    openAs("1");
    // A lasting answer this time, because two more loads follow.
    transport->reply("GetGroupDetail", FakeTransport::envelope(groupPageResult("1")));
    ASSERT_TRUE(tabBar->touristLoginBlock());
    // Calls what the tab bar runs after a login; the page has hung its reload there.
    tabBar->touristLoginBlock()();
    driver.settle();
    EXPECT_EQ(transport->receivedFor("GetGroupDetail").size(), 2u);

    page->moreActionButtonAction();
    driver.settle();
    sheet()->groupSettingBlock();
    driver.settle();
    auto* settings = dynamic_cast<GroupSettingsUserViewController*>(top());
    ASSERT_TRUE(settings);
    // Both screens share one object, so a change made in the settings is seen by the page without
    // being copied back.
    EXPECT_EQ(settings->groupDetail(), page->groupDetail()) << "one record for both screens";
    // done(false) must not load and done(true) must: the total goes from 2 to 3, not to 4.
    settings->done(false);
    settings->done(true);
    driver.settle();
    EXPECT_EQ(transport->receivedFor("GetGroupDetail").size(), 3u);
}

TEST_F(GroupDetailViewControllerTest, TheChatButtonOpensTheTeamChatFromEachPlace)
{
    // From the group's own chat: back to it.
    openAs("2");
    // A plain screen takes the chat's place under the page. Because isFromChat is set, the button
    // only has to pop, and no second chat is opened.
    auto chat = std::make_shared<ui::ViewController>();
    stack->popToRootViewController(false);
    stack->pushViewController(chat, false);
    stack->pushViewController(page, false);
    page->isFromChat = true;
    page->sendMessageButtonAction();
    driver.settle();
    EXPECT_EQ(top(), chat.get());
    stack->popToRootViewController(false);

    // Once from another tab and once from the message tab itself, where the page and the chat
    // share a stack.
    for (const long index : {0L, MainTabBarController::kMessageTab}) {
        SCOPED_TRACE(index);
        openAs("2", index);
        page->sendMessageButtonAction();
        driver.settle();
        const auto messages = tab(MainTabBarController::kMessageTab);
        EXPECT_EQ(tabBar->selectedIndex(), MainTabBarController::kMessageTab);
        // On the message tab this also proves that the group page was removed; otherwise there
        // would be three screens.
        ASSERT_EQ(messages->viewControllers().size(), 2u) << "the list, then the chat";
        const auto opened = std::dynamic_pointer_cast<MessageViewController>(messages->topViewController());
        ASSERT_TRUE(opened);
        // The session is found by hx_groupid, while the chat's token is the group's id. Mixing up
        // the two would open a different conversation.
        EXPECT_EQ(opened->session().sessionId, "team-9");
        EXPECT_EQ(opened->session().sessionType, svc::im::SessionType::Team);
        EXPECT_EQ(opened->chatToken, "a/b?c");
        EXPECT_EQ(opened->chatAvatar, "https://img.test/g.jpg");
        // The tab the user came from is back at its root, so returning to it does not show the old
        // page.
        EXPECT_EQ(tab(0)->viewControllers().size(), 1u);
        messages->popToRootViewController(false);
    }
}

TEST_F(GroupDetailViewControllerTest, RowTapsOpenBrowserMapProfilesAndMemberList)
{
    // Opened as an outsider, which shows that none of these taps needs membership.
    openAs("0", 0);
    auto& card = *page->groupDetailMainInfoTableViewCell();
    driver.tap(*card.groupDistanceLabel());
    const auto* map = dynamic_cast<SimpleMapViewController*>(top());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->mapType(), 2);
    stack->popViewController(false);

    driver.tap(*page->groupDetailCreateUserCell()->createUserAvatarImageView());
    auto* owner = dynamic_cast<UserProfileDetailViewController*>(top());
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->userToken(), "u1") << "the member whose role is 1";
    stack->popViewController(false);

    // The avatar's position picks the member, so the third one leads to "u2".
    driver.tap(*page->groupAllMembersAvatarCell()->avatarImageViewArray().at(2));
    auto* member = dynamic_cast<UserProfileDetailViewController*>(top());
    ASSERT_TRUE(member);
    EXPECT_EQ(member->userToken(), "u2");
    stack->popViewController(false);

    driver.selectRow(*page->tableView(), {0, 2});
    auto* list = dynamic_cast<GroupManagementViewController*>(top());
    ASSERT_TRUE(list) << "outsiders see the member list too";
    EXPECT_EQ(list->groupDetail(), page->groupDetail());
    stack->popViewController(false);

    // The browser is presented and not pushed, so it comes last: the stack is no guide to it.
    driver.tap(*card.groupPhotoImageViewList().at(1));
    EXPECT_TRUE(page->presentedViewController()) << "the photo browser";
}

// Goes to the member list twice, first without a change and then with a removal, to show that only
// the second return loads again.
TEST_F(GroupDetailViewControllerTest, ThePageShowsTheMembersLeftAfterTheOwnerRemovedOne)
{
    open(FakeTransport::envelope(groupPageResult("1", 4)));
    auto& members = *page->groupAllMembersAvatarCell();
    // Avatar views are kept and hidden instead of removed, so the size of the array says nothing
    // about how many members show.
    const auto shownAvatars = [&members] {
        return std::count_if(members.avatarImageViewArray().begin(), members.avatarImageViewArray().end(),
                             [](const auto& avatar) { return !avatar->isHidden(); });
    };
    // The returned pointer belongs to the stack and must not be used after the list has been
    // popped.
    const auto openMembers = [this] {
        driver.selectRow(*page->tableView(), {0, 2});
        auto* list = dynamic_cast<GroupManagementViewController*>(top());
        EXPECT_TRUE(list);
        return list;
    };
    openMembers();
    stack->popViewController(false);
    driver.settle();
    EXPECT_EQ(transport->receivedFor("GetGroupDetail").size(), 1u) << "nothing changed: no new load";

    auto* list = openMembers();
    ASSERT_TRUE(list);
    transport->replyOnce("GetOutGroupMember", FakeTransport::envelope(""));
    // Deletes the second row through the table, as a swipe would. The list drops the member once
    // the server agreed, leaving 3 of 4.
    driver.commitDelete(*list->tableView(), {0, 1});
    driver.settle();
    ASSERT_EQ(list->dataSource().size(), 3u);
    // Has to be in place before the pop, because returning from the list is what starts the load.
    transport->replyOnce("GetGroupDetail", FakeTransport::envelope(groupPageResult("1", 3)));
    stack->popViewController(false);
    driver.settle();
    EXPECT_EQ(transport->receivedFor("GetGroupDetail").size(), 2u);
    EXPECT_EQ(shownAvatars(), 3);
    EXPECT_EQ(members.memberCountLabel()->text(), "成员（3人）");
}

// The second load has fewer photos and members than the first, so views filled earlier must be
// hidden and not left standing.
TEST_F(GroupDetailViewControllerTest, RowsShowExactlyTheCurrentPhotosAndMembers)
{
    open(FakeTransport::envelope(groupPageResult("2", 10, 3)));
    const auto visible = [](const auto& views) {
        size_t shown = 0;
        for (const auto& view : views)
            shown += view->isHidden() ? 0 : 1;
        return shown;
    };
    auto& card = *page->groupDetailMainInfoTableViewCell();
    auto& members = *page->groupAllMembersAvatarCell();
    EXPECT_EQ(visible(card.groupPhotoImageViewList()), 3u);
    EXPECT_EQ(visible(members.avatarImageViewArray()), 10u);
    EXPECT_EQ(members.memberCountLabel()->text(), "成员（10人）");

    transport->replyOnce("GetGroupDetail", FakeTransport::envelope(groupPageResult("2", 9, 2)));
    page->fetchGroupDetail();
    driver.settle();
    EXPECT_EQ(visible(card.groupPhotoImageViewList()), 2u);
    EXPECT_EQ(visible(members.avatarImageViewArray()), 9u);
    // The tenth avatar was filled by the first load and is still in the array, now hidden.
    EXPECT_TRUE(members.avatarImageViewArray()[9]->isHidden());
    // 4.7 inch: the place line is centred on the screen by the width of "人民广场 | 0.8km".
    EXPECT_DOUBLE_EQ(card.groupAddressLabel()->frame().origin.x, (375 - (4 * 12 + 8 * 6 + 17)) / 2.0);
    // The label starts at (375 - 113) / 2 = 131, so the icon ends at 123.
    EXPECT_DOUBLE_EQ(card.groupAddressImageView()->frame().maxX(), card.groupAddressLabel()->frame().origin.x - 8);
    // The distance sits in a label of its own that begins with the separator, and 850 metres read
    // as 0.8km.
    EXPECT_EQ(card.groupDistanceLabel()->text(), "|0.8km ＞");
    EXPECT_FALSE(card.groupDistanceLabel()->isHidden());

    // Without a place the row counts no place line, so none shows and the photos follow the text.
    auto placeless = groupPageResult("2", 9, 2);
    // Starts from the same data, so the missing place is the only difference to the load before.
    placeless.erase("poi_name");
    transport->replyOnce("GetGroupDetail", FakeTransport::envelope(placeless));
    page->fetchGroupDetail();
    driver.settle();
    EXPECT_TRUE(card.groupDistanceLabel()->isHidden());
    EXPECT_TRUE(card.groupAddressImageView()->isHidden());
    // The hidden line leaves no hole: the photos begin 16 points below the description.
    EXPECT_DOUBLE_EQ(card.groupPhotoImageViewList()[0]->frame().origin.y, card.groupDescriptionLabel()->frame().maxY() + 16);
    // Checks the row's height as well, which has to be worked out by the same rule as the cell's
    // layout or the photos would be cut off.
    EXPECT_LE(card.groupPhotoImageViewList()[0]->frame().maxY(), card.contentView()->bounds().height());
}

TEST_F(GroupDetailViewControllerTest, TheMembersCaptionStandsAboveTheGridWhichTheRowHolds)
{
    // Pango's metrics too: its 15-pt line is taller than the fixed measurer's.
    const std::shared_ptr<ui::TextMeasurer> measurers[] = {std::make_shared<ui::FixedTextMeasurer>(), nullptr};
    for (const auto& measurer : measurers) {
        // Set before the page is opened, so the row's height and the cell's layout are measured
        // with the same metrics. A null measurer brings back the Pango one.
        ui::TextMeasurer::setShared(measurer);
        open(FakeTransport::envelope(groupPageResult("2", 10, 3)));
        auto& members = *page->groupAllMembersAvatarCell();
        members.layoutIfNeeded();
        const char* which = measurer ? "fixed metrics" : "pango";
        const auto caption = members.memberCountLabel()->frame();
        const auto& slots = members.avatarImageViewArray();
        // The same room under the caption as the creator row leaves above its avatar.
        EXPECT_NEAR(slots.front()->frame().minY() - caption.maxY(), 8, 1e-6) << which;
        // Asks the table where the cell is, so the height compared is that of the row really
        // showing it.
        const auto place = page->tableView()->indexPathForCell(&members);
        ASSERT_TRUE(place) << which;
        // The tenth avatar stands in the second line, so its lower edge is the one that would
        // leave a row that is too short.
        EXPECT_LE(slots[9]->frame().maxY(), page->tableView()->rectForRow(*place).height()) << which << ": the second line lies inside the row";
        // Takes the page away, so the next measurer gets a newly built one.
        stack->popViewController(false);
        driver.settle();
    }
}

TEST_F(GroupDetailViewControllerTest, TheSheetWaitsForTheThumbnailBeforeOfferingSharing)
{
    openAs("2");
    auto& model = *page->groupDetailViewModel();
    page->moreActionButtonAction();
    driver.settle();
    ASSERT_TRUE(sheet());
    EXPECT_TRUE(sheet()->imageIsNil());
    // Until the thumbnail is there, the share row shrinks to its title, and the sheet is shorter
    // by exactly the part that holds the buttons.
    EXPECT_DOUBLE_EQ(sheet()->tableView()->frame().height(),
                     model.tableViewHeight() - (model.shareCellHeight() - model.shareCellTitleHeight()));
    EXPECT_TRUE(sheet()->kvrInviteFriendCell()->weixinSessionButton()->isHidden());
    EXPECT_FALSE(sheet()->kvrInviteFriendCell()->inviteStaticLabel()->isHidden());
    // Closes the first sheet and gives it time to go, so that the next sheet() finds the new one.
    sheet()->kvrMoreCancelBlock();
    advance(1);

    // Delivered under the exact address the page asked for: the group's image with the thumbnail
    // suffix.
    pictures->deliver(kGroupPageThumb);
    driver.settle();
    page->moreActionButtonAction();
    driver.settle();
    ASSERT_TRUE(sheet());
    EXPECT_FALSE(sheet()->imageIsNil());
    EXPECT_DOUBLE_EQ(sheet()->tableView()->frame().height(), model.tableViewHeight());
    ASSERT_FALSE(sheet()->kvrInviteFriendCell()->weixinSessionButton()->isHidden());

    driver.tap(*sheet()->kvrInviteFriendCell()->weixinTimeLineButton());
    advance(1);
    // The share stays pending in the messenger client, where its text and link can be read without
    // leaving the app.
    const auto& shared = svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).pendingShare();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->scene, 1);
    // Both format directives arrive as they were typed, so names are inserted as text and never
    // read as a format.
    EXPECT_EQ(shared->message.title, "您的好友 \"小%s明\" 分享了 \"周末%@\"台球\"\" 群组,赶紧加入吧~");
    // The slash becomes %2F and the question mark %3F. Unescaped, the id would split into another
    // path segment and a query.
    EXPECT_EQ(shared->message.webpageUrl, "https://content.test/mobile/group/a%2Fb%3Fc");
}

TEST_F(GroupDetailViewControllerTest, EveryTapButTheButtonsCancelsTheSheetOnce)
{
    openAs("1");
    // With the thumbnail there, the sheet opens with its buttons, which the last taps need.
    pictures->deliver(kGroupPageThumb);
    driver.settle();
    page->moreActionButtonAction();
    driver.settle();
    advance(1);
    auto current = sheet();
    ASSERT_TRUE(current);
    int cancels = 0;
    int friends = 0;
    // Replaces the page's own blocks with counters, so nothing closes the sheet and it can be
    // tapped again and again.
    current->kvrMoreCancelBlock = [&] { ++cancels; };
    current->inviteKvrFriendBlock = [&] { ++friends; };
    // The cancel row, the title above the share buttons and the settings label: three different
    // rows, each tap counting exactly once.
    const std::shared_ptr<ui::View> taps[] = {current->kvrMoreCancelCell(), current->kvrInviteFriendCell()->inviteStaticLabel(),
                                              current->kvrGroupMoreActionCell()->groupSettingLabel()};
    for (const auto& view : taps)
        driver.tap(*view);
    EXPECT_EQ(cancels, 3);
    driver.tap(*current->kvrInviteFriendCell()->kvrFriendButton());
    EXPECT_EQ(friends, 1);
    EXPECT_EQ(cancels, 3);
    // Without a block the button does nothing, and its tap still does not fall through to the
    // cancelling behind it.
    current->inviteKvrFriendBlock = nullptr;
    driver.tap(*current->kvrInviteFriendCell()->kvrFriendButton());
    EXPECT_EQ(cancels, 3);
}

TEST_F(GroupDetailViewControllerTest, InvitingFriendsClosesTheSheetAndHandsOverTheRecord)
{
    openAs("2");
    transport->reply("GetFavoritesList", FakeTransport::failure()); // the picker loads the follows
    page->moreActionButtonAction();
    driver.settle();
    sheet()->inviteKvrFriendBlock();
    // Covers the sheet's closing and the push that follows it.
    advance(1);
    auto* invite = dynamic_cast<InviteKvrFriendJoinGroupViewController*>(top());
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->groupDetail(), page->groupDetail());
}

// Joining ----------------------------------------------------------------------------------------

class RequestJoinGroupViewControllerTest : public GroupDetailViewControllerTest {
protected:
    // Pushes the join screen straight onto the first tab without a group page below it. It also
    // sets `stack`, which top() reads.
    RequestJoinGroupViewController& openJoin()
    {
        tabBar->setSelectedIndex(0);
        stack = tab(0);
        join = std::make_shared<RequestJoinGroupViewController>("a/b");
        stack->pushViewController(join, false);
        driver.settle();
        return *join;
    }

    // Keeps the screen alive after a pop, so the answer to a request under way still reaches it.
    std::shared_ptr<RequestJoinGroupViewController> join;
};

TEST_F(RequestJoinGroupViewControllerTest, TheMessageIsTrimmedAndABlankOneIsRefused)
{
    openJoin();
    EXPECT_TRUE(join->textView()->isFirstResponder());
    // Only white space, line breaks included, so nothing is left after trimming and the refusal
    // happens before any request.
    join->textView()->setText(" \n \t");
    join->submitBarButtonAction();
    EXPECT_EQ(hudTexts(*join->view()), std::vector<std::string>{"验证信息为空或不合法"});
    EXPECT_TRUE(transport->receivedFor("JoinGroup").empty());
    advance(1);

    // A lasting answer, because two requests follow. Its code is a refusal, which also shows that
    // the screen then stays.
    transport->reply("JoinGroup", FakeTransport::envelope("", "8020", "已申请"));
    // Trimming takes the blanks and line breaks at both ends, while the break between the two
    // lines is part of the message and stays.
    join->textView()->setText("\n 你好\n我会打台球 \n");
    join->submitBarButtonAction();
    join->submitBarButtonAction();
    driver.settle();
    const auto sent = transport->receivedFor("JoinGroup");
    ASSERT_EQ(sent.size(), 2u) << "two taps, two requests";
    EXPECT_EQ(sent[0].body["apply_content"], "你好\n我会打台球");
    EXPECT_EQ(sent[0].body["group_id"], "a/b");
    // The last text is enough here, since each of the two answers may have put up its own.
    EXPECT_EQ(hudTexts(*join->view()).back(), "已申请");
    advance(1);
    EXPECT_EQ(top(), join.get());
}

TEST_F(RequestJoinGroupViewControllerTest, SuccessClosesTheScreenUnlessItIsGone)
{
    openJoin();
    transport->replyOnce("JoinGroup", FakeTransport::envelope(""));
    join->textView()->setText("你好");
    join->submitBarButtonAction();
    driver.settle();
    EXPECT_EQ(hudTexts(*join->view()), std::vector<std::string>{"申请已发送"});
    advance(1);
    // Only the tab's root is left, so the screen closed by itself once its text had been shown.
    EXPECT_EQ(stack->viewControllers().size(), 1u);

    openJoin();
    // The answer comes two seconds later, after the user has already gone back and opened another
    // screen.
    transport->replyOnce("JoinGroup", FakeTransport::envelope("").after(2));
    join->textView()->setText("你好");
    join->submitBarButtonAction();
    stack->popViewController(false);
    auto next = std::make_shared<ui::ViewController>();
    stack->pushViewController(next, false);
    // Long enough for the late answer and for the closing it would start. The screen is no longer
    // on the stack, so `next` must stay.
    advance(4);
    EXPECT_EQ(top(), next.get());
}

} // namespace
} // namespace kvr::test
