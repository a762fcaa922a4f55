// The order notice's row model and row: times, snapshots, the four layouts with their stamps and
// tap actions, and the row height.
#include "Views/OrderViews/KvrMessagePlayOrderViewModel.h"
#include "Views/OrderViews/KvrPlayOrderCreateTableViewCell.h"

#include "KvrNestUtility.h"
#include "Models/KvrModelMapper.h"
#include "app/AppTest.h"

#include "ui/GestureRecognizer.h"
#include "ui/LayerAnimation.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Builds order notices from one set of default fields, wraps them in view models and drives a
// single kind of row through its four configuring methods. The notice owns the order model, and a
// view model reads it when constructed, so a test that changes the notice builds a new view model
// before configuring again. Expected stamps, tap actions and texts depend on the layout chosen,
// the notice type and a few order fields together. The clock is fixed for the whole fixture,
// because the begin time is worded relative to today.
std::shared_ptr<KvrMessage> orderNotice(const std::string& type, nlohmann::json order = nlohmann::json::object())
{
    auto notice = std::make_shared<KvrMessage>();
    notice->id = "1";
    notice->notify_type = type;
    notice->context = "订单通知";
    notice->create_time = "2017-07-14 09:05:00";
    notice->out_id = "6001";
    nlohmann::json fields{{"id", "6001"},        {"status", "1"},    {"begin_time", "2017-07-14 12:00:00"}, {"hours", "2"},
                          {"unit", "小时"},       {"total_fee", "60"}, {"play_poi_name", "星空网咖"},           {"distance", "1500"},
                          {"cat_name", "英雄联盟"}, {"avatar", "buyer.png"}, {"god_avatar", "god.png"}};
    // A table case that writes {} for its order passes a JSON null, not an empty object, and
    // update throws on null. The check lets such a case keep the defaults; otherwise the given
    // keys replace the defaults of the same name.
    if (order.is_object())
        fields.update(order);
    notice->play_order_model = KvrModelMapper::modelFromJson<PlayOrderModel>(fields);
    return notice;
}

// Holds the clock at 10:40 on 14 July 2017, the day of the default begin time, so that "today" and
// "tomorrow" in the expected texts don't depend on when the tests run.
class OrderNoticeRowTest : public AppTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so nothing it does to the clock can undo the time set next.
        AppTest::SetUp();
        setNow(localTime("2017-07-14 10:40:00"));
    }
};

TEST_F(OrderNoticeRowTest, TheBeginTimeReadsByCalendarDay)
{
    struct Case {
        std::string begin;
        std::string shown;
    };
    // Measured from 14 July, the 14th reads as today, the 15th as tomorrow and anything later as
    // month and day, without the year even for January 2018. The 15th at 08:00 is less than 24
    // hours away, yet it is tomorrow: the calendar day decides, not the distance. A time without
    // seconds can't be read, so like an empty one it leaves just the duration.
    for (const auto& c : std::vector<Case>{{"2017-07-14 23:30:00", "今天 23:30 2小时"},
                                           {"2017-07-15 08:00:00", "明天 08:00 2小时"},
                                           {"2017-07-16 08:00:00", "07-16 08:00 2小时"},
                                           {"2018-01-02 08:00:00", "01-02 08:00 2小时"},
                                           {"2017-07-15 08:00", "2小时"},
                                           {"", "2小时"}}) {
        const KvrMessagePlayOrderViewModel model(orderNotice("play_order_create", {{"begin_time", c.begin}}));
        EXPECT_EQ(model.timeDuration(), c.shown) << c.begin;
    }
    // The defaults give 09:05 from the notice's create_time, not from the order's begin time of
    // 12:00.
    const KvrMessagePlayOrderViewModel model(orderNotice("play_order_create"));
    EXPECT_EQ(model.showTimeText(), "09:05");
    EXPECT_EQ(model.storeName(), "星空网咖");
    EXPECT_EQ(model.playOrderAvatar(), "buyer.png");
    EXPECT_EQ(model.godAvatar(), "god.png");
}

TEST_F(OrderNoticeRowTest, TheModelIsASnapshotAndItsChangesTouchOnlyWhatTheySay)
{
    const auto notice = orderNotice("play_order_auto_remind", {{"is_show_complete", "1"}, {"is_rate", "0"}});
    KvrMessagePlayOrderViewModel model(notice);
    EXPECT_TRUE(model.showCompleteBtn());
    // This change goes into the shared order and not into the model: the model still says true,
    // the order now holds "0", and a model built afterwards from the same notice says false.
    model.changeShowComplete();
    EXPECT_TRUE(model.showCompleteBtn());
    EXPECT_EQ(notice->play_order_model->is_show_complete, "0");
    EXPECT_FALSE(KvrMessagePlayOrderViewModel(notice).showCompleteBtn());
    // The two rate changes work the other way round: the model's own values become "1" while the
    // order keeps is_rate at "0" and god_is_rate absent.
    model.changeRateStatus();
    model.changeGodRateStatus();
    EXPECT_EQ(model.is_rate(), "1");
    EXPECT_EQ(model.god_is_rate(), "1");
    EXPECT_EQ(notice->play_order_model->is_rate, "0");
    EXPECT_FALSE(notice->play_order_model->god_is_rate);
    // Only the exact text "1" turned the button on above; "11" is here to catch a prefix match and
    // "yes" a loose reading of true.
    for (const char* flag : {"0", "", "yes", "11"})
        EXPECT_FALSE(KvrMessagePlayOrderViewModel(orderNotice("play_order_auto_remind", {{"is_show_complete", flag}})).showCompleteBtn());
}

// One value for each configuring method of the row; configure maps between them.
enum class Layout { newOrder, god, buyer, ended };
// The block a tap is expected to run; none means that neither the ring nor the stamp may run one.
enum class Tap { none, take, complete, evaluate };

// One configuration and its outcome. An empty stamp means that no stamp name is set, and complete
// also stands for the ring and the price being hidden.
struct StampCase {
    Layout layout;
    std::string type;
    nlohmann::json order;
    std::string stamp;
    Tap tap;
    bool complete;
};

// Lets the table choose the method by value, so that one loop can switch the same cell between
// layouts in any order.
void configure(KvrPlayOrderCreateTableViewCell& cell, Layout layout, const std::shared_ptr<KvrMessagePlayOrderViewModel>& model)
{
    switch (layout) {
    case Layout::newOrder: cell.configWithViewModel(model); break;
    case Layout::god: cell.godOrderConfigWithViewModel(model); break;
    case Layout::buyer: cell.buyerOrderConfigWithViewModel(model); break;
    case Layout::ended: cell.orderAutoCancelConfigWithViewModel(model); break;
    }
}

/// Taps the ring and the stamp once each and tells which block ran.
std::vector<Tap> tapRingAndStamp(KvrPlayOrderCreateTableViewCell& cell)
{
    // The blocks write to this local list by reference, so they are good for this call only. Each
    // call sets all three again before it fires a recognizer, which replaces those of the call
    // before.
    std::vector<Tap> ran;
    cell.setTakeOrderBlock([&ran] { ran.push_back(Tap::take); });
    cell.setCompleteOrderBlock([&ran] { ran.push_back(Tap::complete); });
    cell.setEvaluateOrderBlock([&ran] { ran.push_back(Tap::evaluate); });
    // Recognizers are fired directly, without hit testing. The stamp's count only while it accepts
    // touches, but the ring's are fired even when the ring is hidden, so a completed order passes
    // only if the ring no longer leads to an action. The casts give both pointers the one type the
    // braced list needs.
    for (auto* view : {static_cast<ui::View*>(cell.mbCircularProgressBarView.get()), static_cast<ui::View*>(cell.statusImageView.get())})
        for (const auto& recognizer : view->gestureRecognizers())
            if (view->isUserInteractionEnabled() || view == cell.mbCircularProgressBarView.get())
                recognizer->recognize();
    return ran;
}

TEST_F(OrderNoticeRowTest, EachLayoutShowsItsStampAndOffersAtMostOneAction)
{
    // The same type can mean different things in two layouts: buyer_finished_order offers
    // evaluation to the god but shows nothing to the buyer. Order fields refine the type: status
    // "0" gives a different stamp with pre_status "12", and an evaluation disappears once that
    // side has rated, or with pre_status "13", or in the buyer's layout with is_shensu "1". Only
    // the first case is incomplete and keeps the ring.
    const std::vector<StampCase> cases{
        {Layout::newOrder, "play_order_create", {{"status", "1"}}, "", Tap::take, false},
        {Layout::newOrder, "play_order_create", {{"status", "2"}}, "kvrMessageDaifuwu", Tap::none, true},
        {Layout::newOrder, "play_order_create", {{"status", "5"}}, "kvrMessageTimeout", Tap::none, true},
        {Layout::newOrder, "play_order_create", {{"status", "0"}, {"pre_status", "12"}}, "kvrMessageYijujue", Tap::none, true},
        {Layout::newOrder, "play_order_create", {{"status", "0"}}, "kvrMessageYiquxiao", Tap::none, true},
        {Layout::god, "buyer_canceled_order", {}, "kvrMessageYiquxiao", Tap::none, true},
        {Layout::god, "customer_choosed_god", {}, "kvrMessageDaifuwu", Tap::none, true},
        {Layout::god, "buyer_finished_order", {}, "kvrMessagePingjia", Tap::evaluate, true},
        {Layout::god, "play_order_auto_finish_god", {{"god_is_rate", "1"}}, "", Tap::none, true},
        {Layout::god, "buyer_finished_order", {{"pre_status", "13"}}, "", Tap::none, true},
        {Layout::god, "play_order_god_pass", {}, "", Tap::none, true},
        {Layout::buyer, "play_order_god_pass", {}, "kvrMessageDaifuwu", Tap::none, true},
        {Layout::buyer, "customer_yue_success", {}, "kvrMessageDaifuwu", Tap::none, true},
        {Layout::buyer, "play_order_god_refuse", {}, "kvrMessageYiquxiao", Tap::none, true},
        {Layout::buyer, "buyer_canceled_order_to_buyer", {}, "kvrMessageYiquxiao", Tap::none, true},
        {Layout::buyer, "play_order_exprised", {}, "kvrMessageTimeout", Tap::none, true},
        {Layout::buyer, "play_order_create_to_user", {}, "kvrMessageDaiqueding", Tap::none, true},
        {Layout::buyer, "handling_complaints_success", {}, "kvrMessageYizuofei", Tap::none, true},
        {Layout::buyer, "handling_complaints_fail", {}, "kvrMessageYiwancheng", Tap::none, true},
        {Layout::buyer, "order_time_end", {}, "kvrMessagePingjia", Tap::evaluate, true},
        {Layout::buyer, "play_order_auto_finish_user", {{"is_rate", "1"}}, "", Tap::none, true},
        {Layout::buyer, "order_time_end", {{"is_shensu", "1"}}, "", Tap::none, true},
        {Layout::buyer, "order_time_end", {{"pre_status", "13"}}, "", Tap::none, true},
        {Layout::buyer, "play_order_auto_remind", {{"is_show_complete", "1"}}, "kvrMessageShowComplete", Tap::complete, true},
        {Layout::buyer, "play_order_auto_remind", {{"is_show_complete", "0"}}, "", Tap::none, true},
        {Layout::buyer, "buyer_finished_order", {}, "", Tap::none, true},
        {Layout::ended, "request_exprised", {}, "kvrMessageYiquxiao", Tap::none, true},
    };
    // One cell reused through the whole table: each configuration leaves only its own action.
    const auto made = std::make_shared<KvrPlayOrderCreateTableViewCell>();
    auto& cell = *made;
    // The height is taken from the default notice text, which every case shares, so one frame
    // serves the whole table.
    cell.setFrame({0, 0, 375, KvrPlayOrderCreateTableViewCell::rowHeight("订单通知")});
    for (const auto& c : cases) {
        // Names the case in a failure message, since many cases share a type and differ only in
        // the order's fields.
        const auto context = c.type + " " + c.order.dump();
        configure(cell, c.layout, std::make_shared<KvrMessagePlayOrderViewModel>(orderNotice(c.type, c.order)));
        EXPECT_EQ(cell.stampName(), c.stamp) << context;
        EXPECT_EQ(cell.isComplete(), c.complete) << context;
        EXPECT_EQ(cell.mbCircularProgressBarView->isHidden(), c.complete) << context;
        EXPECT_EQ(cell.priceLabel->isHidden(), c.complete) << context;
        const auto ran = tapRingAndStamp(cell);
        // The lists are compared whole, so a second action, or the same action from both the ring
        // and the stamp, fails as much as a missing one.
        EXPECT_EQ(ran, c.tap == Tap::none ? std::vector<Tap>{} : std::vector<Tap>{c.tap}) << context;
    }
}

TEST_F(OrderNoticeRowTest, TheTextsOfTheLayouts)
{
    const auto made = std::make_shared<KvrPlayOrderCreateTableViewCell>();
    auto& cell = *made;
    cell.setFrame({0, 0, 375, 170});
    // The new-order layout shows a single space as its detail although the notice has a text. The
    // distance is turned from metres into kilometres, 1500 giving 1.5km, and the fee of 60 gets
    // its unit added.
    cell.configWithViewModel(std::make_shared<KvrMessagePlayOrderViewModel>(orderNotice("play_order_create")));
    EXPECT_EQ(cell.playOrderTitleLabel->text(), "接单");
    EXPECT_EQ(cell.playOrderDetailLabel->text(), " ");
    EXPECT_EQ(cell.priceLabel->text(), "60元");
    EXPECT_EQ(cell.distanceLabel->text(), "|1.5km");
    EXPECT_EQ(cell.storeLabel->text(), "星空网咖");
    EXPECT_EQ(cell.createTimeLabel->text(), "今天 12:00 2小时");
    EXPECT_EQ(cell.timeLabel->text(), "09:05");

    // The defaults still carry a fee, a distance and a place, so the empty labels show that this
    // configuration clears what the previous one wrote into the same cell.
    cell.godOrderConfigWithViewModel(std::make_shared<KvrMessagePlayOrderViewModel>(orderNotice("buyer_finished_order", {{"is_online", "1"}})));
    EXPECT_EQ(cell.playOrderTitleLabel->text(), "接单:");
    EXPECT_EQ(cell.playOrderDetailLabel->text(), "订单通知");
    EXPECT_EQ(cell.priceLabel->text(), "");
    EXPECT_EQ(cell.distanceLabel->text(), "");
    EXPECT_EQ(cell.storeLabel->text(), "");

    // The buyer's layout shows the avatar, so the hidden avatar after the next configuration is a
    // real change and not the starting state.
    cell.buyerOrderConfigWithViewModel(std::make_shared<KvrMessagePlayOrderViewModel>(orderNotice("play_order_god_pass")));
    EXPECT_EQ(cell.playOrderTitleLabel->text(), "订单:");
    EXPECT_FALSE(cell.playOrderAvatarIamgeView->isHidden());
    cell.orderAutoCancelConfigWithViewModel(std::make_shared<KvrMessagePlayOrderViewModel>(orderNotice("request_exprised")));
    EXPECT_TRUE(cell.playOrderAvatarIamgeView->isHidden());
    cell.configWithViewModel(nullptr);
    EXPECT_EQ(cell.playOrderTitleLabel->text(), "订单:"); // no model leaves the row as it was
}

TEST_F(OrderNoticeRowTest, TheRowHeightCountsTheWholeTextAndOneLineForNone)
{
    // The text's width is the screen's less 88, not the cell's: rowHeight is static and has no
    // frame to measure.
    const double width = ui::Screen::main().bounds().width() - 88;
    const auto height = [width](const std::string& text) {
        return KvrNestUtility::sizeForString(text, width, ui::Font::systemFont(13)).height;
    };
    // No text is measured as if it were a short one-line sample, so an empty notice doesn't shrink
    // the row. The 142.5 is everything in the row apart from the text.
    EXPECT_DOUBLE_EQ(KvrPlayOrderCreateTableViewCell::rowHeight(""), height("哈哈") + 142.5);
    const std::string longText(300, 'x');
    EXPECT_DOUBLE_EQ(KvrPlayOrderCreateTableViewCell::rowHeight(longText), height(longText) + 142.5);
    // Proves that the sample runs over three lines; without this, the two-line limit checked below
    // could pass with a text that never reaches it.
    EXPECT_GT(height(longText), 3 * height("哈哈"));

    // The label shows two lines at most, and an empty text still puts the rule one line down.
    const auto made = std::make_shared<KvrPlayOrderCreateTableViewCell>();
    auto& cell = *made;
    auto notice = orderNotice("play_order_god_pass");
    notice->context = longText;
    // The row keeps the height of the whole text, so the label has room to grow and only its own
    // line limit can hold it back.
    cell.setFrame({0, 0, 375, KvrPlayOrderCreateTableViewCell::rowHeight(longText)});
    cell.buyerOrderConfigWithViewModel(std::make_shared<KvrMessagePlayOrderViewModel>(notice));
    cell.layoutIfNeeded();
    // The extra point allows for rounding in the layout.
    EXPECT_LE(cell.playOrderDetailLabel->frame().height(), 2 * height("哈哈") + 1);
    notice->context = "";
    // A new view model is built because the old one was made while the notice still had its long
    // text.
    cell.buyerOrderConfigWithViewModel(std::make_shared<KvrMessagePlayOrderViewModel>(notice));
    cell.layoutIfNeeded();
    // The rule sits 12 below one line's height. The cell still has its tall frame here, so this
    // position comes from the text and not from the row height.
    EXPECT_DOUBLE_EQ(cell.horizantalLine->frame().y(), height("哈哈") + 12);
}

TEST_F(OrderNoticeRowTest, TheRingIsSetUpAndAnimatesItsValue)
{
    const auto made = std::make_shared<KvrPlayOrderCreateTableViewCell>();
    // The first checks read the ring of a row that was never configured, so these values come from
    // its construction.
    auto& ring = *made->mbCircularProgressBarView;
    EXPECT_DOUBLE_EQ(ring.maxValue, 60);
    EXPECT_DOUBLE_EQ(ring.value(), 0);
    EXPECT_EQ(ring.trackLineWidth, 1);
    EXPECT_EQ(ring.progressLineWidth, 1.5);
    EXPECT_EQ(ring.trackTintColor, ui::Color::rgb(0xff, 0x53, 0x53));
    // The value jumps to 30 at once and only the drawing catches up: value() can't be used to tell
    // how far the animation has come.
    ring.setValue(30, 0.5);
    EXPECT_DOUBLE_EQ(ring.value(), 30);
    ASSERT_TRUE(ring.animationForKey("value"));
    // Moves past the animation's 0.5 seconds, after which it must have removed itself.
    advance(0.6);
    EXPECT_FALSE(ring.animationForKey("value"));
}

} // namespace
} // namespace kvr::test
