// The system-notice channel: the fetch, its cursor and merging, the per-user archive, the rows and
// their heights, a row's tap by kind, the guide card's rows and the answers to group notices.
#include "ViewControllers/MessageSystemNotifyViewController/MessageSystemNotifyViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrServiceAccounts.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeListViewController.h"
#include "ViewControllers/ApplyGodViewController/ApplyGodViewController.h"
#include "ViewControllers/AuthenticationViewController/AuthenticationViewController.h"
#include "ViewControllers/AuthenticationWaitingForAuditViewController/AuthenticationWaitingForAuditViewController.h"
#include "ViewControllers/CouponListViewController/CouponListViewController.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"
#include "ViewControllers/IDAuthenticationResultViewController/IDAuthenticationResultViewController.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/MyselfGodCategoryPreferencesViewController.h"
#include "ViewControllers/NewUserGuideInfoViewController/NewUserGuideInfoViewController.h"
#include "ViewControllers/RequestJoinGroupViewController/RequestJoinGroupViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/KvrCommonTableViewCell/KvrCommonTableViewCell.h"
#include "Views/NoticeViews/KvrGroupNoticeCells.h"
#include "Views/NoticeViews/KvrMessageKestroGuideCell.h"
#include "app/ViewControllers/GodOrders/GodOrderTest.h"

#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "services/im/ChatServer.h"
#include "support/LogCapture.h"
#include "ui/RefreshControl.h"
#include "ui/ScrollView.h"
#include "ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Builds one notice as the service would list it, with a text derived from the id and the same
// moment as create_time and update_time. The keys in extra are merged last and replace defaults of
// the same name, so {"context", ""} turns the built-in text into an empty one.
nlohmann::json systemNoticeJson(const std::string& id, const std::string& type, const std::string& updated,
                                nlohmann::json extra = nlohmann::json::object())
{
    nlohmann::json notice{{"id", id}, {"notify_type", type}, {"context", "通知" + id}, {"create_time", updated}, {"update_time", updated}};
    notice.update(extra);
    return notice;
}

// An invitation whose answer is sent back under inviteId. It marks is_group_owner as "1"; the test
// of the join button builds its own notice because it needs "0" there.
nlohmann::json invitation(const std::string& id, const std::string& inviteId)
{
    return systemNoticeJson(id, "invite_join_group", "2017-07-14 09:00:00",
                            {{"invite_group_model", {{"invite_id", inviteId}, {"group_id", "88"}, {"is_group_owner", "1"}}}});
}

// A request to join, dated an hour before invitation() so that a page holding both runs from
// newest to oldest. The user token is the member id with a "u" in front.
nlohmann::json joinRequest(const std::string& id, const std::string& memberId)
{
    return systemNoticeJson(id, "group_apply", "2017-07-14 08:00:00",
                            {{"group_apply_model", {{"group_member_id", memberId}, {"user_token", "u" + memberId}}}});
}

class SystemNoticeChannelTest : public GodOrderTest {
protected:
    // Text measuring and the clock are pinned so that row heights and times come out the same on
    // every machine. The empty list is the standing answer to a fetch; a test that needs content
    // queues a one-time reply, which is used up first.
    void SetUp() override
    {
        GodOrderTest::SetUp();
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
        setNow(localTime("2017-07-14 10:40:00"));
        transport->reply("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array())));
    }

    // The screen is let go, and the shared delegate stops pointing at this test's tab bar, before
    // the base class takes down what they rely on.
    void TearDown() override
    {
        channel.reset();
        AppDelegate::shared().setMainController(nullptr);
        GodOrderTest::TearDown();
    }

    // Opens the channel anew, as a user coming back to it would. The page has to be queued before
    // the push, because showing the screen starts the fetch that consumes it. The preceding
    // reset() puts away the earlier screen but leaves the channel pointer as it is.
    void open(nlohmann::json firstPage = nlohmann::json::array())
    {
        reset();
        transport->replyOnce("GetIncNotify", FakeTransport::json(ok(std::move(firstPage))));
        channel = std::make_shared<MessageSystemNotifyViewController>();
        push(channel);
        advance(1);
        runUntilIdle();
    }

    // Refreshes the screen that is already open: the next fetch gets this whole reply, code
    // included, so refusals can be passed in as well as lists.
    void fetch(const nlohmann::json& reply)
    {
        transport->replyOnce("GetIncNotify", FakeTransport::json(reply));
        channel->getIncNotifyRequest();
        runUntilIdle();
    }

    std::vector<std::string> ids() const
    {
        std::vector<std::string> shown;
        for (const auto& listed : channel->dataSource())
            shown.push_back(listed->id.value_or("") + (listed->status ? ":" + *listed->status : ""));
        return shown;
    }

    // The update_time sent with each fetch so far, oldest first. A request without the field shows
    // up as "-" and so cannot be mistaken for a real cursor.
    std::vector<std::string> cursors() const
    {
        std::vector<std::string> sent;
        for (const auto& request : transport->receivedFor("GetIncNotify"))
            sent.push_back(request.body.value("update_time", "-"));
        return sent;
    }

    // The table's cell at that row if it is of the wanted type, otherwise null. A wrong row kind
    // therefore surfaces as a null pointer at the caller.
    template <class Cell>
    std::shared_ptr<Cell> row(long index)
    {
        return std::dynamic_pointer_cast<Cell>(channel->tableView()->cellForRow({0, index}));
    }

    // A borrowed pointer: the navigation stack owns the screen, so the result must not be used
    // after that screen has been popped.
    ui::ViewController* top() const { return navigation->topViewController().get(); }

    // Shared ownership keeps the screen object usable after reset() has taken it off the stack,
    // which the archive test needs when it asks for archivePath().
    std::shared_ptr<MessageSystemNotifyViewController> channel;
};

// Three fetches build up one list, then three useless replies must leave it as it is. The merge is
// checked by position, by content and by the cursor sent with each request.
TEST_F(SystemNoticeChannelTest, NoticesGoOnTopInReplyOrderAndAResentIdReplacesItsOldCopy)
{
    open(nlohmann::json::array({systemNoticeJson("D", "x", "2017-07-14 07:00:00")}));
    EXPECT_EQ(channel->title(), "系统通知");
    EXPECT_EQ(transport->receivedFor("GetIncNotify").back().body["notify_category"], "notify");
    // The page is placed above D as a block, and its own order A, B, C is kept.
    fetch(ok(nlohmann::json::array({systemNoticeJson("A", "x", "2017-07-14 10:00:00"), systemNoticeJson("B", "x", "2017-07-14 09:00:00"),
                                    systemNoticeJson("C", "x", "2017-07-14 08:00:00")})));
    EXPECT_EQ(ids(), (std::vector<std::string>{"A", "B", "C", "D"}));
    // A changed notice comes again: it stands once, where the reply puts it.
    fetch(ok(nlohmann::json::array({systemNoticeJson("E", "x", "2017-07-14 10:30:00"), systemNoticeJson("C", "y", "2017-07-14 10:20:00"), 7,
                                    "x"})));
    // Before this fetch the list was A, B, C, D. The old C leaves its third place, E and the new C
    // go on top, and the number and the string in the reply are skipped without spoiling the
    // notices beside them.
    EXPECT_EQ(ids(), (std::vector<std::string>{"E", "C", "A", "B", "D"}));
    EXPECT_EQ(channel->dataSource()[1]->notify_type, "y");
    // The first fetch has nothing to go by and asks from the epoch. After that the cursor is the
    // update_time of the notice on top, which is also the newest here: D's 07:00 for the second
    // fetch, A's 10:00 for the third.
    EXPECT_EQ(cursors(), (std::vector<std::string>{"1970-01-01 00:00:00", "2017-07-14 07:00:00", "2017-07-14 10:00:00"}));

    // Refusals, failures and replies that are not lists change nothing and always end the refresh.
    fetch({{"code", "8001"}, {"msg", "稍后再试"}});
    EXPECT_EQ(hudTexts(*channel->view()), std::vector<std::string>{"稍后再试"});
    // The code says success, but the result is a single object where a list is expected, so F must
    // not appear.
    fetch(ok(nlohmann::json{{"id", "F"}}));
    transport->replyOnce("GetIncNotify", FakeTransport::failure());
    channel->getIncNotifyRequest();
    runUntilIdle();
    // E, C, A, B and D are still there: none of the three replies added or removed a row.
    EXPECT_EQ(ids().size(), 5u);
    EXPECT_FALSE(channel->tableView()->refreshHeader()->isRefreshing());
}

// Follows one user's archive through leaving, returning, a change of user and a damaged file. The
// cursor of the next fetch tells whether the archive was read: a stored list resumes at its newest
// time, an empty start asks from 1970.
TEST_F(SystemNoticeChannelTest, EachUserKeepsTheNoticesAcrossOpeningsAndADamagedArchiveStartsAfresh)
{
    // Leaves an unread message in the chat session of the notice account, so that there is a count
    // for the opening of the channel to clear.
    imServer().deliverText({KvrServiceAccounts::accountId(KvrSystemAccount::SystemNotice), svc::im::SessionType::P2P},
                           KvrServiceAccounts::accountId(KvrSystemAccount::SystemNotice), "新通知");
    runUntilIdle();
    open(nlohmann::json::array({systemNoticeJson("A", "x", "2017-07-14 10:00:00"), systemNoticeJson("B", "x", "2017-07-14 09:00:00")}));
    for (const auto& recent : svc::im::ChatClient::sharedClient().conversationManager().allRecentSessions())
        EXPECT_EQ(recent.unreadCount, 0) << recent.session.sessionId;
    {
        // The capture spans just the reset, since leaving the screen is what logs the archive
        // path. The user token in the file name has to be masked as "***" in the log, although the
        // real name carries it in full.
        const LogCapture log;
        reset();
        EXPECT_TRUE(log.contains("info Message System Notify Archive in Path " +
                                 (ns::DataRoot::documents() / ".messageSystemNotifyArchive***").string()))
            << log.text();
    }
    const auto mine = channel->archivePath();
    EXPECT_EQ(mine.parent_path(), ns::DataRoot::documents());
    // The token is part of the name, which is what gives each user a separate file in the same
    // folder.
    EXPECT_EQ(mine.filename().string(), std::string(".messageSystemNotifyArchive") + kUserToken);
    // Masking with perms::all leaves only the permission bits to compare. Exactly read and write
    // for the owner are expected, with nothing for group or others.
    EXPECT_EQ(std::filesystem::status(mine).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The service has nothing new this time, so both rows and the 10:00 cursor can only come from
    // the archive.
    open();
    EXPECT_EQ(cursors().back(), "2017-07-14 10:00:00");
    EXPECT_EQ(ids(), (std::vector<std::string>{"A", "B"}));

    // Another user, even one whose token would lead out of the folder, starts with nothing.
    logIn("../../x");
    open();
    EXPECT_EQ(cursors().back(), "1970-01-01 00:00:00");
    EXPECT_TRUE(ids().empty());
    // The path is built from the token, so "../../x" must not be able to move the file up and out
    // of the documents folder.
    EXPECT_EQ(channel->archivePath().parent_path(), ns::DataRoot::documents());
    // The open screen is put away before the file is damaged. Otherwise the reset() inside the
    // later open() could store its list over the damaged content, and the test would no longer
    // exercise it.
    reset();
    ASSERT_TRUE(ns::Files::writeAtomically(channel->archivePath(), "{not an archive"));
    EXPECT_TRUE(std::filesystem::exists(mine)); // the first user's list stays
    open();
    // Unreadable content counts as no archive: the fetch starts from the epoch and the list is
    // empty, with no error to the user.
    EXPECT_EQ(cursors().back(), "1970-01-01 00:00:00");
    EXPECT_TRUE(ids().empty());
}

// One page holds a notice of each row type, so the row index picks the kind: 0 invitation, 1 join
// request, 2 and 3 guide cards without and with guides, 4 coupon, 5 god approval, 6 plain text.
TEST_F(SystemNoticeChannelTest, EachKindHasItsRowAndHeight)
{
    const auto guides = nlohmann::json::array({{{"title", "一"}, {"guides_index", "0"}}, {{"title", "二"}, {"guides_index", "1"}}});
    open(nlohmann::json::array({invitation("1", "7"), joinRequest("2", "9"),
                                systemNoticeJson("3", "new_user_register", "2017-07-14 07:00:00"),
                                systemNoticeJson("4", "new_user_register", "2017-07-14 07:00:00", {{"user_guides", guides}}),
                                systemNoticeJson("5", "coupon_user_receive", "2017-07-14 07:00:00"),
                                systemNoticeJson("6", "new_god_pass", "2017-07-14 07:00:00"),
                                systemNoticeJson("7", "buyer_rated_playorder", "2017-07-14 07:00:00", {{"context", ""}})}));
    // Asks the controller rather than the table, so the result is the computed height itself.
    // Dereferencing the optional relies on the controller giving a height for these rows.
    const auto height = [&](long index) { return *channel->heightForRow(*channel->tableView(), {0, index}); };
    EXPECT_DOUBLE_EQ(height(0), 155);
    EXPECT_DOUBLE_EQ(height(1), 195);
    EXPECT_NEAR(height(2), 375.614, 0.001);
    // Two guides add 120 to the bare card, that is 60 for each guide row.
    EXPECT_NEAR(height(3), 375.614 + 120, 0.001);
    EXPECT_DOUBLE_EQ(height(4), 147);
    // 351 times 187 over 350 is about 187.53, and with the fixed 40 the row comes to about 227.53.
    // The tolerance only absorbs floating-point rounding.
    EXPECT_NEAR(height(5), 40 + 351.0 * 187 / 350, 1e-9);
    // The text of this notice is empty, yet the row does not collapse.
    EXPECT_DOUBLE_EQ(height(6), 64);
    // Has the controller build the cell directly, so the check does not depend on which rows the
    // table has laid out.
    const auto made = [&](long index) { return channel->cellForRow(*channel->tableView(), {0, index}); };
    EXPECT_TRUE(std::dynamic_pointer_cast<KvrInviteJoinGroupTableViewCell>(made(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<KvrGroupApplyTableViewCell>(made(1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<KvrMessageKestroGuideCell>(made(2)));
    EXPECT_TRUE(std::dynamic_pointer_cast<KvrCommonTableViewCell>(made(6)));
    EXPECT_DOUBLE_EQ(MessageSystemNotifyViewController::messageHeightForMessageModel(nullptr), 0);
    // A user who came from the member system sees the first-recharge row too.
    MySelfSingleton::sharedInstance().setSource("vurn");
    // The source changed after the page was loaded and the heights follow at once, so they are
    // worked out on each call and not stored with the notice. The extra row is worth 60: 375.614
    // becomes 435.614.
    EXPECT_NEAR(height(2), 435.614, 0.001);
    EXPECT_NEAR(height(3), 435.614 + 120, 0.001);
}

// Taps each kind in turn and looks at which screen ends up on top. Afterwards the same list serves
// for a row past the end, the status handed to the result screen, and a god whose categories have
// to be fetched first.
TEST_F(SystemNoticeChannelTest, ATapOpensTheScreenOfItsKind)
{
    struct Case {
        nlohmann::json notice;
        std::function<bool(ui::ViewController*)> opens; // null: nothing opens
    };
    // Makes a check for one screen class. The null pointer passed in only carries the type for
    // decltype and is never followed. A screen of another class, or none, yields false.
    const auto is = [](auto* type) {
        return [](ui::ViewController* screen) { return dynamic_cast<std::remove_pointer_t<decltype(type)>*>(screen) != nullptr; };
    };
    // The order matters, because a case's position is its row. The join request and the invitation
    // each appear twice, with and without their model: without it there is no user or group to
    // open. The last entry has no notify_type at all.
    const std::vector<Case> cases{
        {systemNoticeJson("1", "coupon_user_receive", "2017-07-14 07:00:00"), is(static_cast<CouponListViewController*>(nullptr))},
        {systemNoticeJson("2", "buyer_rated_playorder", "2017-07-14 07:00:00"), is(static_cast<CouponListViewController*>(nullptr))},
        {joinRequest("3", "9"), is(static_cast<UserProfileDetailViewController*>(nullptr))},
        {systemNoticeJson("4", "group_apply", "2017-07-14 07:00:00"), nullptr},
        {invitation("5", "7"), is(static_cast<GroupDetailViewController*>(nullptr))},
        {systemNoticeJson("6", "invite_join_group", "2017-07-14 07:00:00"), nullptr},
        {systemNoticeJson("7", "warning_user_auth", "2017-07-14 07:00:00"), is(static_cast<AuthenticationViewController*>(nullptr))},
        {systemNoticeJson("8", "user_auth_pass", "2017-07-14 07:00:00"), is(static_cast<IDAuthenticationResultViewController*>(nullptr))},
        {systemNoticeJson("9", "user_auth_no_pass", "2017-07-14 07:00:00"), is(static_cast<IDAuthenticationResultViewController*>(nullptr))},
        {systemNoticeJson("10", "god_item_apply_pass", "2017-07-14 07:00:00"),
         is(static_cast<MyselfGodCategoryPreferencesViewController*>(nullptr))},
        {systemNoticeJson("11", "god_item_apply_no_pass", "2017-07-14 07:00:00"), is(static_cast<ApplyAptitudeListViewController*>(nullptr))},
        {systemNoticeJson("12", "created_withdraw", "2017-07-14 07:00:00"), nullptr},
        {systemNoticeJson("13", "whatever", "2017-07-14 07:00:00"), nullptr},
        {{{"id", "14"}}, nullptr},
    };
    auto page = nlohmann::json::array();
    for (const auto& c : cases)
        page.push_back(c.notice);
    open(page);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        channel->didSelectRow(*channel->tableView(), {0, static_cast<long>(i)});
        runUntilIdle();
        // A case without a check must leave the channel itself on top.
        if (cases[i].opens)
            EXPECT_TRUE(cases[i].opens(top())) << cases[i].notice.dump();
        else
            EXPECT_EQ(top(), channel.get()) << cases[i].notice.dump();
        // Returns to the channel so that the next tap is judged on its own. When nothing was
        // opened, the channel is on top already and the pop has nothing to remove.
        navigation->popToViewController(channel.get(), false);
        runUntilIdle();
    }
    // Rows count from zero, so the number of cases is the first index past the list.
    channel->didSelectRow(*channel->tableView(), {0, static_cast<long>(cases.size())});
    runUntilIdle();
    EXPECT_EQ(top(), channel.get()) << "a row beyond the list opens nothing";
    // Row 8 is user_auth_no_pass, and the result screen must be told status 3. The pointer is
    // borrowed from the stack, so it is read before the pop that follows.
    const auto* result = [&] {
        channel->didSelectRow(*channel->tableView(), {0, 8});
        runUntilIdle();
        return dynamic_cast<IDAuthenticationResultViewController*>(top());
    }();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->authenticationStatus(), 3u);
    navigation->popToViewController(channel.get(), false);

    // A god whose categories were not kept asks for them with the god's city and opens nothing.
    MySelfSingleton::sharedInstance().setIs_god("1");
    // Row 10, god_item_apply_no_pass, opened the aptitude list in the loop above. With is_god set
    // to "1" and no categories in the cache, the same tap takes a different path.
    auto god = std::make_shared<GodInfo>();
    god->city_name = "杭州";
    MySelfSingleton::sharedInstance().setGod_model(god);
    transport->replyOnce("GetCityCategoryList", FakeTransport::json(ok({{"city_cat_list", {{{"cat_name", "线上游戏"}}}}})));
    channel->didSelectRow(*channel->tableView(), {0, 10});
    runUntilIdle();
    EXPECT_EQ(top(), channel.get());
    EXPECT_EQ(transport->receivedFor("GetCityCategoryList").back().body["city_name"], "杭州");
    // The reply went into the shared cache, which is where the next tap looks.
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getMyselfGodInfoCityAllCategoryCache().size(), 1u);
    channel->didSelectRow(*channel->tableView(), {0, 10});
    runUntilIdle();
    // The second tap finds the cached category, so the number of requests stays at one.
    EXPECT_EQ(transport->receivedFor("GetCityCategoryList").size(), 1u);
}

// Runs the card inside the real tab bar, since some of its rows leave the message tab for the Me
// tab. Each step checks both stacks: where the new screen appears and what is left behind.
TEST_F(SystemNoticeChannelTest, TheGuideCardsRowsLeadToTheMeTabTheCouponsAndTheGuidePage)
{
    auto& tabs = showTabBar();
    // The tab bar is registered as the app's main controller, since the card's rows switch tabs on
    // it. TearDown clears it again.
    AppDelegate::shared().setMainController(tabBar);
    const auto messages = std::dynamic_pointer_cast<ui::NavigationController>(tabs.viewControllers()[MainTabBarController::kMessageTab]);
    const auto me = std::dynamic_pointer_cast<ui::NavigationController>(tabs.viewControllers()[4]);
    const auto guides = nlohmann::json::array({{{"title", "新手必读"}, {"guides_index", "0"}, {"link", "https://a.test/guide"}},
                                               {{"title", "空"}, {"guides_index", "1"}, {"link", ""}}});
    // Gives each step a fresh card. The message tab is selected again because the step before may
    // have ended on the Me tab, and the reply is queued before the push that triggers the fetch.
    const auto openOnMessageTab = [&] {
        tabs.setSelectedIndex(MainTabBarController::kMessageTab);
        channel = std::make_shared<MessageSystemNotifyViewController>();
        transport->replyOnce("GetIncNotify", FakeTransport::json(ok(nlohmann::json::array(
                                                 {systemNoticeJson("1", "new_user_register", "2017-07-14 07:00:00", {{"user_guides", guides}})}))));
        messages->pushViewController(channel, false);
        advance(1);
        runUntilIdle();
        return row<KvrMessageKestroGuideCell>(0);
    };
    struct Case {
        const char* isGod;
        bool categories;
        std::function<bool(ui::ViewController*)> opens;
    };
    // With is_god "0", having categories decides between the first application and the aptitude
    // list. "7" leads to the waiting screen and "5" to the aptitude list, both without categories.
    const std::vector<Case> cases{
        {"0", false, [](ui::ViewController* s) { return dynamic_cast<ApplyGodViewController*>(s) != nullptr; }},
        {"0", true, [](ui::ViewController* s) { return dynamic_cast<ApplyAptitudeListViewController*>(s) != nullptr; }},
        {"7", false, [](ui::ViewController* s) { return dynamic_cast<AuthenticationWaitingForAuditViewController*>(s) != nullptr; }},
        {"5", false, [](ui::ViewController* s) { return dynamic_cast<ApplyAptitudeListViewController*>(s) != nullptr; }},
    };
    for (const auto& c : cases) {
        auto& session = MySelfSingleton::sharedInstance();
        session.setIs_god(std::string(c.isGod));
        // No categories is expressed as an unset list, not as an empty one.
        session.setCat_list(c.categories ? std::optional(std::vector{std::make_shared<GodCategory>()}) : std::nullopt);
        openOnMessageTab()->applyGodGuideBlock();
        runUntilIdle();
        EXPECT_EQ(tabs.selectedIndex(), 4) << c.isGod;
        // The channel has gone from the message stack too, leaving only its root, so the user who
        // returns to that tab does not land on the old card.
        EXPECT_EQ(messages->viewControllers().size(), 1u) << c.isGod;
        EXPECT_TRUE(c.opens(me->topViewController().get())) << c.isGod;
        // The Me stack is emptied down to its root, so the next case cannot pass on a screen left
        // from this one.
        me->popToRootViewController(false);
        runUntilIdle();
    }
    // A god without a city asks for the whole country's categories and opens nothing.
    MySelfSingleton::sharedInstance().setIs_god(std::string("1"));
    MySelfSingleton::sharedInstance().setGod_model(std::make_shared<GodInfo>());
    openOnMessageTab()->applyGodGuideBlock();
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("GetCityCategoryList").back().body["city_name"], "全国");
    EXPECT_EQ(me->viewControllers().size(), 1u);

    // Has to be set before the card is made, because the recharge row and its callback exist only
    // for this source.
    MySelfSingleton::sharedInstance().setSource(std::string("vurn"));
    const auto card = openOnMessageTab();
    ASSERT_TRUE(card->firstRechargeGuideBlock);
    // Index 1 is the guide with an empty link.
    card->extendGuideBlock(1); // no link: nothing
    runUntilIdle();
    EXPECT_EQ(messages->topViewController(), channel);
    card->extendGuideBlock(0);
    runUntilIdle();
    const auto page = std::dynamic_pointer_cast<NewUserGuideInfoViewController>(messages->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "新手必读");
    // The guide page and the coupons open on top of the channel, so the test steps back each time
    // before it uses the same card again.
    messages->popToViewController(channel.get(), false);
    card->orderGuideBlock();
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<CouponListViewController>(messages->topViewController()));
    messages->popToViewController(channel.get(), false);
    card->firstRechargeGuideBlock();
    runUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<AccountBalanceViewController>(me->topViewController()));
    // Unlike the two rows before it, the recharge row clears the message stack down to its root
    // and moves on to the Me tab.
    EXPECT_EQ(messages->viewControllers().size(), 1u);
}

// Replies to answers are held back for two seconds while a refresh inserts a row above. If the
// outcome were applied by row number, it would hit the wrong notice.
TEST_F(SystemNoticeChannelTest, AnAnswerActsOnItsNoticeEvenAfterARefreshMovedItsRow)
{
    open(nlohmann::json::array({invitation("I", "7"), joinRequest("R", "9"), joinRequest("S", "10")}));
    // The answer to the invitation lands after a refresh put a new notice above it.
    transport->replyOnce("ApproveJoinGroupInvite", FakeTransport::json(ok("")).after(gcd::Seconds(2)));
    row<KvrInviteJoinGroupTableViewCell>(0)->approveButton->tap();
    // The refresh finishes here while the answer is still waiting, as its delay only passes with
    // advance(2). The invitation has moved from row 0 to row 1 by then.
    fetch(ok(nlohmann::json::array({systemNoticeJson("N", "x", "2017-07-14 10:00:00")})));
    advance(2);
    runUntilIdle();
    // N now occupies the tapped row and stays without a status; 3001 went to I.
    EXPECT_EQ(ids(), (std::vector<std::string>{"N", "I:3001", "R", "S"}));
    const auto sent = transport->receivedFor("ApproveJoinGroupInvite").back().body;
    EXPECT_EQ(sent["agree_status"], "1");
    EXPECT_EQ(sent["invite_id"], "7");

    // "8081" removes the answered request, not the row's new occupant.
    transport->replyOnce("AuditJoinGroupApply", FakeTransport::json({{"code", "8081"}, {"msg", "申请已失效"}}).after(gcd::Seconds(2)));
    row<KvrGroupApplyTableViewCell>(3)->rejectButton->tap();
    fetch(ok(nlohmann::json::array({systemNoticeJson("M", "x", "2017-07-14 10:10:00")})));
    advance(2);
    runUntilIdle();
    EXPECT_EQ(ids(), (std::vector<std::string>{"M", "N", "I:3001", "R"}));
    EXPECT_EQ(transport->receivedFor("AuditJoinGroupApply").back().body["agree"], "2");
    EXPECT_EQ(hudTexts(*channel->view()).back(), "申请已失效");

    struct Case {
        const char* code;
        bool agree;
        const char* status; // nullptr: unchanged
    };
    // Row 3 now holds R. Agreeing with success gives 1001 and declining gives 1002, while a
    // refusal by the service leaves the status unset.
    for (const auto& c : {Case{"8000", true, "1001"}, Case{"8001", true, nullptr}, Case{"8000", false, "1002"}}) {
        // Clears the answer of the case before, so that a stale status cannot pass for the new one
        // and the row is unanswered when its button is tapped.
        channel->dataSource()[3]->status.reset();
        transport->replyOnce("AuditJoinGroupApply", FakeTransport::json({{"code", c.code}, {"msg", "m"}, {"result", ""}}));
        const auto cell = row<KvrGroupApplyTableViewCell>(3);
        (c.agree ? cell->approveButton : cell->rejectButton)->tap();
        runUntilIdle();
        EXPECT_EQ(channel->dataSource()[3]->status, c.status ? std::optional<std::string>(c.status) : std::nullopt) << c.code;
    }
    transport->replyOnce("AuditJoinGroupApply", FakeTransport::failure());
    channel->auditJoinGroupApply(channel->dataSource()[3], "1");
    runUntilIdle();
    // After a network failure the busy text must not be left standing. Checking for an empty list
    // first keeps back() from being called on one.
    EXPECT_TRUE(hudTexts(*channel->view()).empty() || hudTexts(*channel->view()).back() != "Processing");

    // The answers live on in the archive, also when the service sends the notices again without
    // an answer; an answer of the service's own wins.
    reset();
    // R was last declined, so the archive holds 1002 for it. The service now sends 1001, which
    // lets the test tell its answer from the stored one.
    auto resentRequest = joinRequest("R", "9");
    resentRequest["status"] = "1001";
    open(nlohmann::json::array({invitation("I", "7"), resentRequest}));
    EXPECT_EQ(ids(), (std::vector<std::string>{"I:3001", "R:1001", "M", "N"}));
    const auto answered = row<KvrInviteJoinGroupTableViewCell>(0);
    EXPECT_TRUE(answered->approveButton->isHidden());
    EXPECT_EQ(answered->inviteLabel->text(), "已同意");
}

// With is_group_owner "0" the row is used through its join button instead of the approve button,
// and the model needs no invite_id for that.
TEST_F(SystemNoticeChannelTest, TheJoinButtonOpensTheJoinRequestForTheInvitationsGroup)
{
    open(nlohmann::json::array({systemNoticeJson("J", "invite_join_group", "2017-07-14 09:00:00",
                                                 {{"invite_group_model", {{"group_id", "88"}, {"is_group_owner", "0"}}}})}));
    row<KvrInviteJoinGroupTableViewCell>(0)->joinGroupButton->tap();
    runUntilIdle();
    const auto join = dynamic_cast<RequestJoinGroupViewController*>(top());
    ASSERT_TRUE(join);
    EXPECT_EQ(join->groupId(), "88");
}

// Only http and https addresses may reach the web view. A script, a local file and an empty
// address leave it without any request, though the title is still set.
TEST_F(SystemNoticeChannelTest, TheGuidePageLoadsOnlyWebAddressesOnceUnderItsTitle)
{
    for (const auto& [url, loads] : std::vector<std::pair<std::string, bool>>{
             {"https://a.test/guide", true}, {"http://a.test/guide", true}, {"javascript:alert(1)", false}, {"file:///etc/passwd", false}, {"", false}}) {
        auto page = std::make_shared<NewUserGuideInfoViewController>("指南", url);
        push(page);
        EXPECT_EQ(page->title(), "指南");
        EXPECT_FALSE(page->webView()->scrollView()->bounces);
        // Comparing the whole list also rules out a second load of the same address.
        EXPECT_EQ(page->webView()->requestedURLs(), loads ? std::vector<std::string>{url} : std::vector<std::string>{}) << url;
        reset();
    }
}

} // namespace
} // namespace kvr::test
