/*
 * Owns the layers that the event order form lays over the whole window: a dimming view, a count
 * bar with its own keypad, and a place picker. They are built hidden, put on the key window by a
 * separate call, and taken off again when this object is destroyed. The count bar is moved to sit
 * on top of the keyboard, while the picker stays at the bottom of the screen.
 */
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventOverlays.h"

#include "ui/Application.h"
#include "ui/GestureRecognizer.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace kvr {

OrderKvrEventOverlays::OrderKvrEventOverlays(std::function<void()> dimTapped)
{
    const auto screen = ui::Screen::main().bounds().size;
    blackView_ = std::make_shared<ui::View>(ui::Rect{{0, 0}, screen});
    blackView_->setBackgroundColor(ui::Color::blackColor());
    blackView_->setAlpha(0.4);
    blackView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [dimTapped = std::move(dimTapped)](ui::GestureRecognizer&) { dimTapped(); }));

    inviteTimesEditView_ = std::make_shared<ui::View>(ui::Rect{0, screen.height - kCountBarHeight, screen.width, kCountBarHeight});
    inviteTimesView_ = std::make_shared<InviteTimesView>(ui::Rect{0, 0, screen.width, kCountBarHeight});
    keypad_ = std::make_shared<InviteStarNumberKeyboardView>(ui::Rect{0, 0, screen.width, keypadHeight()});
    // As the field's input view, the keypad comes up in place of the system keyboard when the
    // field is edited.
    inviteTimesView_->textField()->inputView = keypad_;
    inviteTimesEditView_->addSubview(inviteTimesView_);

    locationPickerView_ = LocationPickerView::initWithFrame({0, screen.height - kPickerHeight, screen.width, kPickerHeight});
    // Comes last because layers() needs all three views to exist.
    hideAll();
}

// The window holds its subviews too, so without this the layers would stay on screen after their
// owner is gone.
OrderKvrEventOverlays::~OrderKvrEventOverlays()
{
    for (const auto& overlay : layers())
        overlay->removeFromSuperview();
}

double OrderKvrEventOverlays::keypadHeight()
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch4_7:
    case ui::DeviceSizeClass::Inch5_5:
        return kKeypadHeight;
    case ui::DeviceSizeClass::None:
    case ui::DeviceSizeClass::Inch3_5:
    case ui::DeviceSizeClass::Inch4:
        break;
    }
    return kSmallKeypadHeight;
}

void OrderKvrEventOverlays::attachToKeyWindow()
{
    const auto window = ui::Application::shared().keyWindow();
    // Makes repeated calls harmless: the dimming view stands for all three, since they are added
    // together.
    if (!window || blackView_->superview() == window.get())
        return;
    // The order of layers() is the stacking order, so the dimming view goes in first and lies
    // beneath the bar and the picker.
    for (const auto& overlay : layers())
        window->addSubview(overlay);
}

void OrderKvrEventOverlays::placeCountBar(double keyboardHeight)
{
    const auto* window = inviteTimesEditView_->superview();
    const double bottom = window ? window->bounds().height() : ui::Screen::main().bounds().height();
    auto frame = inviteTimesEditView_->frame();
    // With a window 667 high, a keyboard of 216 and a bar of, say, 50, the bar's top is at 401. A
    // keyboard height of 0 puts it back at the bottom edge.
    frame.origin.y = bottom - keyboardHeight - kCountBarHeight;
    inviteTimesEditView_->setFrame(frame);
}

std::array<std::shared_ptr<ui::View>, 3> OrderKvrEventOverlays::layers() const
{
    return {blackView_, inviteTimesEditView_, locationPickerView_};
}

void OrderKvrEventOverlays::hideAll()
{
    for (const auto& overlay : layers())
        overlay->setHidden(true);
}

} // namespace kvr
