#include "KvrNestUtility.h"

#include "ui/BarButtonItem.h"
#include "ui/Button.h"

#include <cmath>

namespace kvr {
namespace {

constexpr double kItemWidth = 50;
constexpr double kTextItemHeight = 40;

std::shared_ptr<ui::BarButtonItem> textItem(const std::string& text, std::function<void()> action, double shift)
{
    const ui::Font font = ui::Font::systemFont(static_cast<float>(KvrNestUtility::getFontOfSizeNumber()));
    const double width = std::trunc(KvrNestUtility::widthForString(text, font) + 20);
    auto button = std::make_shared<ui::Button>(ui::Rect{0, 0, width, kTextItemHeight});
    button->setTitle(text, ui::ControlState::Normal);
    button->setTitle(text, ui::ControlState::Highlighted);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Highlighted);
    button->titleLabel()->setFont(font);
    button->setTitleEdgeInsets({0, shift, 0, -shift});
    button->removeActions(ui::ControlEvent::TouchUpInside);
    button->addAction(ui::ControlEvent::TouchUpInside, [action = std::move(action)](ui::Control&) {
        if (action)
            action();
    });
    return ui::BarButtonItem::withCustomView(button);
}

} // namespace

std::shared_ptr<ui::BarButtonItem> KvrNestUtility::getLeftUIBarBtnItemWithTarget(std::function<void()> action)
{
    const auto image = ui::Image::named("navBarBack.png");
    auto button = std::make_shared<ui::Button>(ui::Rect{0, 0, kItemWidth, image->size().height});
    button->setImage(image, ui::ControlState::Normal);
    button->setImage(image, ui::ControlState::Highlighted);
    button->setAccessibilityHint("UIBarButtonItem_Left");
    button->setAccessibilityLabel("返回");
    button->setImageEdgeInsets({0, -22, 0, 22});
    button->addAction(ui::ControlEvent::TouchUpInside, [action = std::move(action)](ui::Control&) {
        if (action)
            action();
    });
    return ui::BarButtonItem::withCustomView(button);
}

std::shared_ptr<ui::BarButtonItem> KvrNestUtility::getTextItemWithTarget(const std::string& text, std::function<void()> action)
{
    return textItem(text, std::move(action), 10);
}

std::shared_ptr<ui::BarButtonItem> KvrNestUtility::getLeftTextItemWithTarget(const std::string& text, std::function<void()> action)
{
    return textItem(text, std::move(action), -10);
}

} // namespace kvr
