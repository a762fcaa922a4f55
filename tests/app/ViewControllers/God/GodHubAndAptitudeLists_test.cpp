// The god hub (red dot, one-time guide, rows, the aptitude fetch), the own aptitude list and the
// list to apply from (states from the member data, routing), and the god agreement page.
#include "app/ViewControllers/Settings/AccountScreenTest.h"

#include "KvrNestCacheManager.h"
#include "NotifyMessageManager.h"
#include "TransportPageLoader.h"
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeListViewController.h"
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeTableViewCell.h"
#include "ViewControllers/ApplyGodViewController/ApplyGodViewController.h"
#include "ViewControllers/AuthenticationWaitingForAuditViewController/AuthenticationWaitingForAuditViewController.h"
#include "ViewControllers/GodOrderListViewController/GodOrderListViewController.h"
#include "ViewControllers/IAmGodViewController/IAmGodViewController.h"
#include "ViewControllers/MessageSettingsViewController/MessageSettingsViewController.h"
#include "ViewControllers/ModifyMyselfAptitudeViewController/ModifyMyselfAptitudeViewController.h"
#include "ViewControllers/MyselfAptitudeListViewController/MyselfAptitudeListViewController.h"
#include "ViewControllers/MyselfAptitudeListViewController/MyselfGodAptitudeListTableViewCell.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/MyselfGodCategoryPreferencesViewController.h"
#include "ViewControllers/UploadAptitudesViewController/ApplyAptitudeViewController.h"

#include "foundation/UserDefaults.h"

namespace kvr::test {
namespace {

/// Two categories: aptitudes 2 and 5, then 8 and 11.
const nlohmann::json kGodCertList = nlohmann::json::parse(R"([
    {"cat_name": "手游", "cert_list": [{"id": "2", "cert_name": "王者荣耀", "level_options": ["钻石"]}, {"id": "5", "cert_name": "和平精英"}]},
    {"cat_name": "线下娱乐", "cert_list": [{"id": "8", "cert_name": "K歌"}, {"id": "11", "cert_name": "台球"}]}])");

/// Own records: 2 approved with a change in review, 5 in review, 8 rejected, then an unknown status
/// for 5 and a record of no listed aptitude, which both change no state; 11 never applied for.
nlohmann::json godMemberInfo()
{
    // Each inner pair whose first element is a string becomes an object member, so cert_list comes
    // out as an array of five record objects. Their order matters: the second record for 5 must
    // come after the first to show that status "9" leaves the earlier "0" standing.
    return {{"token", "9f86d081884c7d659a2feaa0c55ad015"},
            {"is_god", "1"},
            {"cert_list",
             {{{"cert_id", "2"}, {"status", "1"}, {"is_editing", "1"}, {"cert_level", "钻石"}},
              {{"cert_id", "5"}, {"status", "0"}},
              {{"cert_id", "8"}, {"status", "2"}, {"refuse_reason", "看不清"}},
              {{"cert_id", "5"}, {"status", "9"}},
              {{"cert_id", "99"}, {"status", "1"}}}}};
}

// Fixture for the hub and the screens reached around it. The helpers build on each other:
// openOwnList starts from openHub, and expectTapOpens returns to the screen it started on, so one
// test can try several rows in a row.
class GodHubTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        // The loader is set on the web view class, not on one view, so it must be in place before
        // a screen with a page opens. The agreement test then queues its page as a transport reply
        // and counts the page's requests.
        ui::WebView::setPageLoader(std::make_shared<TransportPageLoader>());
    }
    std::shared_ptr<IAmGodViewController> openHub()
    {
        auto hub = std::make_shared<IAmGodViewController>();
        // Set before the push. The frame checks measure from the full window height of 667, which
        // needs the bottom bar out of the way.
        hub->hidesBottomBarWhenPushed = true;
        return open(hub);
    }
    /// The hub's aptitude row with "GetCertList" answered, and the list it opened.
    std::shared_ptr<MyselfAptitudeListViewController> openOwnList()
    {
        auto hub = openHub();
        driver.tap(*hub->guideImageView());  // the first visit's guide covers the list until tapped away
        transport->replyOnce("GetCertList", answer("8000", "", kGodCertList));
        // A standing reply, unlike the one-time list above, because the own list asks for the
        // member data again each time it appears.
        transport->reply("GetMemberInfo", answer("8000", "", godMemberInfo()));
        driver.selectRow(*hub->tableView(), {0, 0});
        runUntilIdle();
        driver.settle();
        // The cast gives null when some other screen is on top, so callers assert the result
        // before using it.
        return std::dynamic_pointer_cast<MyselfAptitudeListViewController>(topScreen());
    }
    // Selects a row, expects a screen of the given type on top, runs the optional check on it
    // while it is still open, then goes back. ASSERT_TRUE ends just this helper, not the calling
    // test.
    template <class Screen>
    void expectTapOpens(ui::TableView& table, ui::IndexPath path, const std::function<void(Screen&)>& check = nullptr)
    {
        const auto before = topScreen();
        driver.selectRow(table, path);
        driver.settle();
        const auto opened = std::dynamic_pointer_cast<Screen>(topScreen());
        ASSERT_TRUE(opened) << path.section << "," << path.row;
        if (check)
            check(*opened);
        // Popping to the remembered screen, not by one step, brings the table back into view
        // however many screens the tap pushed.
        meTab->popToViewController(before.get(), false);
        driver.settle();
    }
};

TEST_F(GodHubTest, TheRedDotFollowsTheGodsOrderNotices)
{
    // No stored count and a count of 0 must look the same: the dot is hidden. A count of 1 shows
    // it.
    const std::tuple<std::optional<long>, bool> counts[] = {{std::nullopt, false}, {0, false}, {1, true}};
    for (const auto& [count, shown] : counts) {
        // Clears what the pass before stored, so that the first case really has no entry instead
        // of an old count.
        NotifyMessageManager::deleteNotifyMessage(NotifyMessageManager::kGodOrder);
        if (count)
            NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kGodOrder, *count);
        auto hub = openHub();
        EXPECT_EQ(hub->dashenRedPointView()->isHidden(), !shown);
        EXPECT_EQ(hub->dashenRedPointView()->tag(), IAmGodViewController::kRedPointTag);
        // The dot keeps its place whether hidden or not: it spans x 337 to 345, which leaves 30
        // points to the right edge of the 375 wide screen.
        EXPECT_EQ(hub->dashenRedPointView()->frame(), (ui::Rect{375 - 38, 18, 8, 8}));
        meTab->popToRootViewController(false);
    }
    // The tab bar's refresh shows a new count at once.
    auto hub = openHub();
    // The loop ended with a count of 1, so this hub opened with its dot showing. Setting 0 and
    // calling updateNotifyViews must hide it without opening the hub anew.
    NotifyMessageManager::updateNotifyMessageFullCount(NotifyMessageManager::kGodOrder, 0);
    hub->updateNotifyViews();
    EXPECT_TRUE(hub->dashenRedPointView()->isHidden());
}

TEST_F(GodHubTest, TheGuideShowsOncePerInstallationWhicheverAccount)
{
    auto hub = openHub();
    // The guide hangs on the window, not in the hub's own view, so its superview tells whether it
    // is up.
    ASSERT_EQ(hub->guideImageView()->superview(), window.get());
    EXPECT_FALSE(hub->guideImageView()->isHidden());
    // The guide's second subview starts at 270 and runs 397 points to the bottom. The message
    // settings row spans 226 to 270, so it ends exactly where this part begins.
    EXPECT_EQ(hub->guideImageView()->subviews().at(1)->frame(), (ui::Rect{0, 270, 375, 667 - 270}));
    // The row's position is final only after a layout pass, so this comes before the rectangle is
    // converted to window coordinates.
    window->layoutIfNeeded();
    const auto& table = *hub->tableView();
    // The message settings lie under the guide's clear strip, to the hundredths of the sections' footers.
    const auto messageSettings = table.convertRect(table.rectForRow({2, 0}), nullptr);
    EXPECT_NEAR(messageSettings.minY(), 226, 0.05);
    EXPECT_DOUBLE_EQ(messageSettings.height(), 44);
    EXPECT_FALSE(ui::Application::shared().isIgnoringInteractionEvents());
    driver.tap(*hub->guideImageView());
    EXPECT_EQ(hub->guideImageView()->superview(), nullptr);
    // Runs the action once more with the guide already removed; a second dismissal has to be
    // harmless.
    hub->guideImageViewTapAction();

    // Both tokens change, so the next hub opens for another account. The guide must still stay
    // away, because the flag checked below is kept in the standard user defaults under one key
    // without the account.
    MySelfSingleton::sharedInstance().setToken(std::string("c4ca4238a0b923820dcc509a6f75849b"));
    MySelfSingleton::sharedInstance().setUser_token(std::string("c4ca4238a0b923820dcc509a6f75849b"));
    meTab->popToRootViewController(false);
    auto again = openHub();
    EXPECT_EQ(again->guideImageView()->superview(), nullptr);
    EXPECT_TRUE(ns::UserDefaults::standardUserDefaults().boolForKey(IAmGodViewController::kGuideShownKey));
}

TEST_F(GodHubTest, TheHubsRowsOpenTheGodsScreens)
{
    auto hub = openHub();
    // Dismisses the guide without a touch, since it would otherwise lie over the rows and the help
    // button.
    hub->guideImageViewTapAction();
    EXPECT_EQ(hub->title(), "我是大神");
    EXPECT_EQ(hub->godAptitudeCell()->textLabel()->text(), "大神资质");
    // The button spans 637 to 657, leaving 10 points free below it.
    EXPECT_EQ(hub->godHelpButton()->frame(), (ui::Rect{0, 667 - 30, 375, 20}));
    expectTapOpens<GodOrderListViewController>(*hub->tableView(), {0, 1});
    // The preferences screen must open even though this request is answered with a refusal.
    transport->reply("GetGodPlayCatStatus", answer("8020", "请稍后"));
    expectTapOpens<MyselfGodCategoryPreferencesViewController>(*hub->tableView(), {1, 0});
    expectTapOpens<MessageSettingsViewController>(*hub->tableView(), {2, 0});
    driver.tap(*hub->godHelpButton());
    driver.settle();
    // The help page is recognised by its title, as its type is not checked here.
    EXPECT_EQ(topScreen()->title(), "大神帮助");
}

TEST_F(GodHubTest, TheAptitudeRowOpensTheListOrTellsWhy)
{
    auto hub = openHub();
    driver.tap(*hub->guideImageView());  // the first visit's guide covers the list until tapped away
    transport->replyOnce("GetCertList", answer("8020", "请先登录"));
    driver.selectRow(*hub->tableView(), {0, 0});
    runUntilIdle();
    EXPECT_EQ(hudTexts(*hub->view()), std::vector<std::string>{"请先登录"});
    // Lets the first HUD disappear, so that the next check finds one text and not two.
    advance(1.1);
    // A refusal shows the server's own message, while a request that fails has none and gets the
    // fixed text.
    transport->replyOnce("GetCertList", FakeTransport::failure());
    driver.selectRow(*hub->tableView(), {0, 0});
    runUntilIdle();
    EXPECT_EQ(hudTexts(*hub->view()), std::vector<std::string>{"请求失败"});
    advance(1);
    EXPECT_EQ(topScreen(), hub);

    // A category without aptitudes is still a valid answer: the list opens with one section of
    // zero rows, and the category is cached.
    transport->replyOnce("GetCertList", answer("8000", "", nlohmann::json::array({{{"cat_name", "空"}, {"cert_list", nlohmann::json::array()}}})));
    transport->replyOnce("GetMemberInfo", FakeTransport::failure());
    driver.selectRow(*hub->tableView(), {0, 0});
    runUntilIdle();
    driver.settle();
    const auto list = std::dynamic_pointer_cast<MyselfAptitudeListViewController>(topScreen());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->sectionTitleList(), std::vector<std::string>{"空"});
    EXPECT_EQ(list->tableView()->numberOfRows(0), 0);
    EXPECT_EQ(KvrNestCacheManager::defaultManager().getAptitudeListCache().size(), 1u);
    // Failed member data stays silent here, unlike a refused answer, whose message is shown.
    EXPECT_TRUE(hudTexts(*list->view()).empty());
}

TEST_F(GodHubTest, TheOwnListShowsEachStateAndOpensWhatItCallsFor)
{
    const auto list = openOwnList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "我的资质");
    EXPECT_EQ(MySelfSingleton::sharedInstance().is_god(), "1");
    auto& table = *list->tableView();
    // How the records become rows: 2 has status "1" and is_editing "1", so it is online with a
    // change in review. 5 keeps "0" despite its later "9", 8 has "2", and 11 has no record, so its
    // label is hidden and empty.
    const std::tuple<ui::IndexPath, unsigned, std::string, bool> rows[] = {
        {{0, 0}, aptitudestatus::kOnline, "修改审核中", true},
        {{0, 1}, aptitudestatus::kInReview, "审核中", true},
        {{1, 0}, aptitudestatus::kRejected, "未通过", true},
        {{1, 1}, aptitudestatus::kNotApplied, "", false},
    };
    for (const auto& [path, state, text, shown] : rows) {
        EXPECT_EQ(list->dataSource()[path.section][path.row]->myselfAptitudeStatus(), state);
        const auto cell = std::dynamic_pointer_cast<MyselfGodAptitudeListTableViewCell>(table.cellForRow(path));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->statusLabel()->text(), text);
        EXPECT_EQ(cell->statusLabel()->isHidden(), !shown);
    }
    EXPECT_EQ(std::dynamic_pointer_cast<MyselfGodAptitudeListTableViewCell>(table.cellForRow({0, 0}))->statusLabel()->textColor(),
              ui::Color::rgb(0, 185, 239));

    // An approved aptitude opens the modify screen, which learns from is_editing that a change is
    // already in review.
    expectTapOpens<ModifyMyselfAptitudeViewController>(table, {0, 0}, [](auto& modify) { EXPECT_TRUE(modify.isMyselfAptitudeModifyInReview()); });
    expectTapOpens<AuthenticationWaitingForAuditViewController>(table, {0, 1}, [](auto& audit) { EXPECT_EQ(audit.type(), "2"); });
    // The same screen serves both waiting and rejected aptitudes. Type "2" means in review and "3"
    // rejected, and the rejected one carries the refusal reason along.
    expectTapOpens<AuthenticationWaitingForAuditViewController>(table, {1, 0}, [](auto& audit) {
        EXPECT_EQ(audit.type(), "3");
        EXPECT_EQ(audit.myselfAptitude()->refuse_reason, "看不清");
    });
    // Every appearance asks the states again; a refusal keeps them.
    const auto asked = transport->receivedFor("GetMemberInfo").size();
    expectTapOpens<ApplyAptitudeViewController>(table, {1, 1});
    // The helper's pop makes the list appear once more, which accounts for the one extra request.
    EXPECT_EQ(transport->receivedFor("GetMemberInfo").size(), asked + 1);
    transport->replyOnce("GetMemberInfo", answer("8020", "服务繁忙"));
    // Called directly to ask for the member data without leaving the screen; the one-time refusal
    // is used before the standing reply.
    list->jundgeIsCityChanged();
    runUntilIdle();
    EXPECT_EQ(hudTexts(*list->view()), std::vector<std::string>{"服务繁忙"});
    EXPECT_EQ(list->dataSource()[1][0]->myselfAptitudeStatus(), aptitudestatus::kRejected);
}

TEST_F(GodHubTest, TheApplyListShowsRowsOnlyWithStatesAndOffersNothingForApproved)
{
    transport->replyOnce("GetCertList", answer("8000", "", kGodCertList));
    // The categories arrive but the states are refused. The data source then holds two categories
    // while the table still shows no sections.
    transport->replyOnce("GetMemberInfo", answer("8020", "服务繁忙"));
    auto list = open(std::make_shared<ApplyAptitudeListViewController>());
    runUntilIdle();
    EXPECT_EQ(list->title(), "申请资质");
    EXPECT_EQ(list->dataSource().size(), 2u);
    EXPECT_EQ(list->tableView()->numberOfSections(), 0);
    EXPECT_EQ(hudTexts(*list->view()), std::vector<std::string>{"服务繁忙"});
    advance(1.1);

    transport->reply("GetMemberInfo", answer("8000", "", godMemberInfo()));
    // Asks for the states alone. The categories from the first load are kept, so no second
    // GetCertList is queued.
    list->fetchMyselfInfo();
    runUntilIdle();
    auto& table = *list->tableView();
    ASSERT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(list->viewForHeader(table, 1))->text(), "  线下娱乐");
    const auto approved = std::dynamic_pointer_cast<ApplyAptitudeTableViewCell>(table.cellForRow({0, 0}));
    ASSERT_TRUE(approved);
    EXPECT_EQ(approved->statusLabel()->text(), "修改审核中");
    EXPECT_FALSE(approved->statusLabel()->isHidden());

    // An approved aptitude cannot be applied for again, so the tap leaves the list on top. In the
    // own list the same row opens the modify screen.
    driver.selectRow(table, {0, 0});
    driver.settle();
    EXPECT_EQ(topScreen(), list);
    expectTapOpens<AuthenticationWaitingForAuditViewController>(table, {0, 1}, [](auto& audit) { EXPECT_EQ(audit.type(), "2"); });
    expectTapOpens<AuthenticationWaitingForAuditViewController>(table, {1, 0}, [](auto& audit) { EXPECT_EQ(audit.type(), "3"); });
    expectTapOpens<ApplyAptitudeViewController>(table, {1, 1});
}

TEST_F(GodHubTest, AnApplyListThatDoesNotLoadCloses)
{
    // Reply, message shown, and seconds until the screen closes by itself.
    const std::tuple<FakeTransport::Reply, std::string, double> outcomes[] = {
        {answer("8020", "请先登录"), "请先登录", 0.5},
        {FakeTransport::failure(), "请求失败,请重试", 2},
    };
    for (const auto& [reply, shown, seconds] : outcomes) {
        transport->replyOnce("GetCertList", reply);
        auto list = open(std::make_shared<ApplyAptitudeListViewController>());
        runUntilIdle();
        EXPECT_EQ(hudTexts(*list->view()), std::vector<std::string>{shown});
        // Looks just before and just after the deadline: at 0.4 and 0.6 seconds for the refusal,
        // at 1.9 and 2.1 for the failure.
        advance(seconds - 0.1);
        EXPECT_EQ(topScreen(), list);
        advance(0.2);
        driver.settle();
        EXPECT_EQ(topScreen(), aboutMe);
    }
}

TEST_F(GodHubTest, TheAgreementLoadsOnEveryAppearanceAndAgreeingSendsNothing)
{
    const auto page = "https://content.test/mobile/help/god_agreement";
    transport->replyOnce(page, FakeTransport::text("<html><p>大神服务协议</p></html>", "text/html"));
    auto agreement = std::make_shared<ApplyGodViewController>("1");
    agreement->hidesBottomBarWhenPushed = true;
    open(agreement);
    runUntilIdle();
    EXPECT_EQ(agreement->title(), "申请成为大神");
    EXPECT_EQ(agreement->webView()->html(), "<html><p>大神服务协议</p></html>");
    EXPECT_EQ(agreement->agreeButton()->frame(), (ui::Rect{0, 667 - 44, 375, 44}));
    // Taken before the second appearance, so that the last check can tell a new page request from
    // the first.
    const auto firstLoads = transport->receivedFor(page).size();
    transport->replyOnce("GetCertList", answer("8000", "", kGodCertList));
    transport->replyOnce("GetMemberInfo", answer("8000", "", godMemberInfo()));
    // Marks where the requests caused by the tap begin in the log.
    const auto sentBefore = transport->received().size();
    driver.tap(*agreement->agreeButton());
    driver.settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<ApplyAptitudeListViewController>(topScreen()));
    // Only the list's own loads follow: agreeing is not reported.
    for (size_t index = sentBefore; index < transport->received().size(); ++index)
        EXPECT_TRUE(transport->received()[index].route == "GetCertList" || transport->received()[index].route == "GetMemberInfo");
    // Lets the list's own loads finish before it is popped.
    runUntilIdle();

    // Must be queued before the pop, because showing the agreement again starts its page load.
    transport->replyOnce(page, FakeTransport::failure());
    meTab->popViewController(false);
    runUntilIdle();
    EXPECT_EQ(hudTexts(*agreement->view()), std::vector<std::string>{"加载失败"});
    // A page that fails to load closes the agreement after its HUD, back to the screen below it.
    advance(0.6);
    driver.settle();
    EXPECT_EQ(topScreen(), aboutMe);
    EXPECT_GT(transport->receivedFor(page).size(), firstLoads);
}

} // namespace
} // namespace kvr::test
