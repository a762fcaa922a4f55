/*
 * Checks the frames, insets, titles and tap handlers of the bar button items that KvrNestUtility
 * builds, and the colour layer that KvrNavigationBar lays under its content. Text item widths
 * follow from measured text, so a measurer with a constant width keeps the expected numbers
 * independent of fonts.
 */
#include "KvrNestUtility.h"
#include "Views/KvrNavigationBar/KvrNavigationBar.h"

#include "support/UiTest.h"

#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/TextMeasurer.h"

namespace kvr::test {
namespace {

/// Every text is 31.6 pt wide.
class FixedWidthMeasurer final : public ui::TextMeasurer {
public:
    ui::Size measure(const ui::TextLayoutRequest&) override { return {31.6, 18}; }
    double lineHeight(const ui::Font& font) override { return font.pointSize * 1.2; }
};

class BarButtonItemTest : public UiTest {
protected:
    // The items wrap a button as their custom view; the cast throws if one does not.
    static ui::Button& button(const std::shared_ptr<ui::BarButtonItem>& item) { return dynamic_cast<ui::Button&>(*item->customView()); }
    int taps = 0;
};

TEST_F(BarButtonItemTest, TextItemsAreTheTextWidthPlusTwentyCut)
{
    // Installed before the items are made, because their frames come from the measured text.
    ui::TextMeasurer::setShared(std::make_shared<FixedWidthMeasurer>());
    const auto right = KvrNestUtility::getTextItemWithTarget("发布", [this] { ++taps; });
    // 31.6 + 20 = 51.6, and the fraction is cut off, not rounded up to 52.
    EXPECT_EQ(button(right).frame(), (ui::Rect{0, 0, 51, 40}));
    EXPECT_EQ(button(right).titleEdgeInsets(), (ui::EdgeInsets{0, 10, 0, -10}));
    EXPECT_EQ(button(right).titleLabel()->font().pointSize, 16);  // the 4.7-inch screen's size
    EXPECT_EQ(button(KvrNestUtility::getLeftTextItemWithTarget("取消", nullptr)).titleEdgeInsets(), (ui::EdgeInsets{0, -10, 0, 10}));
    EXPECT_EQ(button(KvrNestUtility::getOrderVCLeftBarButtonItemWithTitle("订单", nullptr)).frame().width(), 43);
    button(right).tap();
    EXPECT_EQ(taps, 1);
}

TEST_F(BarButtonItemTest, TheBackItemShowsItsArrowLeftOfCentre)
{
    ui::Image::setNamedSize("navBarBack.png", {12, 22});
    const auto back = KvrNestUtility::getLeftUIBarBtnItemWithTarget([this] { ++taps; });
    auto& arrow = button(back);
    EXPECT_EQ(arrow.frame().size, (ui::Size{50, 22}));
    EXPECT_EQ(arrow.accessibilityHint(), "UIBarButtonItem_Left");
    arrow.layoutIfNeeded();
    // The button is 50 wide with its centre at 25, and the arrow sits 22 to the left, at 3. The
    // frame is only meaningful after the layout pass above.
    EXPECT_DOUBLE_EQ(arrow.imageView()->frame().midX(), 25 - 22);
    arrow.tap();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button(KvrNestUtility::getConfirmBtnItemWithTarget(nullptr)).currentTitle(), "确认");
    EXPECT_EQ(button(KvrNestUtility::getNavBtn("msg_add", nullptr)).imageEdgeInsets(), (ui::EdgeInsets{0, 18, 0, -18}));
}

TEST_F(BarButtonItemTest, CustomBarColourCoversTheStatusBarAndHidesTheOldOne)
{
    auto bar = std::make_shared<KvrNavigationBar>(ui::Rect{0, 20, 375, 44});
    bar->setCustomBarTintColor(ui::Color::rgb(0, 185, 239));
    const auto first = bar->subviews().front();
    // The bar starts 20 below the top of the screen, so the layer begins at -20 and is 20 + 44 =
    // 64 high.
    EXPECT_EQ(first->frame(), (ui::Rect{0, -20, 375, 64}));
    bar->setCustomBarTintColor(ui::Color::redColor());
    // A second colour puts a new layer at the front of the subview list and hides the earlier one.
    EXPECT_TRUE(first->isHidden());
    EXPECT_FALSE(bar->subviews().front()->isHidden());
    bar->setCustomBarImage(ui::Image::filled(ui::Color::redColor(), {2, 2}));
    ASSERT_TRUE(bar->shadowImage());
    EXPECT_TRUE(bar->backgroundImage());
}

} // namespace
} // namespace kvr::test
