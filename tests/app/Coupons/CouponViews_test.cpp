// The coupon display model, the coupon cell's looks and arrangements, the eligibility rule and the
// coupon chooser.
#include "ViewControllers/ChooseCouponViewController/ChooseCouponViewController.h"
#include "Views/CouponTableViewCell/CouponTableViewCell.h"

#include "Models/KvrModelMapper.h"
#include "app/AppTest.h"
#include "foundation/DateFormatter.h"
#include "ui/Driver.h"
#include "ui/ImageFetcher.h"
#include "ui/NavigationController.h"
#include "ui/TextMeasurer.h"
#include "ui/WebImage.h"

#include <gtest/gtest.h>

namespace kvr::test {
namespace {

// Goes through the model mapper, so fields left out or oddly written in a test are treated as the
// mapper treats them in a JSON reply.
std::shared_ptr<Coupon> couponModel(nlohmann::json fields)
{
    return KvrModelMapper::modelFromJson<Coupon>(fields);
}

CouponViewModelPtr model(nlohmann::json fields)
{
    return std::make_shared<const CouponViewModel>(couponModel(std::move(fields)));
}

class CouponViewsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Text sizes no longer depend on the fonts of the machine, so line breaks and the frames
        // checked below stay the same everywhere.
        ui::TextMeasurer::setShared(std::make_shared<ui::FixedTextMeasurer>());
    }

    static std::shared_ptr<CouponTableViewCell> laidOutCell()
    {
        auto cell = std::make_shared<CouponTableViewCell>(ui::TableViewCellStyle::Default, "id");
        // The size is set before any coupon is given to the cell, because the arrangement of its
        // columns depends on the width.
        cell->setFrame({0, 0, 375, 112.5});
        cell->layoutIfNeeded();
        return cell;
    }
    // Goes from the outside in: an inner view can be arranged properly only after the view around
    // it has its size. Call it after configuring the cell, since the texts affect the frames.
    static void layOut(CouponTableViewCell& cell)
    {
        cell.layoutIfNeeded();
        cell.contentView()->layoutIfNeeded();
        cell.containerView->layoutIfNeeded();
    }
};

TEST_F(CouponViewsTest, TheModelsAmountAndGiftTextsFollowMoneyAndGiftMoney)
{
    struct Case {
        nlohmann::json fields;
        const char* amount;
        const char* gift;
        bool pink;
    };
    // Money and gift are added, so 100 and 20 show as 120元 and the gift text names the 20. With
    // money 0 and a gift of 50 the gift is the whole amount, and its text loses the number and
    // turns pink. A missing or empty gift leaves a gap in the text, and money that is no number
    // counts as 0 without turning pink.
    const Case cases[] = {
        {{{"money", "0"}, {"give_money", "50"}}, "50元", "赠送金", true},
        {{{"money", "100"}, {"give_money", "20"}}, "120元", "含20元赠送金", false},
        {{{"money", "9.9"}, {"give_money", ""}}, "9.9元", "含元赠送金", false},
        {{{"money", "10.50"}}, "10.5元", "含元赠送金", false},
        {{{"money", "20"}}, "20元", "含元赠送金", false},
        {{{"money", "abc"}, {"give_money", ""}}, "0元", "含元赠送金", false},
        {{{"money", "0.1"}, {"give_money", "0.2"}}, "0.3元", "含0.2元赠送金", false}, // exact, not 0.3000000119
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        const auto built = model(c.fields);
        EXPECT_EQ(built->internalMoneyAttributedString.string(), c.amount);
        EXPECT_EQ(built->internalCoupnMoneyText, c.gift);
        EXPECT_EQ(built->internalColor, c.pink ? *ui::Color::fromHexString("ff7093") : ui::Color::white(0.608));
        const auto& runs = built->internalMoneyAttributedString.runs;
        // Asserted before the runs are read by index. The amount is one run and the unit 元
        // another, so the unit can keep its size of 20 while the digits follow the label.
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[1].text, "元");
        EXPECT_EQ(runs[1].font, ui::Font::systemFont(20));
        EXPECT_FALSE(runs[0].font) << "the digits take the label's font";
    }
}

TEST_F(CouponViewsTest, TheEndMomentIsTheLastSecondOfTheEndDayInTheDevicesZone)
{
    // The end day itself still counts: 2024-02-29 ends at 23:59:59 local time, not at its midnight
    // start. A leap day also checks that the date is really parsed.
    const auto leap = model({{"end_time", "2024-02-29"}, {"coupon_id", "c1"}, {"limit_cat_id", "7"}});
    ASSERT_TRUE(leap->endTime);
    EXPECT_EQ(*leap->endTime, localTime("2024-02-29 23:59:59"));
    EXPECT_EQ(ns::DateFormatter("yyyy.MM.dd").stringFromDate(*leap->endTime), "2024.02.29");
    EXPECT_EQ(leap->couponId, "c1");
    EXPECT_EQ(leap->limit_cat_id, "7");
    // A date in another order gives no end time rather than a wrong one, the same as a missing
    // date, so users of the model must expect it to be empty.
    EXPECT_FALSE(model({{"end_time", "29/02/2024"}})->endTime);
    EXPECT_FALSE(model(nlohmann::json::object())->endTime);

    // Archived and read back: rebuilt from its coupon.
    const auto path = dataRoot() / "coupon.archive";
    ASSERT_TRUE(ns::KeyedArchiver::archiveRootObject(*leap, path));
    const auto restored = ns::KeyedArchiver::unarchiveObjectWithFile<CouponViewModel>(path);
    ASSERT_TRUE(restored);
    // The end time is derived from the coupon, so its equality shows that the derivation ran again
    // after reading.
    EXPECT_EQ(restored->endTime, leap->endTime);
    EXPECT_EQ(restored->couponId, "c1");
}

TEST_F(CouponViewsTest, EligibilityComparesWholeNumbersOfAmountAndMinimum)
{
    const auto fifty = model({{"id", "1"}, {"limit_money", "50"}});
    const auto twoHundred = model({{"id", "2"}, {"limit_money", "200"}});
    // The fraction is dropped, so this minimum counts as 49.
    const auto almostFifty = model({{"id", "3"}, {"limit_money", "49.5"}});
    // A minimum that is not a number counts as none, which puts the coupon among the usable ones.
    const auto noNumber = model({{"id", "4"}, {"limit_money", "n/a"}});
    const auto lists = CouponEligibility::split({fifty, twoHundred, almostFifty, noNumber}, Money::fromText("100"));
    // Compares pointers, so the lists must hold the same view models as were passed in, in their
    // original order.
    EXPECT_EQ(lists.usable, (std::vector<CouponViewModelPtr>{fifty, almostFifty, noNumber}));
    EXPECT_EQ(lists.unusable, (std::vector<CouponViewModelPtr>{twoHundred}));
    // An exact comparison would refuse 49 against 49.5, and rounding up to 50 would as well.
    // Cutting the minimum to 49 lets it pass.
    EXPECT_TRUE(CouponEligibility::isUsable(Money::fromText("49"), "49.5"));
    EXPECT_FALSE(CouponEligibility::isUsable(Money::fromText("30"), "50"));
}

TEST_F(CouponViewsTest, KindImagesByKindMerchantAndLook)
{
    struct Case {
        nlohmann::json fields;
        const char* chooserColoured;
        const char* listGrey;
    };
    // An unknown merchant gets no image instead of the general one. Type "01" is compared as text
    // here and matches no kind, although tapping such a coupon in the list works as for "1".
    const Case cases[] = {
        {{{"coupon_type", "1"}}, "coupon_category_enable", "coupon_category_disable"},
        {{{"coupon_type", "2"}, {"limit_merchant", ""}}, "coupon_all_enable", "coupon_all_disable"},
        {{{"coupon_type", "2"}, {"limit_merchant", "kvr"}}, "coupon_kvr_enable", "coupon_kvr_disable"},
        {{{"coupon_type", "2"}, {"limit_merchant", "vurn"}}, "coupon_vurn_enable", "coupon_vurn_disable"},
        {{{"coupon_type", "2"}, {"limit_merchant", "café"}}, "", ""},
        {{{"coupon_type", "3"}}, "coupon_drink_enable", "coupon_drink_disable"},
        {{{"coupon_type", "4"}}, "", "internalCoupon_disable"},
        {{{"coupon_type", "01"}}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        const auto built = model(c.fields);
        // The first flag asks for the chooser's look and the second for the grey one; the two
        // calls cover opposite settings of both.
        EXPECT_EQ(CouponTableViewCell::kindImageName(*built, true, false), c.chooserColoured);
        EXPECT_EQ(CouponTableViewCell::kindImageName(*built, false, true), c.listGrey);
    }
    // Type 4 has a third name when both flags are set, different from the grey name in the list
    // and from the empty one in the coloured chooser.
    EXPECT_EQ(CouponTableViewCell::kindImageName(*model({{"coupon_type", "4"}}), true, true), "internalCoupon");
}

TEST_F(CouponViewsTest, TheMiddleColumnIsArrangedByKindAndDescriptionLines)
{
    const std::string oneLine = "限王者荣耀使用";                 // 7 characters at 12 pt: one line
    const std::string twoLines = "限王者荣耀英雄联盟绝地求生等游戏分类使用"; // wraps at W - 184.5
    struct Case {
        const char* type;
        // A reference to one of the two strings above, which outlive the table.
        const std::string& description;
        double titleTop;
    };
    // The column starts at 21.5 and moves up as it has more to hold: 10.5 and 18.5 for type 3 with
    // two lines and one, 16.5 and 21.5 for type 1.
    const Case cases[] = {{"3", twoLines, 21.5 - 11}, {"3", oneLine, 21.5 - 3}, {"1", twoLines, 21.5 - 5}, {"1", oneLine, 21.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.description);
        // A new cell for each case, so the arrangement of the previous kind cannot affect the
        // frames measured here.
        auto cell = laidOutCell();
        cell->configWithCouponViewModelIsHistoryCoupon(
            model({{"coupon_type", c.type}, {"coupon_des", c.description}, {"limit_money", "0"}, {"cat_icon", "http://i/c.png"}}),
            false);
        layOut(*cell);
        EXPECT_DOUBLE_EQ(cell->categoryImageView->frame().y(), c.titleTop);
        EXPECT_DOUBLE_EQ(cell->categoryImageView->frame().width(), 15);
        const auto icon = cell->iconImageView->frame();
        EXPECT_DOUBLE_EQ(cell->numberLabel->frame().center().y, icon.center().y) << "no minimum: the amount is not raised";
        // Type 3 stacks the description 4 points below the category line. The other kind tested
        // keeps it centred on the icon, however many lines it has.
        if (std::string(c.type) != "3")
            EXPECT_DOUBLE_EQ(cell->detailLabel->frame().center().y, icon.center().y);
        else
            EXPECT_DOUBLE_EQ(cell->detailLabel->frame().y(), cell->categoryLabel->frame().maxY() + 4);
    }
}

TEST_F(CouponViewsTest, ColonsStampsAndAmountsPerLook)
{
    // The coupon already has the used status "2", so the hidden stamp in the chooser below comes
    // from the look and not from the coupon.
    const auto drink = model({{"coupon_type", "3"}, {"coupon_code", "K7"}, {"money", "1000"}, {"limit_money", "50"},
                              {"status", "2"}, {"end_time", "2024-02-29"}});
    auto cell = laidOutCell();
    cell->configWithCouponViewModel(drink, true);
    EXPECT_EQ(cell->convertCodeLabel->text(), "兑换码:K7");
    EXPECT_TRUE(cell->usedOrExpiredLabel->isHidden());
    EXPECT_EQ(cell->numberLabel->text(), "1000元");
    // This four-digit amount is set at 25, while the two-digit amount of the member coupon further
    // down gets 30.
    EXPECT_EQ(cell->numberLabel->font().pointSize, 25);
    EXPECT_EQ(cell->useLimitLabel->text(), "满50元使用");
    EXPECT_EQ(cell->expiredTimeLabel->text(), "有效期至2024.02.29");

    // The same coupon with the flag turned off: the colon changes from the narrow to the
    // full-width form and the amount turns pale grey.
    cell->configWithCouponViewModel(drink, false);
    EXPECT_EQ(cell->convertCodeLabel->text(), "兑换码：K7");
    EXPECT_EQ(cell->numberLabel->textColor(), ui::Color::white(0.898));

    cell->configWithCouponViewModelIsHistoryCoupon(drink, true);
    EXPECT_EQ(cell->usedOrExpiredLabel->text(), "已使用");
    EXPECT_FALSE(cell->deleteLineView->isHidden());
    // The cell still carries the code and strike line of the coupon before. A coupon without a
    // code has to clear both, or the old ones would show on it.
    cell->configWithCouponViewModelIsHistoryCoupon(model({{"coupon_type", "3"}, {"status", "3"}}), true);
    EXPECT_EQ(cell->usedOrExpiredLabel->text(), "已过期");
    EXPECT_TRUE(cell->deleteLineView->isHidden()) << "no code, no strike line";
    EXPECT_EQ(cell->convertCodeLabel->text(), "");

    // Face value 0 with a gift of 50 tells the two looks apart: the list adds the gift and shows
    // 50元, the chooser does not.
    const auto member = model({{"coupon_type", "4"}, {"money", "0"}, {"give_money", "50"}, {"limit_money", "0"}});
    cell->configWithCouponViewModelIsHistoryCoupon(member, false);
    EXPECT_EQ(cell->numberLabel->text(), "50元");
    EXPECT_EQ(cell->numberLabel->font().pointSize, 30);
    EXPECT_EQ(cell->useLimitLabel->text(), "赠送金");
    EXPECT_EQ(cell->useLimitLabel->textColor(), *ui::Color::fromHexString("ff7093"));
    cell->configWithCouponViewModel(member, true);
    EXPECT_EQ(cell->numberLabel->text(), "0元") << "the chooser shows the face value alone";
    // The coloured chooser has no kind image for type 4, so the image view must be empty, not left
    // with a picture from an earlier use.
    EXPECT_FALSE(cell->iconImageView->image());
}

TEST_F(CouponViewsTest, HistoryStrikesOutEveryExchangeCodeAndOnlyACode)
{
    struct Case {
        const char* type;
        const char* code;
        bool history;
        bool struck;
    };
    // A line needs both a history look and a code; the kind plays no part. "K7" outside the
    // history stays unstruck, and so does an empty code within it.
    const Case cases[] = {{"3", "K7", true, true},  {"1", "K7", true, true},   {"4", "K8", true, true},
                          {"3", "", true, false},   {"1", "", true, false},    {"1", "K7", false, false}};
    // One cell serves the whole table, so a strike line from the first three rows would show up in
    // the rows after them.
    auto cell = laidOutCell();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " '" << c.code << "' history " << c.history);
        cell->configWithCouponViewModelIsHistoryCoupon(model({{"coupon_type", c.type}, {"coupon_code", c.code}}), c.history);
        EXPECT_EQ(!cell->deleteLineView->isHidden(), c.struck);
    }
}

/// Answers picture loads only when told to.
class HeldFetcher : public ui::ImageFetcher {
public:
    // Stores the callback without calling it. The test then picks the moment and order of the
    // answers, with entries kept in the order they were asked for.
    void fetch(const std::string& url, Done done) override { waiting.emplace_back(url, std::move(done)); }
    std::vector<std::pair<std::string, Done>> waiting;
};

TEST_F(CouponViewsTest, AGreyIconArrivingAfterReuseIsNotShownOnTheNewCoupon)
{
    auto fetcher = std::make_shared<HeldFetcher>();
    // Has to be in place before the cell is configured, since that is when the pictures are
    // requested.
    ui::WebImage::shared().setFetcher(fetcher);
    auto cell = laidOutCell();
    cell->configWithCouponViewModelIsHistoryCoupon(model({{"coupon_type", "1"}, {"cat_icon", "http://i/a.png"}}), true);
    // The second coupon arrives while the first picture is still loading, as happens when a table
    // reuses a cell during scrolling.
    cell->configWithCouponViewModelIsHistoryCoupon(model({{"coupon_type", "1"}, {"cat_icon", "http://i/b.png"}}), true);
    ASSERT_EQ(fetcher->waiting.size(), 2u);
    const auto png = ui::Image::filled(ui::Color::rgb(255, 0, 0), {4, 4})->pngData();
    // Answers the first request, whose coupon is no longer on the cell, so the placeholder must
    // stay.
    fetcher->waiting[0].second(png, "");
    runUntilIdle();
    EXPECT_EQ(cell->categoryImageView->image(), ui::Image::named("touxiang_moren")) << "the first coupon's icon came too late";
    fetcher->waiting[1].second(png, "");
    runUntilIdle();
    // Checked first because a missing image would also differ from the placeholder and let the
    // next line pass.
    ASSERT_TRUE(cell->categoryImageView->image());
    EXPECT_NE(cell->categoryImageView->image(), ui::Image::named("touxiang_moren"));
}

TEST_F(CouponViewsTest, TheChooserHandsBackTheUsableCouponAndClosesOnlyOnItsOwnPaths)
{
    const auto usable = model({{"id", "u1"}, {"coupon_type", "3"}, {"money", "5"}});
    const auto unusable = model({{"id", "n1"}, {"money", "9"}, {"limit_money", "500"}});
    std::vector<std::string> chosen;
    int cancelled = 0;
    // Puts the chooser on top of a plain root screen, so closing it can be seen as a change of the
    // top screen. Both blocks write to variables of the test, which therefore add up over the
    // three choosers opened below.
    const auto open = [&](CouponEligibility lists, bool hasSelected) {
        auto root = std::make_shared<ui::ViewController>();
        auto stack = std::make_shared<ui::NavigationController>(root);
        auto chooser = std::make_shared<ChooseCouponViewController>(
            std::move(lists), std::array<std::string, 2>{"可用", "不可用"}, hasSelected);
        chooser->setSelectedCoupon([&](const std::shared_ptr<const Coupon>& c) { chosen.push_back(*c->id); });
        chooser->setCancelSelectedCoupon([&] { ++cancelled; });
        stack->pushViewController(chooser, false);
        return std::pair{stack, chooser};
    };

    // The lists are filled by hand, so the chooser is tested apart from the eligibility rule.
    auto [stack, chooser] = open({{usable}, {unusable}}, true);
    // Held to the end of the test so that the window is not released while its screens are being
    // used.
    const auto window = show(stack);
    auto& table = *chooser->tableView();
    EXPECT_EQ(table.numberOfSections(), 2);
    EXPECT_DOUBLE_EQ(*chooser->heightForRow(table, {0, 0}), 128);
    EXPECT_DOUBLE_EQ(*chooser->heightForRow(table, {1, 0}), 108);
    EXPECT_EQ(std::static_pointer_cast<ui::Label>(chooser->viewForHeader(table, 1))->text(), "  不可用");
    // The cancel button has a height because a coupon was already selected; without one it shrinks
    // to 0, as the second chooser shows.
    EXPECT_DOUBLE_EQ(chooser->cancelSelectedCouponButton()->frame().height(), 44);
    // Section 1 holds the unusable coupons. The tap must neither report a coupon nor close the
    // screen.
    table.tapRow({1, 0});
    runUntilIdle();
    EXPECT_EQ(stack->topViewController(), chooser) << "an unusable coupon does nothing";
    table.tapRow({0, 0});
    runUntilIdle();
    // One entry after two taps: the unusable coupon was not handed back.
    EXPECT_EQ(chosen, std::vector<std::string>{"u1"});
    EXPECT_NE(stack->topViewController(), chooser);

    auto [empty, emptyChooser] = open({}, false);
    const auto second = show(empty);
    auto& emptyTable = *emptyChooser->tableView();
    EXPECT_EQ(emptyTable.numberOfRows(0) + emptyTable.numberOfRows(1), 0);
    // The heading of an empty list takes practically no height and has no text, so no title stands
    // above missing rows.
    EXPECT_LT(*emptyChooser->heightForHeader(emptyTable, 0), 0.001);
    EXPECT_EQ(std::static_pointer_cast<ui::Label>(emptyChooser->viewForHeader(emptyTable, 0))->text(), "");
    EXPECT_DOUBLE_EQ(emptyChooser->cancelSelectedCouponButton()->frame().height(), 0);
    empty->popViewController(false); // back: no block
    EXPECT_EQ(cancelled, 0);

    auto [third, thirdChooser] = open({{usable}, {}}, true);
    const auto window3 = show(third);
    thirdChooser->cancelSelectedCouponButton()->tap();
    runUntilIdle();
    // The count is still 1 over all three choosers: neither choosing a coupon nor going back ran
    // the cancel block.
    EXPECT_EQ(cancelled, 1);
    EXPECT_NE(third->topViewController(), thirdChooser);
}

} // namespace
} // namespace kvr::test
