/*
 * Builds the themed sign-up button and places it along the bottom edge of a screen, with the
 * content filling the space above it.
 */
#include "ViewControllers/OrderKvrEventViewController/KvrEventEnrollButton.h"

#include "KvrNestUtility.h"
#include "Navigation/KvrNavigationController.h"

#include "ui/ViewController.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kKvrEventEnrollButtonHeight = 44;

} // namespace

ui::ButtonPtr kvrEventEnrollButton(std::function<void()> action)
{
    auto button = std::make_shared<ui::Button>();
    button->setBackgroundColor(themeColor());
    button->setTitle("报名");
    button->setTitle("报名", ui::ControlState::Highlighted);
    button->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    // The action is called without a check, and an empty std::function would throw on the tap.
    button->addAction(ui::ControlEvent::TouchUpInside, [action = std::move(action)](ui::Control&) { action(); });
    return button;
}

void layOutAboveKvrEventEnrollButton(ui::ViewController& screen, ui::View& content, ui::Button& button)
{
    const auto bounds = screen.view()->bounds();
    const double top = screen.topLayoutGuideLength();
    const double buttonTop = bounds.height() - kKvrEventEnrollButtonHeight;
    // With a view 667 high and a top guide of 64, the button starts at 623 and the content is 559
    // high. A view too short for both gives the content height 0, not a negative one.
    content.setFrame({0, top, bounds.width(), std::max(0.0, buttonTop - top)});
    button.setFrame({0, buttonTop, bounds.width(), kKvrEventEnrollButtonHeight});
}

} // namespace kvr
