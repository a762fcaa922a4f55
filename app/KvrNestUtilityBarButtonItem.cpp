// Bar button items of the navigation bars.
#include "KvrNestUtility.h"

#include "Resources/LocalizedString.h"

#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/Image.h"

#include <cmath>

namespace kvr {
namespace {

constexpr double kImageButtonWidth = 50;
constexpr double kTextButtonHeight = 40;

// The action moves into the closure that the button keeps, so whatever it captures is held as long
// as the button keeps that closure. An action that owns the button, or the item around it, would
// therefore keep both alive.
std::shared_ptr<ui::Button> plainButton(ui::Rect frame, KvrNestUtility::BarAction action)
{
    auto button = std::make_shared<ui::Button>(frame, ui::Button::Type::Custom);
    // Clearing the event first leaves the action added next as the one a tap runs.
    button->removeActions(ui::ControlEvent::TouchUpInside);
    button->addAction(ui::ControlEvent::TouchUpInside, [action = std::move(action)](ui::Control&) {
        // Calling an empty std::function throws std::bad_function_call, so a button made without
        // an action has to ignore the tap here.
        if (action)
            action();
    });
    return button;
}

// The insets are given as top, left, bottom, right. Callers pass left and right as opposite
// numbers, which moves the image sideways without changing the size of its area.
std::shared_ptr<ui::Button> imageButton(const ui::ImagePtr& normal, const ui::ImagePtr& highlighted, ui::EdgeInsets insets,
                                        KvrNestUtility::BarAction action)
{
    // The normal image alone sets the height, so a taller highlighted image does not make the
    // button grow. Without a normal image the height is 0.
    const double height = normal ? normal->size().height : 0;
    auto button = plainButton({0, 0, kImageButtonWidth, height}, std::move(action));
    button->setImage(normal);
    button->setImage(highlighted, ui::ControlState::Highlighted);
    button->setImageEdgeInsets(insets);
    button->showsTouchWhenHighlighted = false;
    return button;
}

// The extra width leaves room around the title, and the paired insets then shift the title inside
// the button.
std::shared_ptr<ui::BarButtonItem> textItem(const std::string& text, double extraWidth, ui::EdgeInsets insets,
                                            KvrNestUtility::BarAction action)
{
    // The same font has to serve for measuring and for the title label below; a larger one on the
    // label would no longer fit the computed width.
    const ui::Font font = ui::Font::systemFont(static_cast<float>(KvrNestUtility::getFontOfSizeNumber()));
    // Truncating takes less than one point, and it comes out of the extra width: a text of 43.7
    // points with 20 extra gives 63.7, cut to 63, which still leaves 19.3 points around the text.
    const double width = std::trunc(KvrNestUtility::widthForString(text, font) + extraWidth);
    auto button = plainButton({0, 0, width, kTextButtonHeight}, std::move(action));
    button->setTitle(text);
    button->setTitle(text, ui::ControlState::Highlighted);
    button->setTitleColor(ui::Color::whiteColor());
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Highlighted);
    button->titleLabel()->setFont(font);
    button->setTitleEdgeInsets(insets);
    button->showsTouchWhenHighlighted = false;
    return ui::BarButtonItem::withCustomView(button);
}

} // namespace

// The insets move the image 15 points to the right of centre, and the one image serves both
// states, so pressing does not change the look.
std::shared_ptr<ui::BarButtonItem> KvrNestUtility::getRightUIBarBtnItemWithImage(const ui::ImagePtr& image, BarAction action)
{
    auto button = imageButton(image, image, {0, 15, 0, -15}, std::move(action));
    return ui::BarButtonItem::withCustomView(button);
}

std::shared_ptr<ui::BarButtonItem> KvrNestUtility::getNavBtn(const std::string& imageName, BarAction action)
{
    return getNavBtnWithImage(ui::Image::named(imageName), std::move(action));
}

// Differs from the right item above in the shift alone: 18 points to the right instead of 15.
std::shared_ptr<ui::BarButtonItem> KvrNestUtility::getNavBtnWithImage(const ui::ImagePtr& image, BarAction action)
{
    return ui::BarButtonItem::withCustomView(imageButton(image, image, {0, 18, 0, -18}, std::move(action)));
}

// Empty insets keep the image centred. The button takes its height from the normal image, so the
// highlighted one should have the same size.
std::shared_ptr<ui::BarButtonItem> KvrNestUtility::getNavBtnNormal(const ui::ImagePtr& normal, const ui::ImagePtr& hightlighit,
                                                                   BarAction action)
{
    return ui::BarButtonItem::withCustomView(imageButton(normal, hightlighit, {}, std::move(action)));
}

// Returns the bare button rather than an item, so that a caller can still adjust it before
// wrapping it, as the back item below does with its accessibility label.
std::shared_ptr<ui::Button> KvrNestUtility::getNavButtonWithNormalImage(const ui::ImagePtr& normal,
                                                                        const ui::ImagePtr& withHighLightImage, BarAction action)
{
    auto button = imageButton(normal, withHighLightImage, {0, -22, 0, 22}, std::move(action));
    button->setAccessibilityHint("UIBarButtonItem_Left");
    return button;
}

std::shared_ptr<ui::BarButtonItem> KvrNestUtility::getLeftUIBarBtnItemWithTarget(BarAction action)
{
    const auto arrow = ui::Image::named("navBarBack.png");
    auto button = getNavButtonWithNormalImage(arrow, arrow, std::move(action));
    button->setAccessibilityLabel(localizedString("Back"));
    return ui::BarButtonItem::withCustomView(button);
}

// Does not go through plainButton or imageButton, so its size stays 30 x 30 whatever the picture
// measures.
std::shared_ptr<ui::BarButtonItem> KvrNestUtility::getNaviBackBarButtonItem(BarAction action)
{
    auto button = std::make_shared<ui::Button>(ui::Rect{0, 0, 30, 30});
    button->setImage(ui::Image::named("navi_back.png"));
    // Only the left inset is set, so the image's area runs from -33 to 30 across the button
    // instead of moving as a whole.
    button->setImageEdgeInsets({0, -33, 0, 0});
    button->setAccessibilityLabel(localizedString("Back"));
    button->addAction(ui::ControlEvent::TouchUpInside, [action = std::move(action)](ui::Control&) {
        if (action)
            action();
    });
    return ui::BarButtonItem::withCustomView(button);
}

// The width is a fixed 50 points and is not measured from the title, so a longer translation of
// the title has to fit in that space.
std::shared_ptr<ui::BarButtonItem> KvrNestUtility::getConfirmBtnItemWithTarget(BarAction action)
{
    auto button = plainButton({0, 0, kImageButtonWidth, kTextButtonHeight}, std::move(action));
    const std::string title = localizedString("确认");
    button->setTitle(title);
    button->setTitle(title, ui::ControlState::Highlighted);
    button->setTitleColor(ui::Color::whiteColor());
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Highlighted);
    button->setTitleEdgeInsets({0, 10, 0, -10});
    button->showsTouchWhenHighlighted = false;
    return ui::BarButtonItem::withCustomView(button);
}

// The title sits 10 points right of centre, half of the 20 extra points, so it ends up against the
// right edge of its button.
std::shared_ptr<ui::BarButtonItem> KvrNestUtility::getTextItemWithTarget(const std::string& text, BarAction action)
{
    return textItem(text, 20, {0, 10, 0, -10}, std::move(action));
}

// Mirror of the item above: the same width, with the title moved 10 points to the left.
std::shared_ptr<ui::BarButtonItem> KvrNestUtility::getLeftTextItemWithTarget(const std::string& text, BarAction action)
{
    return textItem(text, 20, {0, -10, 0, 10}, std::move(action));
}

// With 12 extra points, about 6 lie on each side of the text, so the shift of 8 takes the title
// roughly 2 points past the button's left edge.
std::shared_ptr<ui::BarButtonItem> KvrNestUtility::getOrderVCLeftBarButtonItemWithTitle(const std::string& title, BarAction action)
{
    return textItem(title, 12, {0, -8, 0, 8}, std::move(action));
}

} // namespace kvr
