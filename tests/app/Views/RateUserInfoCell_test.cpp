// The order header: the money of both sides, collapsed fee rows and place, the compact layout of
// the rating screens, the grey category icon and the taps.
#include "Views/RateUserInfoCell/RateUserInfoCell.h"

#include "Models/KvrModelMapper.h"
#include "app/AppTest.h"
#include "support/PendingImageFetcher.h"

#include "ui/Driver.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Puts one cell in a key window and replaces the shared image fetcher, so a test decides when an
// image arrives by calling deliver(). The tests configure the cell from JSON-built orders, call
// layOut() and then compare positions through frameOf() and visibility through shows().
class RateUserInfoCellTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ui::WebImage::shared().setFetcher(fetcher);
        cell->setFrame({0, 0, 375, 434});
        window->addSubview(cell);
        window->makeKeyAndVisible();  // on screen, where a finger reaches it
    }

    // Marks the cell dirty first, because layoutIfNeeded() does nothing when no layout is pending;
    // the content view then gets its own pass so that nested frames are settled before they are
    // read.
    void layOut() const
    {
        cell->setNeedsLayout();
        cell->layoutIfNeeded();
        cell->contentView()->layoutIfNeeded();
    }

    static std::shared_ptr<PlayOrder> order(const nlohmann::json& fields) { return KvrModelMapper::modelFromJson<PlayOrder>(fields); }

    // Converts to the content view's coordinates, so views nested in different containers can be
    // compared directly.
    ui::Rect frameOf(const ui::View& view) const { return view.convertRect(view.bounds(), cell->contentView().get()); }

    /// Whether `view` shows: none of it or its containers hidden, and some height.
    bool shows(const ui::View& view) const
    {
        // Climbs from the view up to the cell, which is itself not checked. The height test after
        // the loop is what catches collapsed rows, since those need not be hidden.
        for (const ui::View* part = &view; part && part != cell.get(); part = part->superview())
            if (part->isHidden())
                return false;
        return frameOf(view).height() > 0;
    }

    std::shared_ptr<PendingFetcher> fetcher = std::make_shared<PendingFetcher>();
    std::shared_ptr<RateUserInfoCell> cell = std::make_shared<RateUserInfoCell>();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
};

TEST_F(RateUserInfoCellTest, TheBuyerSeesWhatHePaidTheOrderAmountAndTheCoupon)
{
    struct Case {
        std::string total, paid, place;
        std::string amount, totalText, coupon;
        bool feeRows;
    };
    // All cases run through the same cell, so the order matters: fee rows that collapsed for the
    // third case must come back for the fourth, and the place that is blank in the third and
    // fourth must come back for the fifth. The coupon is the total less what was paid, 30 - 25.5 =
    // 4.5, except that a payment of 0.01 shows the whole 30. Text that is no number counts as 0,
    // and a difference of 0 collapses the fee rows.
    for (const auto& c : std::vector<Case>{
             {"30.00", "25.50", "星海网咖", "25.5元", "30元", "-4.5元", true},
             {"30", "0.01", "星海网咖", "0.01元", "30元", "-30元", true},
             {"30", "30.00", "", "30元", "30元", "-0元", false},
             {"30", "29.99", "  ", "29.99元", "30元", "-0.01元", true},
             {"", "abc", "星海网咖", "0元", "0元", "-0元", false},
         }) {
        const auto what = c.total + "/" + c.paid;
        PlayOrderViewModel model(order({{"total_fee", c.total}, {"pay_fee", c.paid}, {"play_poi_name", c.place},
                                        {"nickname", "小鹿"}, {"play_category_name", "王者荣耀"},
                                        {"begin_time", "2017-07-14 20:00:00"}, {"hours", "2"}, {"unit", "小时"}}),
                                 false, true);
        cell->configPlayOrderViewModel(model, false, false);
        layOut();
        // Stops the test here if there is no attributed text, because the next lines dereference
        // it.
        ASSERT_TRUE(cell->priceLabel->attributedText()) << what;
        const auto& runs = cell->priceLabel->attributedText()->runs;
        EXPECT_EQ(cell->priceLabel->attributedText()->string(), c.amount) << what;
        EXPECT_EQ(runs.back().font, ui::Font::systemFont(22)) << what;
        EXPECT_EQ(cell->totalFeeLabel->text(), c.totalText) << what;
        EXPECT_EQ(cell->couponFeeLabel->text(), c.coupon) << what;
        EXPECT_EQ(cell->couponFeeTipLabel->text(), "优惠券：");
        EXPECT_EQ(cell->orderInfoTipLab->text(), "支付详情");
        EXPECT_EQ(shows(*cell->couponFeeLabel), c.feeRows) << what;
        EXPECT_EQ(shows(*cell->totalFeeTipLabel), c.feeRows) << what;
        // True for an empty place as well as one of spaces, since neither has a character other
        // than a space to find.
        const bool blank = c.place.find_first_not_of(' ') == std::string::npos;
        const auto place = frameOf(*cell->addressLabel);
        // The place hangs below the coupon row, or directly below the price when the fee rows are
        // collapsed.
        const auto above = c.feeRows ? frameOf(*cell->couponFeeView).maxY() : frameOf(*cell->priceLabel).maxY();
        EXPECT_DOUBLE_EQ(place.minY(), above + (blank ? 0 : 5)) << what;
        EXPECT_DOUBLE_EQ(place.height(), blank ? 0 : 20) << what;
        // A blank place gives up its height and its 5-point gap, so the category starts 10 points
        // below the row above it; with a place it starts 5 + 20 + 10 = 35 below.
        EXPECT_DOUBLE_EQ(frameOf(*cell->categoryContainView).minY(), place.maxY() + 10) << what;
        EXPECT_DOUBLE_EQ(frameOf(*cell->categoryContainView).width(), model.categoryContainWidth) << what;
        EXPECT_DOUBLE_EQ(frameOf(*cell->rateTipView).minY(), frameOf(*cell->categoryContainView).maxY() + 15) << what;
    }
    EXPECT_EQ(cell->categoryLabel->text(), "王者荣耀");
    // The year and the seconds are dropped, and the hours and their unit are joined on.
    EXPECT_EQ(cell->timeLabel->text(), "07月14日 20:00 2小时");
}

TEST_F(RateUserInfoCellTest, TheGodSeesHisIncomeAndThePlatformFee)
{
    struct Case {
        std::string total, fee, godIsRate;
        std::string amount, coupon, title;
    };
    // The income is the total less the platform's fee, 100 - 20 = 80. Empty fields count as 0 and
    // as not yet rated, so the third case gets the same title as the second.
    for (const auto& c : std::vector<Case>{{"100.00", "20.00", "1", "80元", "-20元", "收入详情"},
                                           {"100", "0", "0", "100元", "-0元", "订单详情"},
                                           {"", "", "", "0元", "-0元", "订单详情"}}) {
        GodPlayOrderViewModel model(order({{"total_fee", c.total}, {"rate_money", c.fee}, {"god_is_rate", c.godIsRate},
                                           {"buyer_model", {{"nickname", "小柯"}}}, {"play_poi_name", "星海网咖"}}),
                                    true);
        cell->configGodPlayOrderViewModel(model, model.godIsRate(), false);
        layOut();
        EXPECT_EQ(cell->priceLabel->attributedText()->string(), c.amount);
        EXPECT_EQ(cell->priceLabel->attributedText()->runs.back().font, ui::Font::systemFont(20));
        EXPECT_EQ(cell->couponFeeLabel->text(), c.coupon);
        EXPECT_EQ(cell->couponFeeTipLabel->text(), "平台交易费：");
        EXPECT_EQ(cell->orderInfoTipLab->text(), c.title);
        EXPECT_EQ(cell->nameLabel->text(), "小柯");
        // The second and third cases have a fee of 0, which would collapse these rows in the
        // buyer's layout.
        EXPECT_TRUE(shows(*cell->couponFeeLabel)) << "the god's fee rows always show";
        // A hidden title line keeps its room.
        EXPECT_EQ(cell->rateTipView->isHidden(), c.godIsRate == "1");
        // Read from the frame because shows() would report a hidden line as absent, while the
        // height must stay at 21 even when the line is hidden.
        EXPECT_DOUBLE_EQ(frameOf(*cell->rateTipView).height(), 21);
    }
}

TEST_F(RateUserInfoCellTest, TheCompactLayoutKeepsTheAvatarTheNameTheButtonAndTheTitleLine)
{
    PlayOrderViewModel model(order({{"total_fee", "30"}, {"pay_fee", "25"}, {"play_poi_name", "星海网咖"}, {"nickname", "小鹿"},
                                    {"cat_icon", "http://127.0.0.1:1/cat.png"}, {"play_category_name", "王者荣耀"}}),
                             false, true);
    // The last argument selects the compact layout; the tests of the full layout pass false.
    cell->configPlayOrderViewModel(model, false, true);
    layOut();
    EXPECT_EQ(cell->nameLabel->text(), "小鹿");
    const std::vector<std::shared_ptr<ui::View>> visible{cell->avatarImageView, cell->nameLabel, cell->sendMessageButton, cell->rateTipView};
    for (const auto& part : visible)
        EXPECT_TRUE(shows(*part));
    const std::vector<std::shared_ptr<ui::View>> gone{cell->orderInfoTipView, cell->priceLabel, cell->totalFeeLabel, cell->couponFeeLabel,
                                                      cell->addressLabel, cell->categoryContainView, cell->timeLabel};
    for (const auto& part : gone)
        EXPECT_FALSE(shows(*part));
    // With the category gone, the title line moves up to 15 points below the message button
    // instead of 15 below the category.
    EXPECT_DOUBLE_EQ(frameOf(*cell->rateTipView).minY(), frameOf(*cell->sendMessageButton).maxY() + 15);
    EXPECT_LE(frameOf(*cell->rateTipView).maxY(), 216);
    // The model does carry a fee and a category, so the empty texts show that the compact layout
    // skips filling these labels and does not merely hide them.
    EXPECT_EQ(cell->totalFeeLabel->text(), "");
    EXPECT_EQ(cell->categoryLabel->text(), "");
    EXPECT_FALSE(cell->priceLabel->attributedText());
    // Looks only for the category icon's address, as the avatar may still be fetched.
    for (const auto& url : fetcher->urls())
        EXPECT_EQ(url.find("cat.png"), std::string::npos) << "no category icon is fetched";
}

TEST_F(RateUserInfoCellTest, TheCategoryIconTurnsGreyOnlyForTheIconAskedForLast)
{
    const auto configured = [this](const char* icon) {
        PlayOrderViewModel model(order({{"cat_icon", icon}}), false, true);
        cell->configPlayOrderViewModel(model, true, false);
    };
    configured("http://127.0.0.1:1/a.png");
    configured("http://127.0.0.1:1/b.png");
    // The first icon arrives after the second was asked for, so it must be ignored and the
    // placeholder must stay.
    fetcher->deliver("http://127.0.0.1:1/a.png", {13, 13});
    runUntilIdle();
    EXPECT_EQ(cell->categoryIcon->image(), ui::Image::named("touxiang_moren")) << "an icon asked for earlier";
    fetcher->deliver("http://127.0.0.1:1/b.png", {13, 13});
    runUntilIdle();
    ASSERT_TRUE(cell->categoryIcon->image());
    // Checks only that the placeholder was replaced; the colour of the new image is not examined.
    EXPECT_NE(cell->categoryIcon->image(), ui::Image::named("touxiang_moren"));

    // The cell may go before its icon arrives.
    configured("http://127.0.0.1:1/c.png");
    // The window holds the cell too, so it has to be taken out before the reset can let it go. The
    // late delivery then has no expectation: the test passes if it does not touch a cell that is
    // gone.
    cell->removeFromSuperview();
    cell.reset();
    fetcher->deliver("http://127.0.0.1:1/c.png", {13, 13});
    runUntilIdle();
}

TEST_F(RateUserInfoCellTest, TapsRunTheirBlocksOnlyWhenSet)
{
    // No blocks are set yet, so these three calls must simply do nothing.
    cell->avatarTapAction();
    cell->jumpAddressDetailTapAction();
    cell->sendMessageButtonAction();
    std::vector<std::string> taps;
    cell->setAvatarTapActionBlock([&] { taps.push_back("avatar"); });
    cell->setJumpAddressDetailTapActionBlock([&] { taps.push_back("place"); });
    cell->setSendMessageButtonActionBlock([&] { taps.push_back("message"); });
    // The order needs a place, because a blank one collapses the address label and leaves nothing
    // to tap.
    PlayOrderViewModel model(order({{"play_poi_name", "星海网咖"}}), false, true);
    cell->configPlayOrderViewModel(model, false, false);
    layOut();
    // These taps go through the views on screen and not straight to the handlers, so they also
    // cover the wiring of each view, and they need the layout done just before.
    ui::Driver driver;
    driver.tap(*cell->avatarImageView);
    driver.tap(*cell->addressLabel);
    driver.tap(*cell->sendMessageButton);
    EXPECT_EQ(taps, (std::vector<std::string>{"avatar", "place", "message"}));
    EXPECT_EQ(cell->addressLabel->text(), "星海网咖 >");
    EXPECT_EQ(cell->sendMessageButton->currentTitle(), "发送消息");
}

} // namespace
} // namespace kvr::test
