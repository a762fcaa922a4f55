// Holding a seat: the seat screen's checks and reservation, the reservation detail's clock, cancel
// and push, and the reservation records with their pages.
#include "ViewControllers/AccountedRecordViewController/AccountedRecordTableViewCell.h"
#include "ViewControllers/AccountedRecordViewController/AccountedRecordViewController.h"
#include "ViewControllers/OccupySeatViewController/OccupySeatViewController.h"
#include "ViewControllers/OccupySeatViewController/StoreCallAlert.h"
#include "ViewControllers/PlaceDetailedViewController/PlaceDetailedViewController.h"
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"

#include "KvrOutsideLink.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "app/AppTest.h"
#include "support/FakeTransport.h"

#include "ui/Driver.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/RefreshControl.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Takes a seat reservation from the seat screen to its detail and on to the list of records, with
// the server played by a fake transport and time moved by hand. The builders make stores, areas
// and records as JSON; the fixture puts a screen on a navigation stack and collects opened links
// and callback counts. Replies are queued before the step that sends, and one-time replies are
// used ahead of the standing ones. Waits matter throughout, because messages hold back the next
// screen and the detail's clock runs on the moved time.
nlohmann::json seatRecord(const std::string& id, const std::string& status = "2")
{
    return {{"id", id}, {"status", status}, {"storename", "店" + id}, {"region_name", "休闲区"}, {"seat_no", "12"}};
}

// Builds one page of records with ids counting up from firstId, each with the default status "2",
// which the screens show as completed. A count of 0 still gives the "reserve_list" key, with an
// empty list in it.
nlohmann::json recordsPage(int count, int firstId = 1)
{
    auto list = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(seatRecord(std::to_string(firstId + i)));
    return {{"reserve_list", list}};
}

// Shared ground for the three screens. Each test starts with a signed-in user, its own transport
// and counters at 0; the stack is built only when a test calls push().
class SeatReservationScreensTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        transport = FakeTransport::install();
        MySelfSingleton::sharedInstance().setToken("t-user");
        MySelfSingleton::sharedInstance().setUser_token("t-user");
        // Links land in `opened` instead of leaving the app. The opener refers to this test
        // object, so each test has to set its own here.
        KvrOutsideLink::setOpener([this](const OutsideLink& link) { opened.push_back(link.url); });
    }

    /// `screen` pushed over a root screen.
    void push(const ui::ViewControllerPtr& screen, ui::ViewControllerPtr root = std::make_shared<ui::ViewController>())
    {
        // Each call builds a new stack and window, replacing the earlier ones. To lay one screen
        // over another, tests push on `navigation` directly.
        navigation = std::make_shared<ui::NavigationController>(std::move(root));
        window = show(navigation);
        navigation->pushViewController(screen, false);
        runUntilIdle();
    }

    static std::shared_ptr<const VURNShopViewModel> store()
    {
        return std::make_shared<const VURNShopViewModel>(KvrModelMapper::modelFromJson<VURNShop>(
            {{"id", "5"}, {"name", "南京东路店"}, {"address", "南京东路300号"}, {"tel", "021-1"}, {"lat", "31.23"}, {"lng", "121.48"}}));
    }

    // The first area has no free machines, so the choice made without a tap has to pass over it to
    // the second. Its "region_id", not its "id", is what a reservation sends.
    static nlohmann::json areas()
    {
        return nlohmann::json::array({{{"id", "A001"}, {"machine_count", "0"}, {"region_id", "r1"}},
                                      {{"id", "A002"}, {"machine_count", "3"}, {"region_id", "r2"}},
                                      {{"id", "A003"}, {"machine_count", "5"}, {"region_id", "r3"}}});
    }

    // The area list is prepared first, since the screen asks for it as it opens. An empty list
    // leaves the screen without a chosen area.
    std::shared_ptr<OccupySeatViewController> openSeats(const nlohmann::json& seatAreas)
    {
        transport->reply("GetShopSeat", FakeTransport::envelope(seatAreas));
        auto seats = std::make_shared<OccupySeatViewController>(store());
        push(seats);
        return seats;
    }

    // Builds a detail screen from a JSON record. The first callback runs after an accepted cancel,
    // the second when the client push is opened and a records list lies beneath; here both only
    // count.
    std::shared_ptr<PlaceDetailedViewController> detailOf(const nlohmann::json& record)
    {
        return std::make_shared<PlaceDetailedViewController>(std::make_shared<ReserveViewModel>(KvrModelMapper::modelFromJson<Reserve>(record)),
                                                             [this] { ++cancelled; }, [this] { ++refreshedBelow; });
    }

    std::shared_ptr<FakeTransport> transport;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
    ui::Driver driver;
    std::vector<std::string> opened;
    int cancelled = 0;
    int refreshedBelow = 0;
};

// ---- The seat screen ----

TEST_F(SeatReservationScreensTest, ConfirmingChecksTheCardThenTheBalanceThenTheChoice)
{
    struct Case {
        std::optional<std::string> cardno, balance;
        bool areasArrive;
        std::string shown;
    };
    // The checks run in the order card, balance, area, and the first that fails decides the
    // message: an empty card number wins over the balance of 10. The limit of 30 is included, so
    // 29.99 is refused and 30 passes, and a missing balance counts as too low. Only the last case
    // gets as far as the confirmation.
    const Case cases[] = {
        {"", "10", true, "请绑定会员卡"},
        {std::nullopt, "50", true, "请绑定会员卡"},
        {"C1", "29.99", true, "余额不足30,无法占座"},
        {"C1", std::nullopt, true, "余额不足30,无法占座"},
        {"C1", "30", false, "请选择区域"},
        {"C1", "30.00", true, "alert 提示|确认占座"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown + " " + c.cardno.value_or("<none>") + " " + c.balance.value_or("<none>"));
        MySelfSingleton::sharedInstance().setCardno(c.cardno);
        MySelfSingleton::sharedInstance().setCash_balance(c.balance);
        auto seats = openSeats(c.areasArrive ? areas() : nlohmann::json::array());
        seats->placeholdButtonAction();
        runUntilIdle();
        // The prefix "alert " marks a case that ends in an alert instead of a passing message; the
        // six characters are cut off before comparing.
        if (c.shown.starts_with("alert ")) {
            EXPECT_EQ(alerts(), std::vector<std::string>{c.shown.substr(6)});
            // Button 0 is the cancel button, so the reservation must not have been sent.
            ASSERT_TRUE(driver.pressAlertButton(0));
            EXPECT_TRUE(transport->receivedFor("ReserveSeat").empty()) << "cancel sends nothing";
        } else {
            EXPECT_EQ(hudTexts(*seats->view()), std::vector<std::string>{c.shown});
            EXPECT_TRUE(alerts().empty());
        }
        // Lets the message run out before the next case opens its screen.
        advance(2);
    }
}

TEST_F(SeatReservationScreensTest, ReservingTheChosenAreaOpensTheDetailAtTheStoresPosition)
{
    MySelfSingleton::sharedInstance().setCardno(std::string("C1"));
    MySelfSingleton::sharedInstance().setCash_balance(std::string("50"));
    auto seats = openSeats(areas());
    EXPECT_EQ(transport->receivedFor("GetShopSeat").at(0).body["shopid"], "5");
    // "r1" has 0 machines and "r2" has 3, so the second area is taken.
    EXPECT_EQ(seats->currentId(), "r2") << "the first free area is chosen without a tap";

    // A code with a message in the envelope is a refusal; the user keeps the seat screen and can
    // try again below.
    transport->replyOnce("ReserveSeat", FakeTransport::envelope("", "8016", "该区域已满"));
    seats->placeholdButtonAction();
    ASSERT_TRUE(driver.pressAlertButton("确定"));
    const auto sent = transport->receivedFor("ReserveSeat").at(0).body;
    EXPECT_EQ(sent["store_id"], "5");
    EXPECT_EQ(sent["region_id"], "r2");
    EXPECT_EQ(hudTexts(*seats->view()), std::vector<std::string>{"该区域已满"});
    // The same wait that opens the detail after a success, so staying here shows that the refusal
    // opens nothing.
    advance(1.5);
    EXPECT_EQ(navigation->topViewController(), seats);

    // The reply carries neither position, store id nor status. The first two are filled in from
    // the store on the seat screen, while the status stays unset.
    transport->replyOnce("ReserveSeat", FakeTransport::envelope({{"id", "9"}, {"storename", "南京东路店"}, {"seat_no", "12"}}));
    seats->placeholdButtonAction();
    ASSERT_TRUE(driver.pressAlertButton("确定"));
    EXPECT_EQ(hudTexts(*seats->view()), std::vector<std::string>{"占座成功"});
    EXPECT_EQ(navigation->topViewController(), seats) << "the detail waits for the HUD";
    advance(1.5);
    const auto detail = std::dynamic_pointer_cast<PlaceDetailedViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    const auto& reserve = *detail->reserveViewModel();
    EXPECT_EQ(reserve.id, "9");
    EXPECT_EQ(reserve.lat, "31.23");
    EXPECT_EQ(reserve.lng, "121.48");
    EXPECT_EQ(reserve.storeId, "5");
    EXPECT_FALSE(reserve.status.has_value());
    // Without times in the record the clock starts from zero.
    EXPECT_EQ(detail->secLabel()->text(), "00秒");
    // The first row opens the map at the position taken over from the store; without that step the
    // reply alone would give it none.
    ASSERT_TRUE(driver.selectRow(*detail->tableView(), {0, 0}));
    const auto map = std::dynamic_pointer_cast<SimpleMapViewController>(navigation->topViewController());
    ASSERT_TRUE(map);
    EXPECT_DOUBLE_EQ(map->currentLocationCoordinate().latitude, 31.23);
}

TEST_F(SeatReservationScreensTest, AReservationReplyWithoutAnIdOpensNothingAndARefusedAreaListShowsItsMessage)
{
    MySelfSingleton::sharedInstance().setCardno(std::string("C1"));
    MySelfSingleton::sharedInstance().setCash_balance(std::string("50"));
    auto seats = openSeats(areas());
    // An accepted reply, but without an id there is no reservation to show. The two seconds cover
    // the wait after which a detail would have opened.
    transport->replyOnce("ReserveSeat", FakeTransport::envelope({{"storename", "店"}}));
    seats->placeholdButtonAction();
    ASSERT_TRUE(driver.pressAlertButton("确定"));
    advance(2);
    EXPECT_EQ(navigation->topViewController(), seats);
    EXPECT_TRUE(hudTexts(*seats->view()).empty());

    // Replaces the standing area list, so the second seat screen gets a refusal as it opens.
    transport->reply("GetShopSeat", FakeTransport::envelope("", "8020", "门店不存在"));
    auto refused = std::make_shared<OccupySeatViewController>(store());
    push(refused);
    EXPECT_EQ(hudTexts(*refused->view()), std::vector<std::string>{"门店不存在"});
    // The message is still there after 1.4 seconds and gone after 1.6, which places its end around
    // 1.5.
    advance(1.4);
    EXPECT_FALSE(hudTexts(*refused->view()).empty());
    advance(0.2);
    EXPECT_TRUE(hudTexts(*refused->view()).empty());
}

TEST_F(SeatReservationScreensTest, TheStoreIsCalledOnlyOnANumberTheDiallerTakes)
{
    // Spaces and hyphens are dropped and a leading plus is kept, so "021-5555 12" is dialled as
    // 021555512. An empty number or one with another sign, such as the semicolon, opens nothing.
    for (const auto& [number, dialled] : {std::pair<std::string, std::string>{"021-5555 12", "tel://021555512"},
                                          {"+86 138", "tel://+86138"}, {"", ""}, {"1;x", ""}}) {
        SCOPED_TRACE(number);
        opened.clear();
        offerStoreCall(number);
        runUntilIdle();
        // The alert shows the number as it was written, not in the form that is dialled.
        EXPECT_EQ(alerts(), std::vector<std::string>{number + "|"});
        // Button 1 places the call. It is there for the unusable numbers too; pressing it then
        // just opens no link.
        ASSERT_TRUE(driver.pressAlertButton(1));
        EXPECT_EQ(opened, dialled.empty() ? std::vector<std::string>{} : std::vector<std::string>{dialled});
    }
}

// ---- The reservation detail ----

TEST_F(SeatReservationScreensTest, TheClockWritesHoursMinutesAndSecondsWithLeadingZeros)
{
    // Minutes appear from 60 seconds and hours from 3600, so 3599 is still 59 * 60 + 59. Each part
    // has at least two digits, and the hours may grow beyond them: 360000 / 3600 = 100. A negative
    // time is shown as zero.
    const std::pair<int, const char*> cases[] = {
        {5, "05秒"},          {59, "59秒"},           {60, "01分00秒"},         {599, "09分59秒"},
        {600, "10分00秒"},    {3599, "59分59秒"},     {3600, "01小时00分00秒"}, {35999, "09小时59分59秒"},
        {36000, "10小时00分00秒"}, {360000, "100小时00分00秒"}, {-3, "00秒"},
    };
    for (const auto& [secs, text] : cases)
        EXPECT_EQ(PlaceDetailedViewController::heldTimeText(secs), text) << secs;
}

TEST_F(SeatReservationScreensTest, TheClockCountsServerTimeSinceTheRecordWasMadeWhateverTheDeviceClockSays)
{
    struct Case {
        const char* what;
        const char* create;
        double receivedBeforeLoad;
        const char* shown;
    };
    // The time shown is the server's time minus the creation time, plus what has passed since the
    // record arrived. In the second case that is 5 minutes plus 600 seconds, hence 15 minutes. The
    // third gives minus 10 minutes and is held at zero. Counting by the device's clock would show
    // over two hours in the first case.
    const Case cases[] = {
        {"made five minutes before the server's time", "2024-05-20 07:55:00", 0, "05分00秒"},
        {"the record arrived ten minutes before the screen", "2024-05-20 07:55:00", 600, "15分00秒"},
        {"made after the server's time", "2024-05-20 08:10:00", 0, "00秒"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The device runs two hours ahead of the server.
        setNow(localTime("2024-05-20 10:00:00"));
        // The record is built before the wait, because its arrival is the moment from which the
        // extra time counts; swapping the two steps would lose the ten minutes.
        auto detail = detailOf({{"id", "1"}, {"status", "1"}, {"create_time", c.create}, {"server_current_time", "2024-05-20 08:00:00"}});
        advance(c.receivedBeforeLoad);
        push(detail);
        EXPECT_EQ(detail->secLabel()->text(), c.shown);
    }
    setNow(localTime("2024-05-20 10:00:00"));
    // With neither creation nor server time the clock counts from the moment the screen loads.
    auto unstamped = detailOf({{"id", "1"}});
    push(unstamped);
    EXPECT_EQ(unstamped->secLabel()->text(), "00秒");
    // 65 seconds are 1 minute and 5 seconds, which also shows the step from the short form to the
    // one with minutes.
    advance(65);
    EXPECT_EQ(unstamped->secLabel()->text(), "01分05秒");
}

TEST_F(SeatReservationScreensTest, ACompletedReservationShowsHowLongAndTheFeeWithoutAClock)
{
    auto detail = detailOf({{"id", "1"}, {"status", "2"}, {"view_time", "2小时5分"}, {"xiaofei", "12.5"}, {"region_name", "休闲区"}, {"seat_no", "12"}});
    push(detail);
    EXPECT_FALSE(detail->isTicking());
    EXPECT_EQ(detail->tableView()->tableFooterView(), detail->finishLabel());
    ASSERT_EQ(detail->tableView()->numberOfRows(1), 4);
    // The completed form writes region and seat as one plain text; the running one below splits
    // them into two runs.
    EXPECT_EQ(detail->tableView()->cellForRow({1, 1})->detailTextLabel()->text(), "休闲区 12");
    EXPECT_EQ(detail->tableView()->cellForRow({1, 2})->detailTextLabel()->text(), "2小时5分");
    EXPECT_EQ(detail->tableView()->cellForRow({1, 3})->detailTextLabel()->text(), "12.5元");
    // A new cell of the same style supplies the platform's own colour, so the loop can show that
    // no row of the completed form is coloured differently.
    const auto standard = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, "standard")->detailTextLabel()->textColor();
    for (long row = 0; row < 4; ++row)
        EXPECT_EQ(detail->tableView()->cellForRow({1, row})->detailTextLabel()->textColor(), standard) << row;

    auto running = detailOf({{"id", "2"}, {"status", "1"}, {"region_name", "休闲区"}, {"seat_no", "12"}});
    push(running);
    const auto seat = running->tableView()->cellForRow({1, 1})->detailTextLabel()->attributedText();
    ASSERT_TRUE(seat);
    // The region has no colour of its own and keeps the label's, while the seat number is
    // coloured. The space between them belongs to the second run.
    ASSERT_EQ(seat->runs.size(), 2u);
    EXPECT_EQ(seat->runs[0].text, "休闲区");
    EXPECT_FALSE(seat->runs[0].color.has_value());
    EXPECT_EQ(seat->runs[1].text, " 12");
    EXPECT_EQ(seat->runs[1].color, (ui::Color{0.925, 0.635, 0.145, 1}));
}

TEST_F(SeatReservationScreensTest, ACancelClosesTheScreenOnSuccessAndLetsTheClockRunOnWhenRefusedOrFailed)
{
    auto detail = detailOf({{"id", "7"}, {"status", "1"}});
    push(detail);
    // Goes through one whole attempt: queue the reply, press cancel, confirm in the alert. The
    // alert list must hold exactly one entry, so an alert left open by an earlier attempt would
    // fail here.
    const auto cancelOnce = [&](FakeTransport::Reply reply) {
        transport->replyOnce("ReserveCancel", std::move(reply));
        detail->cancelButtonAction();
        runUntilIdle();
        EXPECT_EQ(alerts(), std::vector<std::string>{"提示|取消占座"});
        ASSERT_TRUE(driver.pressAlertButton("确定"));
    };

    cancelOnce(FakeTransport::envelope("", "8030", "已上机，不能取消"));
    EXPECT_EQ(hudTexts(*detail->view()), std::vector<std::string>{"已上机，不能取消"});
    EXPECT_TRUE(detail->isTicking()) << "the seat is still held";
    advance(3);
    // The record has no times, so the clock began at 0; reading 3 after three seconds shows that
    // the refused attempt neither stopped nor reset it.
    EXPECT_EQ(detail->secLabel()->text(), "03秒");

    cancelOnce(FakeTransport::failure());
    // A failed request passes without a message, unlike a refusal; the earlier message has run out
    // during the three seconds.
    EXPECT_TRUE(hudTexts(*detail->view()).empty());
    EXPECT_TRUE(detail->isTicking());
    // Neither unsuccessful attempt may tell the list below that the reservation is gone.
    EXPECT_EQ(cancelled, 0);

    cancelOnce(FakeTransport::envelope(""));
    EXPECT_EQ(transport->receivedFor("ReserveCancel").back().body["reserveid"], "7");
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(detail->isTicking());
    EXPECT_EQ(hudTexts(*detail->view()), std::vector<std::string>{"取消成功"});
    // The screen stays for the length of the success message and then leaves the stack.
    advance(1.5);
    EXPECT_NE(navigation->topViewController(), detail);
}

TEST_F(SeatReservationScreensTest, TheOpenedClientPushRefreshesTheRecordsBeneathAndShowsTheCompletedForm)
{
    transport->reply("GetReserveList", FakeTransport::envelope(recordsPage(1)));
    auto records = std::make_shared<AccountedRecordViewController>();
    auto detail = detailOf({{"id", "1"}, {"status", "1"}});
    push(records);
    // Pushed on the existing stack and not through push(), which would start a new one; the
    // refresh depends on the records list lying beneath.
    navigation->pushViewController(detail, false);
    runUntilIdle();

    detail->getClientShowAlertView();
    runUntilIdle();
    EXPECT_EQ(refreshedBelow, 1);
    EXPECT_EQ(alerts(), std::vector<std::string>{"提示|您已开卡上机，占座完成"});

    // An accepted reply without the "reserve" key. Confirming the alert sends the request that
    // takes it, and the running form has to survive it.
    transport->replyOnce("GetReserveOrder", FakeTransport::envelope({{"other", 1}}));
    ASSERT_TRUE(driver.pressAlertButton("确定"));
    EXPECT_TRUE(detail->isTicking()) << "a reply without the record keeps the screen";

    transport->replyOnce("GetReserveOrder", FakeTransport::envelope({{"reserve", seatRecord("1", "2")}}));
    // Sends the request again without the alert. The record now comes with status "2", so the same
    // screen changes in place: the clock stops, its view is hidden and the footer is swapped.
    detail->getReserveOrderRequest();
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("GetReserveOrder").back().body["reserveid"], "1");
    EXPECT_FALSE(detail->isTicking());
    EXPECT_TRUE(detail->occupyStatusView()->isHidden());
    EXPECT_EQ(detail->tableView()->tableFooterView(), detail->finishLabel());
    EXPECT_EQ(detail->tableView()->numberOfRows(1), 4);

    // This detail lies over a plain root. Its callback is set just the same, but it is not called,
    // so the count stays at 1.
    auto alone = detailOf({{"id", "2"}});
    push(alone);
    alone->getClientShowAlertView();
    EXPECT_EQ(refreshedBelow, 1) << "no records list beneath";
}

TEST_F(SeatReservationScreensTest, LeavingTheStackStopsTheClockAndFreesTheScreen)
{
    // Watches the screen without keeping it alive.
    std::weak_ptr<PlaceDetailedViewController> weak;
    {
        auto detail = detailOf({{"id", "1"}, {"status", "1"}});
        weak = detail;
        push(detail);
        // Covering the screen is not leaving it: the clock must stop only when the screen is taken
        // off the stack.
        navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
        runUntilIdle();
        EXPECT_TRUE(detail->isTicking()) << "covered, it still counts";
        // Takes off the covering screen and the detail in one go.
        navigation->popToRootViewController(false);
        runUntilIdle();
        EXPECT_FALSE(detail->isTicking());
    }
    // The block has released the test's own reference, and the stack let go at the pop. Waiting
    // past several ticks shows that the clock does not hold the screen either.
    advance(3);
    EXPECT_TRUE(weak.expired());
}

// ---- The records ----

TEST_F(SeatReservationScreensTest, RecordPagesAreAskedAgainAfterAFailureAndMoveOnAfterAnEmptyPage)
{
    transport->replyOnce("GetReserveList", FakeTransport::envelope(recordsPage(20)));
    auto records = std::make_shared<AccountedRecordViewController>();
    push(records);
    // Loads one more page with the given reply and checks that the footer stops, whatever the
    // reply was.
    const auto more = [&](FakeTransport::Reply reply) {
        transport->replyOnce("GetReserveList", std::move(reply));
        records->tableView()->refreshFooter()->beginRefreshing();
        runUntilIdle();
        EXPECT_FALSE(records->tableView()->refreshFooter()->isRefreshing());
    };
    const auto pagesSent = [&] {
        std::vector<std::string> pages;
        for (const auto& sent : transport->receivedFor("GetReserveList"))
            pages.push_back(sent.body["pageno"].get<std::string>());
        return pages;
    };
    // A page of 5 is shorter than the page size of 20, yet the next load-more still sends: a short
    // page does not end the list.
    more(FakeTransport::envelope(recordsPage(5, 100)));
    EXPECT_EQ(records->dataSource().size(), 25u);
    // A failure leaves the page number as it was, so page 2 is asked again and its 2 rows make 25
    // + 2 = 27.
    more(FakeTransport::failure());
    more(FakeTransport::envelope(recordsPage(2, 200)));
    EXPECT_EQ(records->dataSource().size(), 27u);
    more(FakeTransport::envelope(recordsPage(0)));
    more(FakeTransport::envelope(recordsPage(1, 300)));
    // Page 2 appears twice because of the failure. Page 3 came back empty and was still counted,
    // so the next request is for page 4; the store search, in contrast, repeats an empty page.
    EXPECT_EQ(pagesSent(), (std::vector<std::string>{"0", "1", "2", "2", "3", "4"}));
    EXPECT_EQ(records->dataSource().back()->id, "300");
    EXPECT_EQ(transport->receivedFor("GetReserveList").back().body["pagesize"], "20");

    // The refresh is refused after 20 + 5 + 2 + 1 = 28 rows. The header has to stop, and no
    // message is shown.
    transport->replyOnce("GetReserveList", FakeTransport::envelope("", "8020", "服务繁忙"));
    records->getClientRefreshData();
    runUntilIdle();
    EXPECT_EQ(records->dataSource().size(), 28u) << "a refused refresh keeps the rows";
    EXPECT_FALSE(records->tableView()->refreshHeader()->isRefreshing());
    EXPECT_TRUE(hudTexts(*records->view()).empty());

    // Two requests with the same call name overlap here, so each reply is queued right before the
    // request it is meant for. The page is held for 2 seconds while the refresh answers at once
    // with 3 rows; taking the late page as well would give 23.
    transport->replyOnce("GetReserveList", FakeTransport::envelope(recordsPage(20, 500)).after(2));
    records->tableView()->refreshFooter()->beginRefreshing();
    transport->replyOnce("GetReserveList", FakeTransport::envelope(recordsPage(3, 700)));
    records->getClientRefreshData();
    advance(3);
    EXPECT_EQ(records->dataSource().size(), 3u) << "the late page of the replaced list is dropped";
    // The dropped page must still end its footer, or the list would seem to go on loading.
    EXPECT_FALSE(records->tableView()->refreshFooter()->isRefreshing());

    // A text where the list should be is read as no records, and the refresh then replaces the 3
    // rows with nothing.
    transport->replyOnce("GetReserveList", FakeTransport::envelope({{"reserve_list", "none"}}));
    records->getClientRefreshData();
    runUntilIdle();
    EXPECT_EQ(records->tableView()->numberOfSections(), 0) << "no list is an empty page: no section, no rows";
}

TEST_F(SeatReservationScreensTest, ARecordRowShowsAHeldSeatInTheThemeColourAndEveryOtherStateGrey)
{
    // The form of the date depends on today: the same day shows the time alone, the same year adds
    // month and day, and an earlier year is written in full. Fixing the clock keeps the cases
    // valid on any day.
    setNow(localTime("2024-05-20 10:00:00"));
    struct Case {
        const char* status;
        const char* begin;
        const char* state;
        const char* date;
    };
    // Only "1" is a held seat; "2", "0" and an empty status are all shown as completed. A time
    // that cannot be read leaves the date empty.
    const Case cases[] = {
        {"1", "2024-05-20 08:30:00", "占座中", "08:30"},
        {"2", "2024-03-01 19:05:00", "已完成", "03月01日 19:05"},
        {"", "2023-12-31 23:00:00", "已完成", "2023年12月31日 23:00"},
        {"0", "bad", "已完成", ""},
    };
    const auto theme = ui::Color::rgb(0, 185, 239);
    const auto grey = ui::Color::white(0.608);
    // One cell serves all cases, as a reused row would. The held seat comes first, so a theme
    // colour not reset by the next configuration would show.
    AccountedRecordTableViewCell cell;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        cell.configWithReserveViewModel(ReserveViewModel(KvrModelMapper::modelFromJson<Reserve>(
            {{"status", c.status}, {"begin_time", c.begin}, {"region_name", "休闲区"}, {"seat_no", "12"}})));
        EXPECT_EQ(cell.stateLabel()->text(), c.state);
        EXPECT_EQ(cell.dateLabel()->text(), c.date);
        const auto stateColour = std::string(c.status) == "1" ? theme : grey;
        EXPECT_EQ(cell.stateLabel()->textColor(), stateColour);
        EXPECT_EQ(cell.numLabel()->textColor(), stateColour);
        EXPECT_EQ(cell.barStateLabel()->textColor(), stateColour);
        EXPECT_EQ(cell.nameLabel()->textColor(), grey);
    }
}

TEST_F(SeatReservationScreensTest, ARecordRowKeepsItsLabelsInsideItsHeight)
{
    // The record fills each field a label draws from, because the loop below demands a text in
    // every one of them.
    transport->reply("GetReserveList", FakeTransport::envelope({{"reserve_list", {{{"id", "1"}, {"status", "1"}, {"storename", "南京东路店"},
                                                                                   {"storeaddress", "南京东路300号"}, {"region_name", "休闲区"},
                                                                                   {"seat_no", "12"}, {"begin_time", "2024-05-20 08:30:00"}}}}}));
    auto records = std::make_shared<AccountedRecordViewController>();
    push(records);
    // The cell is taken from the shown table, so its frames are those of a real layout at the
    // row's height.
    const auto cell = std::dynamic_pointer_cast<AccountedRecordTableViewCell>(records->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().height(), AccountedRecordTableViewCell::kRowHeight);
    for (const auto& label : {cell->dateLabel(), cell->nameLabel(), cell->addressLabel(), cell->stateLabel(), cell->barStateLabel(), cell->numLabel()}) {
        SCOPED_TRACE(label->text());
        const auto frame = label->frame();
        EXPECT_FALSE(label->text().empty());
        EXPECT_GE(frame.y(), 0);
        // Label frames and the content view's bounds share the same coordinates, so the lower edge
        // can be compared with the height directly.
        EXPECT_LE(frame.maxY(), cell->contentView()->bounds().height()) << "crosses into the next row";
    }
    // The lines stand in their order and gaps: date, name 3 below, the seat number 2 below with the
    // address centred on it, the state 2 below the address.
    const auto date = cell->dateLabel()->frame();
    const auto name = cell->nameLabel()->frame();
    const auto address = cell->addressLabel()->frame();
    const auto number = cell->numLabel()->frame();
    EXPECT_EQ(date.origin, (ui::Point{20, 8}));
    EXPECT_DOUBLE_EQ(name.y(), date.maxY() + 3);
    EXPECT_DOUBLE_EQ(number.y(), name.maxY() + 2);
    EXPECT_DOUBLE_EQ(address.midY(), number.midY());
    EXPECT_DOUBLE_EQ(cell->stateLabel()->frame().y(), address.maxY() + 2);
    // The state beside the name is centred on it, so it moves with the name and not with the lines
    // below.
    EXPECT_DOUBLE_EQ(cell->barStateLabel()->frame().midY(), name.midY());
    // The address ends exactly where the seat number begins, so a long address cannot run into the
    // number.
    EXPECT_DOUBLE_EQ(address.maxX(), number.x());
}

TEST_F(SeatReservationScreensTest, ARecordOpensItsDetailWhoseCancelRefreshesTheList)
{
    // A standing reply, because the list is asked for twice: when it opens and again after the
    // cancel.
    transport->reply("GetReserveList", FakeTransport::envelope(recordsPage(2)));
    auto records = std::make_shared<AccountedRecordViewController>();
    push(records);
    ASSERT_TRUE(driver.selectRow(*records->tableView(), {0, 1}));
    const auto detail = std::dynamic_pointer_cast<PlaceDetailedViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    // Ids start at 1, so the second row is record "2".
    EXPECT_EQ(detail->reserveViewModel()->id, "2");
    transport->replyOnce("ReserveCancel", FakeTransport::envelope(""));
    // Sends the cancel directly, without the button and its alert. The callback that runs here is
    // the one the list gave to the detail, not the counter of the fixture.
    detail->cancelOccupyRequest();
    runUntilIdle();
    // One request from opening the list and one from the refresh after the cancel.
    EXPECT_EQ(transport->receivedFor("GetReserveList").size(), 2u);
}

} // namespace
} // namespace kvr::test
