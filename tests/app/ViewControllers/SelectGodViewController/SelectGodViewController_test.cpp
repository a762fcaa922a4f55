// The waiting screen of an open order request: its list, live responses, the countdown, the bar's
// bubble, the more menu and cancelling.
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrUserKeys.h"
#include "Vender/CloudMessage/KvrMessage/OrderRequestConversation.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentDecoder.h"
#include "ViewControllers/InviteOrderDetailViewController/InviteOrderDetailViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodTableViewCell.h"
#include "Views/CancelOrderConfirmView/CancelOrderConfirmView.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/ChooseCouponViewController/ChooseCouponViewController.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"
#include "services/pay/WalletAppClient.h"
#include "services/social/MessengerAppClient.h"
#include "app/TabBar/MainTabBarTest.h"

#include "foundation/UserDefaults.h"
#include "services/im/ChatServer.h"
#include "ui/NavigationController.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// The messaging account that order-request messages come from. Its conversation is the one removed
// when a request ends.
const std::string kOrderAccount = "00000000000000000000000000000002";

// One god's answer to the request. The god id is "g" plus the response id, and 2 hours at 30 make
// the 60元 that the row shows.
nlohmann::json responseJson(const std::string& id, const std::string& name)
{
    return {{"response_id", id}, {"hours", "2"}, {"god_id", "g" + id},
            {"god_info_in_response", {{"nickname", name}, {"cat_price", "30"}, {"gender", "0"}, {"cat_level", "钻石"},
                                      {"comment_rate", "4.86"}, {"is_show_distance", "1"}}}};
}

// The reply to the list request. minutes is the full length of the window and left the seconds
// remaining, sent as the difference between two server times. With "30" and 900, half of the 1800
// seconds is left.
nlohmann::json responseList(std::vector<nlohmann::json> list, const char* minutes = "15", long long left = 900, const char* isFree = "0")
{
    return {{"code", "8000"},
            {"result", {{"request_id", "881"}, {"exprise_minutes", minutes}, {"exprise_time", 1000000 + left},
                        {"now_time", 1000000}, {"is_free", isFree}, {"play_category", "201"}, {"response_list", list}}}};
}

// Fixture for the waiting screen as a user reaches it, through the tab bar's centre button with
// request 881 stored. Tests change a standing reply before open(), since the list is requested
// while the screen loads.
class SelectGodViewControllerTest : public MainTabBarTest {
protected:
    void SetUp() override
    {
        MainTabBarTest::SetUp();
        // Without this decoder the choose-god message delivered over the messaging service could
        // not be turned into a response.
        svc::im::ChatClient::sharedClient().registerCustomDecoder(std::make_shared<ZIZECustomAttachmentDecoder>());
        logIn();
        ns::UserDefaults::standardUserDefaults().setString("881", KvrUserKeys::playOrderId(kUserToken));
        transport->reply("CustomerGetResponseList", FakeTransport::json(responseList({responseJson("a", "甲"), responseJson("b", "乙")})));
        transport->reply("CancelRidIro", FakeTransport::json({{"code", "8000"}, {"msg", ""}}));
    }


    /// The waiting screen as the centre button presents it (none when it has closed already).
    void open()
    {
        showTabBar();
        // The application delegate is given the test's window, the same one in which pressMore()
        // looks for its sheet.
        AppDelegate::shared().setWindow(window);
        ui::Driver().tap(*tabBar->centerButton());
        runUntilIdle();
        // A request that ends during loading closes its screen before this line, so both members
        // may be null after open().
        navigation = dynamic_cast<ui::NavigationController*>(tabBar->presentedViewController());
        screen = navigation ? std::dynamic_pointer_cast<SelectGodViewController>(navigation->viewControllers().front()) : nullptr;
    }

    // Names in the order of the rows; the list is empty as long as no view model exists, which is
    // the state before the first reply.
    std::vector<std::string> names() const
    {
        std::vector<std::string> shown;
        if (const auto& model = screen->selectGodViewModel())
            for (const auto& row : model->dataSource)
                shown.push_back(row->nickNameText);
        return shown;
    }

    // Posts the notice directly, without the messaging service. It is handled before post()
    // returns, so tests can compare the rows straight away.
    static void live(nlohmann::json object)
    {
        ns::NotificationCenter::defaultCenter().post(MainTabBarController::kGodConfirmedNotice, std::move(object));
    }

    // Reads the list back from the archive as a reopened screen would. A missing or undecodable
    // archive gives an empty list, which would then differ from the rows on screen.
    std::vector<std::string> archivedNames() const
    {
        SelectGodViewModel archived;
        const auto json = KvrNestCacheManager::defaultManager().getSelectGodSettings().selectGodViewModel;
        std::vector<std::string> shown;
        if (!json.is_null() && ns::ArchiveCoding<SelectGodViewModel>::decode(json, archived))
            for (const auto& row : archived.dataSource)
                shown.push_back(row->nickNameText);
        return shown;
    }

    /// Chooses button `index` of the more menu.
    void pressMore(long index)
    {
        screen->moreBarButtonItemAction();
        runUntilIdle();
        std::shared_ptr<KvrActionSheet> sheet;
        // The sheet is attached to the window and not to the screen's view. The first one found is
        // kept.
        for (const auto& view : window->subviews())
            sheet = sheet ? sheet : std::dynamic_pointer_cast<KvrActionSheet>(view);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->otherButtonTitles(), (std::vector<std::string>{"取消订单", "订单详情"}));
        // Indices count from 1 in the order of the titles: 1 cancels the order and 2 opens its
        // details.
        sheet->selectedButtonIndex(index);
        runUntilIdle();
    }

    // Counts from the start of the test, so a test with several rounds has to compare with an
    // earlier count.
    std::size_t cancels() const { return transport->receivedFor("CancelRidIro").size(); }

    static std::string stored(std::string (*key)(std::string_view))
    {
        return ns::UserDefaults::standardUserDefaults().stringForKey(key(kUserToken)).value_or("<none>");
    }

    // Borrowed from the presented stack and only usable while that is presented; open() sets it
    // anew.
    ui::NavigationController* navigation = nullptr;
    std::shared_ptr<SelectGodViewController> screen;
};

TEST_F(SelectGodViewControllerTest, TheListLoadsWithTheWindowAndShowsEveryResponse)
{
    open();
    const auto sent = transport->receivedFor("CustomerGetResponseList");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body["request_id"], "881");
    EXPECT_EQ(names(), (std::vector<std::string>{"甲", "乙"}));
    EXPECT_FALSE(screen->kvrSelectGodProgressView()->isHidden());
    EXPECT_FALSE(screen->waitForGodLabel()->isHidden());
    EXPECT_TRUE(KvrNestCacheManager::defaultManager().isCountDown());
    EXPECT_EQ(archivedNames(), names());
    // The centre button is animated as long as a request is waiting.
    EXPECT_FALSE(tabBar->centerButton()->animationKeys().empty());
    auto cell = std::dynamic_pointer_cast<SelectGodTableViewCell>(screen->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    // The unit price of 30 times 2 hours. The rating of 4.86 is rounded to 4.9 in the next check.
    EXPECT_EQ(cell->totalPriceLabel()->text(), "60元");
    EXPECT_EQ(cell->scoreLabel()->text(), "4.9");
    EXPECT_EQ(cell->levelLabel()->text(), "  钻石  ");
    EXPECT_FALSE(cell->totalPriceLabel()->isHidden());

    // A pull does not start the countdown again; a reopening shows the archived list at once.
    advance(10);
    const auto left = KvrNestCacheManager::defaultManager().currentOrderRemainSecond();
    EXPECT_LT(left, 900u);
    ui::Driver().pullToRefresh(*screen->tableView());
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("CustomerGetResponseList").size(), 2u);
    // The second reply again reports 900 seconds left, so a countdown started anew would have
    // jumped back up from the value read before the pull.
    EXPECT_EQ(KvrNestCacheManager::defaultManager().currentOrderRemainSecond(), left);
    tabBar->dismissViewController(false);
    // The reply is held back and then fails, so the rows seen after reopening can only come from
    // the archive.
    transport->replyOnce("CustomerGetResponseList", FakeTransport::failure().after(3));
    open();
    EXPECT_EQ(names(), (std::vector<std::string>{"甲", "乙"}));
    // The time left is not known until a fresh reply arrives, so the progress bar stays hidden
    // over the archived rows.
    EXPECT_TRUE(screen->kvrSelectGodProgressView()->isHidden());
}

TEST_F(SelectGodViewControllerTest, AFreeRequestHidesThePricesAndAnEmptyListShowsTheTips)
{
    // The last argument marks the request as free; the rows then hide the price and the order
    // count.
    transport->reply("CustomerGetResponseList", FakeTransport::json(responseList({responseJson("a", "甲")}, "15", 900, "1")));
    open();
    EXPECT_TRUE(screen->isFree());
    auto cell = std::dynamic_pointer_cast<SelectGodTableViewCell>(screen->tableView()->cellForRow({0, 0}));
    EXPECT_TRUE(cell->totalPriceLabel()->isHidden());
    EXPECT_TRUE(cell->orderCountLabel()->isHidden());

    tabBar->dismissViewController(false);
    transport->reply("CustomerGetResponseList", FakeTransport::json(responseList({})));
    open();
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
    // The tips are the table's background view, which shows because an empty list has no sections
    // at all.
    EXPECT_TRUE(screen->tableView()->backgroundView());
    EXPECT_TRUE(screen->waitForGodLabel()->isHidden());
}

TEST_F(SelectGodViewControllerTest, LiveResponsesOfThisRequestAreAddedOnce)
{
    // Delays the first list by five seconds, to leave time for a live response to come in before
    // it.
    transport->replyOnce("CustomerGetResponseList", FakeTransport::json(responseList({responseJson("a", "甲")})).after(5));
    open();
    live({{"response_model", responseJson("z", "早")}, {"request_id", "881"}});
    EXPECT_TRUE(names().empty()); // before the first list: not shown
    advance(5);
    runUntilIdle();
    // The early response is not kept for later either: the loaded list holds just what the server
    // sent.
    ASSERT_EQ(names(), (std::vector<std::string>{"甲"}));

    // The cases build on one another. The rows are never reset, so shown is the whole list after
    // that step.
    struct Case {
        const char* name;
        nlohmann::json object;
        std::vector<std::string> shown;
    };
    // A response is added only when its request id is 881, as text or as a number, and its
    // response id is new. 甲2 is dropped for carrying the id "a" again, although its name differs.
    const std::vector<Case> cases{
        {"duplicate", {{"response_model", responseJson("a", "甲2")}, {"request_id", "881"}}, {"甲"}},
        {"other request", {{"response_model", responseJson("c", "丙")}, {"request_id", "882"}}, {"甲"}},
        {"no request id", {{"response_model", responseJson("c", "丙")}}, {"甲"}},
        {"response not an object", {{"response_model", "x"}, {"request_id", "881"}}, {"甲"}},
        {"numeric request id", {{"response_model", responseJson("d", "丁")}, {"request_id", 881}}, {"甲", "丁"}},
        {"new", {{"response_model", responseJson("e", "戊")}, {"request_id", "881"}}, {"甲", "丁", "戊"}},
    };
    for (const auto& c : cases) {
        live(c.object);
        EXPECT_EQ(names(), c.shown) << c.name;
        // The archive follows each change, so reopening the screen brings back live responses too.
        EXPECT_EQ(archivedNames(), c.shown) << c.name;
    }
    // A payload that is not an object has to be ignored, leaving the three rows as they were.
    live(std::string("not json"));
    EXPECT_EQ(names().size(), 3u);

    // The same way the IM service brings it: a choose-god message from the order-request account.
    imServer().deliverCustom({kOrderAccount, svc::im::SessionType::P2P}, kOrderAccount,
                             nlohmann::json{{"type", 102}, {"data", {{"response_model", responseJson("f", "己")}, {"request_id", "881"}}}}.dump());
    runUntilIdle();
    EXPECT_EQ(names().back(), "己");
}

TEST_F(SelectGodViewControllerTest, TheRequestIsCancelledOnceWhenItsWindowRunsOutOnScreen)
{
    // A window of 30 minutes with 3 seconds left, so it can run out within the test.
    transport->reply("CustomerGetResponseList", FakeTransport::json(responseList({responseJson("a", "甲")}, "30", 3)));
    open();
    advance(1);
    EXPECT_EQ(cancels(), 0u);
    // Another order's countdown is not this screen's.
    KvrNestCacheManager::defaultManager().orderStartTimeCount(2, "999");
    // Longer than the two seconds given to request 999. Its end must not cancel 881, although this
    // screen hears the same countdown.
    advance(3);
    EXPECT_EQ(cancels(), 0u);
    KvrNestCacheManager::defaultManager().orderStartTimeCount(2, "881");
    // Runs well past the end, so a cancel repeated at later ticks would be counted as well.
    advance(5);
    runUntilIdle();
    EXPECT_EQ(cancels(), 1u);
    // A successful cancel empties the stored request and closes the screen.
    EXPECT_EQ(stored(KvrUserKeys::playOrderId), "");
    EXPECT_FALSE(tabBar->presentedViewController());
}

TEST_F(SelectGodViewControllerTest, ACoveredScreenLeavesTheCountdownToTheScreenOnTop)
{
    transport->reply("CustomerGetResponseList", FakeTransport::json(responseList({responseJson("a", "甲")}, "30", 3)));
    open();
    navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
    // The window runs out while another screen is on top, so the waiting screen must not send the
    // cancel.
    advance(5);
    runUntilIdle();
    EXPECT_EQ(cancels(), 0u);
    navigation->popViewController(false);

    // The request's detail hears the countdown in its place and runs the cancel it was given.
    transport->reply("GetRequestOrderDetail", FakeTransport::json(nlohmann::json::parse(R"({"code": "8000", "msg": "", "result": {"request_id": "881", "play_category": "12", "play_category_name": "王者荣耀"}})")));
    // Starts a new countdown, since the one above has already ended without a cancel.
    KvrNestCacheManager::defaultManager().orderStartTimeCount(3, "881");
    pressMore(2); // "订单详情"
    runUntilIdle();
    auto* detail = dynamic_cast<InviteOrderDetailViewController*>(navigation->topViewController().get());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->playOrderId, "881");
    advance(5);
    runUntilIdle();
    // Exactly one: the details page cancels, and the waiting screen below it does not add a second
    // request.
    EXPECT_EQ(cancels(), 1u);
}

TEST_F(SelectGodViewControllerTest, TheBubbleShowsWholeMinutesAbove119Seconds)
{
    transport->reply("CustomerGetResponseList", FakeTransport::json(responseList({responseJson("a", "甲")}, "30", 900)));
    open();
    auto& bar = *screen->kvrSelectGodProgressView();
    struct Case {
        float progress;
        std::string text;
    };
    for (const auto& c : {Case{0.5F, "15分钟"}, Case{120.0F / 1800, "2分钟"}, Case{119.0F / 1800, "119秒"}, Case{90.0F / 1800, "90秒"}, Case{0, "0秒"}})
        EXPECT_EQ(screen->progressView(bar, c.progress), c.text) << c.progress;
    advance(1);
    // Compared with the countdown's own remaining seconds, not with a fixed number, so the test
    // does not depend on how many ticks one second brings.
    const auto left = static_cast<double>(KvrNestCacheManager::defaultManager().currentOrderRemainSecond());
    EXPECT_LT(left, 900);
    EXPECT_NEAR(bar.progress(), left / 1800, 1e-9);
}

// With a length of 0 there is nothing to divide the remaining time by, so the bar is empty and the
// bubble says 0秒 for whatever fraction it is given, even with 900 seconds left.
TEST_F(SelectGodViewControllerTest, AWindowOfNoLengthShowsAsRunOut)
{
    transport->reply("CustomerGetResponseList", FakeTransport::json(responseList({responseJson("a", "甲")}, "0", 900)));
    open();
    advance(1);
    EXPECT_EQ(screen->kvrSelectGodProgressView()->progress(), 0);
    EXPECT_EQ(screen->progressView(*screen->kvrSelectGodProgressView(), 0.5F), "0秒");
}

TEST_F(SelectGodViewControllerTest, TheCancelWarningCancelsOnlyOnItsConfirmButton)
{
    open();
    pressMore(1);
    // Searches the window again at each call, so after a button press it tells whether the dialog
    // has really been removed.
    const auto dialog = [this] {
        for (const auto& view : window->subviews())
            if (auto found = std::dynamic_pointer_cast<CancelOrderConfirmView>(view))
                return found;
        return std::shared_ptr<CancelOrderConfirmView>();
    };
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->titleLabel()->text(), "取消承担风险");
    // Keeping the order closes the warning and sends nothing; the menu has to be opened again for
    // the second attempt.
    ui::Driver().tap(*dialog()->cancelButton());
    EXPECT_FALSE(dialog());
    EXPECT_EQ(cancels(), 0u);

    pressMore(1);
    ASSERT_TRUE(dialog());
    ui::Driver().tap(*dialog()->confirmButton());
    runUntilIdle();
    EXPECT_EQ(cancels(), 1u);
    EXPECT_EQ(transport->receivedFor("CancelRidIro").back().body["request_id"], "881");
}

TEST_F(SelectGodViewControllerTest, EachCancelReplyClearsAndClosesAsItSays)
{
    // cleared covers the stored id and time and the conversation; closed says whether the waiting
    // screen goes away.
    struct Case {
        const char* name;
        FakeTransport::Reply reply;
        bool cleared;
        bool closed;
    };
    // A refusal keeps both the request and the screen, while a network failure closes the screen
    // but keeps the request, so it can be reopened later.
    const std::vector<Case> cases{
        {"cancelled", FakeTransport::json({{"code", "8000"}}), true, true},
        {"refused", FakeTransport::json({{"code", "8001"}, {"msg", "不可取消"}}), false, false},
        {"network", FakeTransport::failure(), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& defaults = ns::UserDefaults::standardUserDefaults();
        // Stored anew for each case, because the successful cancel empties these values.
        defaults.setString("881", KvrUserKeys::playOrderId(kUserToken));
        defaults.setString("2017-07-14 10:30~12:30", KvrUserKeys::orderTime(kUserToken));
        // Creates the conversation whose removal is checked below; without a message there would
        // be nothing to remove.
        imServer().deliverText({kOrderAccount, svc::im::SessionType::P2P}, kOrderAccount, "有大神响应");
        open();
        transport->replyOnce("CancelRidIro", c.reply);
        // Calls the cancel directly, as the warning dialog has a test of its own.
        screen->cancelRidIroRequest();
        runUntilIdle();
        EXPECT_EQ(stored(KvrUserKeys::playOrderId), c.cleared ? "" : "881");
        EXPECT_EQ(stored(KvrUserKeys::orderTime), c.cleared ? "" : "2017-07-14 10:30~12:30");
        EXPECT_EQ(tabBar->presentedViewController() == nullptr, c.closed);
        const bool conversation = OrderRequestConversation::recentSession(OrderRequestConversation::session()).has_value();
        EXPECT_EQ(conversation, !c.cleared);
        // After a refusal the screen is still up and would be in the way of the next open().
        tabBar->dismissViewController(false);
        runUntilIdle();
    }
}

// Code 8072 on the list makes the screen send a cancel by itself. Unlike a cancel asked for by the
// user, this one clears the stored id even when it is refused or fails, since the server no longer
// holds the request.
TEST_F(SelectGodViewControllerTest, ARequestTheServerNoLongerKnowsIsForgottenWhateverTheCancelSays)
{
    transport->reply("CustomerGetResponseList", FakeTransport::json({{"code", "8072"}, {"msg", "订单已失效"}}));
    for (auto reply : {FakeTransport::json({{"code", "8000"}}), FakeTransport::json({{"code", "8001"}, {"msg", "no"}}),
                       FakeTransport::failure()}) {
        ns::UserDefaults::standardUserDefaults().setString("881", KvrUserKeys::playOrderId(kUserToken));
        transport->replyOnce("CancelRidIro", reply);
        const auto before = cancels();
        // The list reply, the cancel and its reply all take place inside open().
        open();
        EXPECT_EQ(cancels(), before + 1);
        EXPECT_EQ(stored(KvrUserKeys::playOrderId), "");
        EXPECT_TRUE(tabBar->centerButton()->animationKeys().empty());
        tabBar->dismissViewController(false);
        runUntilIdle();
        // The centre button leads to the order form again, so a new request can be made.
        EXPECT_EQ(tabBar->orderEntry(), MainTabBarController::OrderEntry::OrderForm);
    }
}

// ---- Confirming a response ----

class SelectGodConfirmTest : public SelectGodViewControllerTest {
protected:
    // Adds what paying needs to the waiting screen's setup: a balance, a coupon of 10 without a
    // minimum and an installed messenger. The base runs first, because it creates the transport
    // and logs in the user whose token is part of the keys.
    void SetUp() override
    {
        SelectGodViewControllerTest::SetUp();
        MySelfSingleton::sharedInstance().setKvr_balance("100");
        installMessenger();
        transport->reply("GetUserCouponList", FakeTransport::json(ok(nlohmann::json::array(
                                                  {{{"id", "c10"}, {"money", "10"}, {"limit_money", "0"}}}))));
        // The recharge screen's own loads.
        transport->replyToUnscripted(FakeTransport::failure());
        transport->reply("GetKvrToVurnaRate", FakeTransport::failure());
        transport->reply("GetMemberInfo", FakeTransport::failure());
        auto& defaults = ns::UserDefaults::standardUserDefaults();
        // With the time and the address stored beside the id, requestForgotten() can tell a
        // complete clearing from a partial one.
        defaults.setString("2017-07-14 10:30~12:30", KvrUserKeys::orderTime(kUserToken));
        defaults.setString("静安寺", KvrUserKeys::orderAddress(kUserToken));
    }

    // Paying by WeChat needs the app both registered and installed. Resetting the shared client
    // loses this, so the helper is called again after each reset.
    static void installMessenger()
    {
        auto& messenger = svc::social::MessengerAppClient::shared();
        messenger.registerApp(KvrSettings::current()->weChatAppId);
        svc::social::MessengerApp(messenger).setInstalled(true);
    }

    /// Taps row `row` and returns the sheet it opened (none for a free request).
    std::shared_ptr<CustomerConfirmResponseView> tapRow(long row)
    {
        // Returns the sheet the screen currently holds, which is the earlier one when the tap was
        // ignored.
        screen->didSelectRow(*screen->tableView(), {0, row});
        runUntilIdle();
        return screen->customerConfirmResponseView();
    }

    /// Opens the sheet for row 0 and pays with row `payRow` against `reply`.
    void payWith(long payRow, FakeTransport::Reply reply)
    {
        // Section 1 of the sheet lists the ways to pay: row 0 is the balance, 1 WeChat Pay and 2
        // Alipay. The reply is queued before the button is pressed, so that the request meets it.
        auto sheet = tapRow(0);
        ASSERT_TRUE(sheet);
        sheet->didSelectRow(*sheet->tableView(), {1, payRow});
        transport->replyOnce("CustomerConfirmResponseV3", std::move(reply));
        sheet->clickConfirmButton();
        runUntilIdle();
    }

    // Null when any other kind of screen is on top, which the cases below read as no order shown.
    std::shared_ptr<UnfinishedOrderDetailViewController> shownDetail() const
    {
        return std::dynamic_pointer_cast<UnfinishedOrderDetailViewController>(navigation->topViewController());
    }

    // True only when the id, the time and the address are all empty; one value left behind makes
    // it false.
    bool requestForgotten() const
    {
        return stored(KvrUserKeys::playOrderId).empty() && stored(KvrUserKeys::orderTime).empty() &&
               stored(KvrUserKeys::orderAddress).empty();
    }

    // Needs an open sheet. The coupon row leads to the chooser on the same stack, and its first
    // entry is the coupon of 10.
    void chooseTheCoupon()
    {
        auto sheet = screen->customerConfirmResponseView();
        sheet->didSelectRow(*sheet->tableView(), {0, 1});
        runUntilIdle();
        auto chooser = std::dynamic_pointer_cast<ChooseCouponViewController>(navigation->topViewController());
        ASSERT_TRUE(chooser);
        chooser->didSelectRow(*chooser->tableView(), {0, 0});
        runUntilIdle();
    }
};

TEST_F(SelectGodConfirmTest, ARowOpensOneSheetAndASecondTapWhileItShowsDoesNothing)
{
    open();
    const auto first = tapRow(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->superview(), screen->view().get());
    // The tap on row 1 gives back the sheet of row 0, so two sheets never lie over each other.
    EXPECT_EQ(tapRow(1), first);
    first->close();
    // Once the first sheet is closed, a tap builds a new one for its own row, here response "b".
    const auto second = tapRow(1);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->responseGod->response_id, "b");
}

TEST_F(SelectGodConfirmTest, EachConfirmReplyLandsWhereItSays)
{
    struct Case {
        const char* name;
        long payRow;
        FakeTransport::Reply reply;
        std::string detailId; // the order detail shown, "" for none
        std::string payment;  // "wallet", "messenger" or ""
        bool forgotten;
        std::string hud;
    };
    // With the balance the result is the new order's id, as text or number. WeChat Pay needs an
    // object and Alipay a text; a result of the wrong kind starts no payment. Code 8087 says that
    // the order exists, so the stored 881 is opened. The request is forgotten only after a balance
    // payment, since the other two still wait for the payment app.
    const std::vector<Case> cases{
        {"balance", 0, FakeTransport::json(ok("9001")), "9001", "", true, ""},
        {"balance, id as a number", 0, FakeTransport::json(ok(9002)), "9002", "", true, ""},
        {"WeChat Pay", 1, FakeTransport::json(ok({{"partner_id", "p"}, {"prepay_id", "wx1"}, {"timestamp", "1500000000"}})), "",
         "messenger", false, ""},
        {"Alipay", 2, FakeTransport::json(ok("partner=\"2088\"&sign=\"x\"")), "", "wallet", false, ""},
        {"WeChat Pay without its object", 1, FakeTransport::json(ok("nope")), "", "", false, ""},
        {"Alipay without its text", 2, FakeTransport::json(ok({{"a", 1}})), "", "", false, ""},
        {"made already", 0, FakeTransport::json({{"code", "8087"}, {"msg", "已下单"}}), "881", "", false, ""},
        {"refused", 0, FakeTransport::json({{"code", "8020"}, {"msg", "大神已被选"}}), "", "", false, "大神已被选"},
        {"network", 0, FakeTransport::failure(), "", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Storing the id again is enough to make requestForgotten() false at the start of a case,
        // even though an earlier case emptied the time and the address.
        ns::UserDefaults::standardUserDefaults().setString("881", KvrUserKeys::playOrderId(kUserToken));
        // Drops a payment left pending by the case before, which would otherwise be taken for this
        // one's.
        svc::pay::WalletAppClient::resetShared();
        svc::social::MessengerAppClient::resetShared();
        installMessenger();
        open();
        payWith(c.payRow, c.reply);
        const auto detail = shownDetail();
        // For a new order this is the id in the reply; for the order made already it is the
        // request's own id.
        EXPECT_EQ(detail ? detail->orderId() : "", c.detailId);
        if (detail) {
            EXPECT_EQ(detail->type(), "ridiro");
            EXPECT_TRUE(detail->isFromPlaceOrder);
        }
        // Looks from the payment app's side at what was handed over, so it proves that the payment
        // was started and not just that the reply was read.
        const bool wallet = svc::pay::WalletApp(svc::pay::WalletAppClient::defaultService()).pendingOrder().has_value();
        const bool messenger = svc::social::MessengerApp(svc::social::MessengerAppClient::shared()).pendingPay().has_value();
        EXPECT_EQ(wallet ? "wallet" : messenger ? "messenger" : "", c.payment);
        EXPECT_EQ(requestForgotten(), c.forgotten);
        if (!c.hud.empty())
            EXPECT_TRUE(ui::Driver().findText(c.hud));
        // The sheet stays where it is.
        EXPECT_TRUE(screen->customerConfirmResponseView()->superview());
        tabBar->dismissViewController(false);
        runUntilIdle();
    }
}

TEST_F(SelectGodConfirmTest, ALowBalanceRechargesWhatTheOrderStillCosts)
{
    struct Case {
        const char* name;
        const char* hours;
        bool coupon;
        bool dropped;
        std::string amount;
        std::string couponId;
    };
    // The amount to recharge is price times hours less the coupon: 30 x 2 - 10 = 50, then 60 with
    // the coupon dropped, and 30 x 1.5 = 45, so half hours count.
    const std::vector<Case> cases{
        {"30 x 2 with a coupon of 10", "2", true, false, "50", "c10"},
        {"the coupon chosen and dropped", "2", true, true, "60", ""},
        {"30 x 1.5", "1.5", false, false, "45", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = responseJson("a", "甲");
        first["hours"] = c.hours;
        transport->reply("CustomerGetResponseList", FakeTransport::json(responseList({first})));
        open();
        tapRow(0);
        if (c.coupon)
            chooseTheCoupon();
        if (c.dropped) {
            auto sheet = screen->customerConfirmResponseView();
            // The coupon row is opened a second time; the chooser offers its button for dropping a
            // coupon because one is selected by now.
            sheet->didSelectRow(*sheet->tableView(), {0, 1});
            runUntilIdle();
            auto chooser = std::dynamic_pointer_cast<ChooseCouponViewController>(navigation->topViewController());
            ASSERT_TRUE(chooser && chooser->cancelSelectedCouponButton());
            ui::Driver().tap(*chooser->cancelSelectedCouponButton());
        }
        EXPECT_EQ(screen->couponString(), c.coupon && !c.dropped ? "-10元" : "");
        // Code 8050 means that the balance is too low. Here it leads to a question instead of just
        // a message, and declining returns to the waiting screen with the sheet still usable.
        transport->replyOnce("CustomerConfirmResponseV3", FakeTransport::json({{"code", "8050"}, {"msg", "余额不足"}}));
        screen->customerConfirmResponseView()->clickConfirmButton();
        runUntilIdle();
        ui::Driver driver;
        ASSERT_TRUE(driver.findText("是否充值"));
        EXPECT_TRUE(driver.pressAlertButton("取消"));
        EXPECT_EQ(navigation->topViewController().get(), screen.get());

        // The code alone decides, so the question also appears when the reply has no message.
        transport->replyOnce("CustomerConfirmResponseV3", FakeTransport::json({{"code", "8050"}}));
        screen->customerConfirmResponseView()->clickConfirmButton();
        runUntilIdle();
        EXPECT_TRUE(driver.pressAlertButton("充值"));
        auto recharge = std::dynamic_pointer_cast<AccountBalanceViewController>(navigation->topViewController());
        ASSERT_TRUE(recharge);
        EXPECT_EQ(recharge->orderPrice(), c.amount);
        EXPECT_EQ(recharge->type(), "SelectGod");
        EXPECT_TRUE(recharge->haveOrder());
        EXPECT_TRUE(recharge->isFromCustomerConfirmResponse);
        // The recharge screen receives the confirm data of this order. It has the unit price of 30
        // and not the amount, and coupon_id is empty when no coupon is used.
        EXPECT_EQ(recharge->customerConfirmResponseArg,
                  (nlohmann::json{{"god_price", "30"}, {"response_id", "a"}, {"coupon_id", c.couponId},
                                  {"hours", c.hours}, {"paytype", "1"}}));
        tabBar->dismissViewController(false);
        runUntilIdle();
    }
}

TEST_F(SelectGodConfirmTest, AFreeRequestIsConfirmedAtOnceAndOpensTheChatWithTheGod)
{
    auto god = responseJson("a", "甲");
    god["god_info_in_response"]["god_token"] = "god-a";
    transport->reply("CustomerGetResponseList", FakeTransport::json(responseList({god}, "15", 900, "1")));
    imServer().deliverText({kOrderAccount, svc::im::SessionType::P2P}, kOrderAccount, "有大神响应");

    // Refused: a message, and the request stays.
    transport->replyOnce("CustomerConfirmResponseV3", FakeTransport::json({{"code", "8020"}, {"msg", "大神已被选"}}));
    open();
    // A free request has nothing to pay, so the tap sends the confirmation without opening a
    // sheet.
    EXPECT_FALSE(tapRow(0));
    EXPECT_TRUE(ui::Driver().findText("大神已被选"));
    EXPECT_EQ(stored(KvrUserKeys::playOrderId), "881");

    transport->replyOnce("CustomerConfirmResponseV3", FakeTransport::json({{"code", "8000"}, {"result", "9100"}}));
    tapRow(0);
    const auto sent = transport->receivedFor("CustomerConfirmResponseV3").back().body;
    // Free orders have a payment type of their own and no coupon, but the price and the hours are
    // still sent.
    EXPECT_EQ(sent["pay_type"], "3");
    EXPECT_EQ(sent["coupon_id"], "");
    EXPECT_EQ(sent["god_price"], "30");
    EXPECT_EQ(sent["hours"], "2");
    // After success the waiting screen closes and the messages tab, number 3, is selected with its
    // list on top.
    EXPECT_EQ(tabBar->presentedViewController(), nullptr);
    EXPECT_TRUE(requestForgotten());
    EXPECT_EQ(tabBar->selectedIndex(), 3);
    const auto messages = std::dynamic_pointer_cast<ui::NavigationController>(tabBar->viewControllers()[3]);
    ASSERT_TRUE(messages);
    EXPECT_TRUE(std::dynamic_pointer_cast<MessageViewController>(messages->topViewController()));
    // The order-request conversation delivered at the start is removed together with the request.
    EXPECT_FALSE(OrderRequestConversation::recentSession(OrderRequestConversation::session()).has_value());
}

// The callback brings no order id, so the order is opened by the request's stored id 881. That id
// has to be read before the stored values are emptied, which both checks below confirm together.
TEST_F(SelectGodConfirmTest, APaymentLandingOpensTheRequestsOrderAndForgetsTheRequest)
{
    open();
    screen->wxPaySuccess();
    runUntilIdle();
    ASSERT_TRUE(shownDetail());
    EXPECT_EQ(shownDetail()->orderId(), "881");
    EXPECT_TRUE(requestForgotten());
}

} // namespace
} // namespace kvr::test
