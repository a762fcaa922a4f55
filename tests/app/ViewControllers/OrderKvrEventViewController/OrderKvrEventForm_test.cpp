// The event order form: the count entry, the option picker and the overlays on the window, the
// sign-up's sheet and pay type, the order's body and its replies.
#include "app/ViewControllers/OrderKvrEventViewController/OrderKvrEventFormTest.h"
#include "app/TablePlaces.h"

#include "KvrNestCacheManager.h"
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewController.h"
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"

namespace kvr::test {
namespace {

// Each case opens a new form and compares the same count in four places: the field, the view
// model, the count row and the order's body. The text and the number are checked apart because
// they can differ: "007" stays "007" in the field, the row and the body, while the view model
// holds 7.
TEST_F(OrderKvrEventFormTest, TheCountIsTypedWithinItsMaximumAndConfirmedAsTyped)
{
    struct Case {
        const char* maxCount;
        std::vector<std::string> keys;
        const char* field;
        unsigned long count;
        const char* shown;
    };
    // With a maximum of 5, a typed 7 is cut to "5". A maximum of 0 or below turns a 3 into "0",
    // which confirms as 1. Hiding the bar leaves "12" in the field but keeps the count at 1. After
    // 4 and 2, the key 7001 leaves "4".
    const Case cases[] = {
        {"5", {"7", "ok"}, "5", 5, "5"},
        {"0", {"3", "ok"}, "0", 1, "1"},
        {"-4", {"3", "ok"}, "0", 1, "1"},
        {"99", {"0", "0", "7", "ok"}, "007", 7, "007"},
        {"99", {"1", "2", "hide"}, "12", 1, "1"},
        {"99", {"4", "2", "7001", "ok"}, "4", 4, "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxCount << " / " << c.keys.size() << " keys");
        open(eventFormItem(c.maxCount));
        typeCount(c.keys);
        EXPECT_EQ(fieldText(), c.field);
        EXPECT_EQ(form->orderKvrEventViewModel().count(), c.count);
        EXPECT_EQ(rowValue(0, 0), c.shown);
        // The bar and the dim layer must be gone however the entry ended, so these two checks hold
        // for "hide" as well as for "ok".
        EXPECT_TRUE(form->overlays()->inviteTimesEditView()->isHidden());
        EXPECT_TRUE(form->overlays()->blackView()->isHidden());
        // The order is sent even for the hidden entry, to show that the body carries the row's
        // value and not the text left in the field.
        enrollAndPay(0);
        EXPECT_EQ(sent()["activity_ext"][0], (nlohmann::json{{"key", "post_hours"}, {"value", c.shown}}));
    }
}

// Text typed straight into the field bypasses the keypad's keys, so the field itself has to drop
// what is no digit and apply the maximum.
TEST_F(OrderKvrEventFormTest, ACountTypedWithoutTheKeypadKeepsToDigitsWithinTheMaximum)
{
    struct Case {
        const char* maxCount;
        std::string typed;
        const char* field;
        unsigned long count;
        const char* total;
    };
    // "12abc" gives 12, above the maximum of 5, hence "5" and a total of 5 × 20 = 100.00.
    // Twenty-three nines fit no 64-bit integer and must still end at 99, not at a wrapped number.
    // The four escaped bytes are one UTF-8 character that has to go as a whole. "x" leaves the
    // field empty, which confirms as 1.
    const Case cases[] = {
        {"5", "12abc", "5", 5, "100.00"},
        {"99", std::string(23, '9'), "99", 99, "1980.00"},
        {"99", "3\xF0\x9F\x98\x80", "3", 3, "60.00"},
        {"99", "x", "", 1, "20.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        open(eventFormItem(c.maxCount));
        tapRow(1, 0);
        ui::Driver().type(*form->overlays()->inviteTimesView()->textField(), c.typed);
        EXPECT_EQ(fieldText(), c.field);
        pressKey(NumberKeypadKeys::kConfirmTag);
        EXPECT_EQ(form->orderKvrEventViewModel().count(), c.count);
        EXPECT_EQ(form->orderKvrEventViewModel().totalFee().fixedText(2), c.total);
        enrollAndPay(0);
        EXPECT_EQ(sent()["activity_ext"][0]["value"], std::to_string(c.count));
    }
}

// The count starts at 1, yet the first opening shows it only as a placeholder. Once a count is
// confirmed, the bar opens with that count as its text.
TEST_F(OrderKvrEventFormTest, TheCountBarShowsTheLastConfirmedCountExceptTheFirstTime)
{
    open();
    tapRow(1, 0);
    EXPECT_FALSE(form->overlays()->inviteTimesEditView()->isHidden());
    EXPECT_EQ(fieldText(), "");
    EXPECT_EQ(form->overlays()->inviteTimesView()->textField()->placeholder(), "1");
    // The only digit in the list is 3, which is why the literal 3 can stand for every key but
    // "ok".
    for (const char* key : {"3", "ok"})
        pressKey(key == std::string("ok") ? NumberKeypadKeys::kConfirmTag : 3);
    EXPECT_EQ(form->orderCount(), "3");
    EXPECT_EQ(form->orderKvrEventViewModel().totalFee(), Money::fromText("60"));
    // The 5 is abandoned by hiding the bar. The empty key list that follows just opens the bar
    // again, so the field has to show the confirmed 3.
    typeCount({"5", "hide"});
    typeCount({});
    EXPECT_EQ(fieldText(), "3");
    EXPECT_EQ(form->orderCount(), "3");
}

// An option reaches the row only through the confirm button, which is disabled while there is
// nothing to choose.
TEST_F(OrderKvrEventFormTest, ThePickerStoresTheTurnedOptionAndCannotConfirmWithoutOptions)
{
    open();
    tapRow(2, 0);
    const auto& picker = form->overlays()->locationPickerView();
    ASSERT_FALSE(picker->isHidden());
    EXPECT_FALSE(form->overlays()->blackView()->isHidden());
    EXPECT_TRUE(picker->confirmButton()->isEnabled());
    // Turns the first wheel to its second option. The row changes on confirming, here the first
    // row of the second group.
    ui::Driver().turnWheel(*picker->pickerView(), 0, 1);
    ui::Driver().tap(*picker->confirmButton());
    runUntilIdle();
    EXPECT_EQ(rowValue(1, 0), "白银");
    EXPECT_TRUE(picker->isHidden());

    // An empty option list leaves cancelling as the way out tested here. The picker is read
    // through `form` again because `picker` was taken from the form opened before.
    open(eventFormItem("99", "[]"));
    tapRow(2, 0);
    EXPECT_FALSE(form->overlays()->locationPickerView()->confirmButton()->isEnabled());
    ui::Driver().tap(*form->overlays()->locationPickerView()->cancelButton());
    runUntilIdle();
    EXPECT_TRUE(form->overlays()->locationPickerView()->isHidden());
    EXPECT_TRUE(form->overlays()->blackView()->isHidden());
}

// Tapping the dim layer counts as leaving without confirming: the typed 4 is lost and the row
// keeps "1". The second half checks that the overlays, which hang on the window and not in the
// form's view, do not outlive the form.
TEST_F(OrderKvrEventFormTest, TheDimLayerClosesEverythingAndTheOverlaysLeaveWithTheForm)
{
    open();
    typeCount({"4"});
    ui::Driver().tap(*form->overlays()->blackView());
    runUntilIdle();
    EXPECT_TRUE(form->overlays()->inviteTimesEditView()->isHidden());
    EXPECT_TRUE(form->overlays()->blackView()->isHidden());
    EXPECT_FALSE(form->overlays()->inviteTimesView()->textField()->isFirstResponder());
    EXPECT_EQ(rowValue(0, 0), "1");

    // The dim layer lies over the form, under the count bar and the picker.
    const auto& layers = window->subviews();
    // Guards the unsigned subtraction below, which would wrap around with fewer than three
    // subviews.
    ASSERT_GE(layers.size(), 3u);
    EXPECT_EQ(layers[layers.size() - 3], form->overlays()->blackView());
    EXPECT_EQ(layers[layers.size() - 2], form->overlays()->inviteTimesEditView());
    EXPECT_EQ(layers.back(), form->overlays()->locationPickerView());

    // A weak pointer, because a strong one would itself keep the view alive and the expiry check
    // could not succeed.
    const std::weak_ptr<ui::View> dim = form->overlays()->blackView();
    ASSERT_EQ(dim.lock()->superview(), window.get());
    const auto before = window->subviews().size();
    // The stack, the fixture and the window each hold on to the form, so all three have to let go
    // before it can be destroyed. The run loop is then drained for work still pending.
    stack.reset();
    form.reset();
    window->setRootViewController(nullptr);
    runUntilIdle();
    EXPECT_TRUE(dim.expired());
    EXPECT_LT(window->subviews().size(), before);
}

TEST_F(OrderKvrEventFormTest, ThePlaceRowOpensTheMapAndPlainRowsDoNothing)
{
    auto item = eventFormItem();
    item->huodong_ext.push_back(eventFormField(
        "1", "2", "show", "address_model", R"({"poi_name":"星耀网咖","poi_address":"长宁路 1018 号","poi_lat":"31.22","poi_lng":"121.41"})"));
    open(item);
    // The plain rows are tapped first, while the form is on top, so that a screen pushed by
    // mistake shows up before the place row pushes the map.
    tapRow(2, 1);
    tapRow(2, 3);
    tapRow(0, 0);
    EXPECT_EQ(stack->topViewController(), form);
    tapRow(2, 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<SimpleMapViewController>(stack->topViewController()));
}

TEST_F(OrderKvrEventFormTest, ThePictureRowStartsBelowTheBarAfterItsHeader)
{
    open();
    // The 10 points are the gap above the first row, so the check fails if either the gap or the
    // space for the bar is missing.
    EXPECT_DOUBLE_EQ(firstRowTop(*window, *form->tableView()), navigationBarBottom() + 10);
}

TEST_F(OrderKvrEventFormTest, ThePayTypeFollowsTheSheetsRowsForTheBalanceState)
{
    struct Case {
        const char* balance;
        long row;
        const char* payType;
    };
    // The price is 20.00. A balance of exactly 20 is enough and puts pay type 3 first; at 19.99 it
    // moves to the last row and the order becomes 4, 5, 3. An empty balance counts as too little.
    const Case cases[] = {{"20", 0, "3"}, {"20", 1, "4"}, {"20", 2, "5"}, {"19.99", 0, "4"},
                          {"19.99", 1, "5"}, {"19.99", 2, "3"}, {"", 0, "4"}};
    // A refusal keeps each case on the form, so the sheet and the message can both be checked
    // after paying.
    transport->reply("CreateActiveToOrder", FakeTransport::json({{"code", "8001"}, {"msg", "名额已满"}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " row " << c.row);
        MySelfSingleton::sharedInstance().setKvr_balance(c.balance);
        open();
        enrollAndPay(c.row);
        EXPECT_EQ(form->customerConfirmResponseView()->totalPrice, "20.00");
        EXPECT_EQ(sent()["pay_type"], c.payType);
        EXPECT_EQ(hudTexts(*form->view()), std::vector<std::string>{"名额已满"});
        EXPECT_TRUE(form->customerConfirmResponseView()->superview()) << "the sheet stays";
    }
}

TEST_F(OrderKvrEventFormTest, TheOrderCarriesTheItemAndItsFieldsInRowOrder)
{
    auto item = eventFormItem();
    // "oops" is no option list, so this row has nothing selected. It is still sent, with its key
    // and no value.
    item->huodong_ext.push_back(eventFormField("1", "3", "select", "array_string", "oops"));
    open(item);
    enrollAndPay(0);
    // Comparing the whole body also catches a field too many, not just a wrong or missing one.
    EXPECT_EQ(sent(), (nlohmann::json{{"token", kUserToken},
                                      {"activity_id", "31"},
                                      {"activity_item_id", "7"},
                                      {"pay_type", "3"},
                                      {"activity_ext",
                                       {{{"key", "post_hours"}, {"value", "1"}},
                                        {{"key", "post_level"}, {"value", "黄金"}},
                                        {{"key", "post_level"}}}}}));

    auto bare = eventFormItem();
    // Section "2" belongs to neither group, so even a count field is dropped. Section 2 of the
    // table still has one row without any field, and the body carries an empty array, not a
    // missing key.
    bare->huodong_ext = {eventFormField("2", "0", "input", "count", "9")};
    open(bare);
    EXPECT_EQ(form->numberOfRows(*form->tableView(), 1), 0);
    EXPECT_EQ(form->numberOfRows(*form->tableView(), 2), 1);
    enrollAndPay(0);
    EXPECT_EQ(sent()["activity_ext"], nlohmann::json::array());
}

TEST_F(OrderKvrEventFormTest, ASuccessOpensTheDetailAtOnceForTheBalanceAndAfterThePaymentAppOtherwise)
{
    struct Case {
        const char* name;
        long row;
        nlohmann::json result;
        const char* detail;
    };
    const nlohmann::json payment{{"play_order_id", 5093}, {"pay_result", "partner=\"2088\"&sign=\"x\""}};
    // For the balance the result has to be the id itself: "5091" opens the detail, an object
    // holding the same id does not. On row 2 no detail opens yet, since the payment comes first.
    const Case cases[] = {
        {"balance", 0, "5091", "5091"},
        {"balance without an id", 0, {{"play_order_id", "5091"}}, nullptr},
        {"Alipay", 2, payment, nullptr},
        {"Alipay without an order id", 2, {{"pay_result", "x"}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport->reply("CreateActiveToOrder", FakeTransport::json({{"code", "8000"}, {"result", c.result}}));
        open();
        enrollAndPay(c.row);
        EXPECT_FALSE(form->customerConfirmResponseView()->superview()) << "the sheet is removed";
        const auto detail = std::dynamic_pointer_cast<KvrEventOrderDetailViewController>(stack->topViewController());
        // A missing detail screen and an expected nullptr both become "", so one comparison covers
        // the cases with and without a detail.
        EXPECT_EQ(detail ? detail->kvrEventId() : "", c.detail ? c.detail : "");
    }
    // Reads what the last case left behind, so the reply without `play_order_id` has to stay at
    // the end of the table.
    EXPECT_EQ(form->orderID, "") << "a reply without its order id keeps none";
}

TEST_F(OrderKvrEventFormTest, AGoneEventDeletesTheArchiveAndReturnsToTheRootAfterItsMessage)
{
    transport->reply("CreateActiveToOrder", FakeTransport::json({{"code", "8086"}, {"msg", "活动已结束"}}));
    // The second pass has no archive to delete and must end in the same way.
    for (const bool archived : {true, false}) {
        SCOPED_TRACE(archived);
        if (archived) {
            KvrEventMain event;
            event.activity_id = "31";
            ASSERT_TRUE(KvrNestCacheManager::defaultManager().archiveKvrEventMainCache(event));
        }
        open();
        auto root = std::make_shared<ui::ViewController>();
        // The form gets a separate root below it, so that returning to the root is visible as a
        // change of the top screen.
        stack->setViewControllers({root, form}, false);
        runUntilIdle();
        enrollAndPay(0);
        EXPECT_EQ(hudTexts(*form->view()), std::vector<std::string>{"活动已结束"});
        // The archive is already gone while the message is still showing; only the return to the
        // root waits for the message to end.
        EXPECT_EQ(KvrNestCacheManager::defaultManager().getKvrEventMainCache(), nullptr);
        advance(OrderKvrEventViewController::kReplyHudSeconds + 1);
        runUntilIdle();
        EXPECT_EQ(stack->topViewController(), root);
    }
}

TEST_F(OrderKvrEventFormTest, AFailedOrderOnlyTakesTheSpinnerAway)
{
    transport->reply("CreateActiveToOrder", FakeTransport::failure());
    open();
    enrollAndPay(0);
    EXPECT_TRUE(hudTexts(*form->view()).empty());
    EXPECT_TRUE(ui::ProgressHUD::allForView(*form->view()).empty());
    EXPECT_TRUE(form->customerConfirmResponseView()->superview());
    // The sheet is still attached after the failure. Enrolling again must not repeat the request,
    // so the count of received orders stays at 1.
    form->enrollButtonAction();
    runUntilIdle();
    EXPECT_EQ(transport->receivedFor("CreateActiveToOrder").size(), 1u) << "the shown sheet is brought back, not sent";
}

} // namespace
} // namespace kvr::test
