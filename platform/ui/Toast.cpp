/*
 * Builds a rounded label box, places it over a view and takes it away again. A tap and a timer
 * both end in dismiss, whichever comes first. Neither holds the toast: the view it lies on does,
 * along with any caller that keeps the returned pointer.
 */
#include "ui/Toast.h"

#include "ui/GestureRecognizer.h"

#include "dispatch/MainQueue.h"

#include <algorithm>

namespace ui {
namespace {

constexpr double Padding = 10;

} // namespace

Toast::Toast(std::string text) : label_(std::make_shared<Label>())
{
    label_->setText(std::move(text));
    label_->setTextColor(Color::whiteColor());
    label_->setFont(Font::systemFont(16));
    label_->setNumberOfLines(0);
    label_->setTextAlignment(TextAlignment::Center);
    setBackgroundColor(Color::white(0, 0.8));
    setCornerRadius(10);
    addSubview(label_);
}

Toast::Position Toast::positionNamed(const std::string& name)
{
    if (name == "top")
        return Position::Top;
    if (name == "center")
        return Position::Center;
    return Position::Bottom;
}

std::shared_ptr<Toast> Toast::show(View& view, std::string text, double duration, Position position)
{
    auto toast = std::make_shared<Toast>(std::move(text));
    const Rect box = view.bounds();
    // In a view 320 wide the label is offered 236: 80 percent is 256, less 10 of padding on each
    // side.
    const Size size = toast->label_->sizeThatFits({box.width() * 0.8 - 2 * Padding, 0});
    const double width = size.width + 2 * Padding;
    const double height = size.height + 2 * Padding;
    // In a view 568 high, a toast 40 high gets y = 74 at the top, 264 in the centre and 469 at the
    // bottom. A toast too tall for its view starts at 0.
    const double y = position == Position::Top ? 10 + 64 : position == Position::Center ? (box.height() - height) / 2 : box.height() - height - 10 - 49;
    toast->setFrame({(box.width() - width) / 2, std::max(0.0, y), width, height});
    toast->label_->setFrame({Padding, Padding, size.width, size.height});
    view.addSubview(toast);
    // The toast owns its recognizer, so a strong pointer in the handler would form a cycle and
    // keep the toast alive for good.
    std::weak_ptr<View> weak = toast;
    toast->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<Toast>(weak.lock()))
            self->dismiss();
    }));
    // A negative duration counts as zero. The timer is not cancelled by a tap; it does nothing if
    // the toast is gone by then.
    gcd::after(std::max(0.0, duration), [weak] {
        if (auto self = std::static_pointer_cast<Toast>(weak.lock()))
            self->dismiss();
    });
    return toast;
}

void Toast::dismiss() { removeFromSuperview(); }

} // namespace ui
