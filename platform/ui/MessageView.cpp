/*
 * Carries a message from its button titles to its closing. Presenting puts the view in a new
 * window at alert level, has the subclass build the panel, ties the buttons to their indexes and
 * starts the entry moves. A press and a silent dismissal end in the same closing step, which takes
 * the view and its window away and reports the dismissal last.
 */
#include "ui/MessageView.h"

#include "ui/Application.h"
#include "ui/Motion.h"
#include "ui/Window.h"

#include "foundation/Log.h"

namespace ui {

MessageView::MessageView(std::optional<std::string> cancelTitle, const std::vector<std::string>& otherTitles)
    : panel_(std::make_shared<View>())
{
    if (cancelTitle) {
        cancelIndex_ = 0;
        titles_.push_back(std::move(*cancelTitle));
    }
    for (const auto& title : otherTitles)
        addButton(title);
    setBackgroundColor(Color::white(0, 0.4));
    addSubview(panel_);
}

long MessageView::addButton(std::string title)
{
    // The constructor pushes the cancel title without coming through here, so the first call marks
    // the first other button: index 1 with a cancel button, 0 without.
    if (firstOther_ < 0)
        firstOther_ = static_cast<long>(titles_.size());
    titles_.push_back(std::move(title));
    return static_cast<long>(titles_.size()) - 1;
}

std::optional<std::string> MessageView::buttonTitle(long index) const
{
    if (index < 0 || index >= numberOfButtons())
        return std::nullopt;
    return titles_[static_cast<size_t>(index)];
}

long MessageView::buttonIndex(const std::string& title) const
{
    for (long index = 0; index < numberOfButtons(); ++index) {
        if (titles_[static_cast<size_t>(index)] == title)
            return index;
    }
    return -1;
}

void MessageView::present(ButtonBlock block)
{
    if (visible_)
        return;
    block_ = std::move(block);
    auto overlay = std::make_shared<Window>();
    overlay->setWindowLevel(Window::AlertLevel);
    overlay->setBackgroundColor(std::nullopt);
    setFrame(overlay->bounds());
    overlay->addSubview(shared_from_this());
    buildPanel();
    for (long index = 0; index < numberOfButtons(); ++index) {
        // The message owns its buttons, so a strong pointer in the action would form a cycle that
        // keeps both alive.
        std::weak_ptr<View> weak = weak_from_this();
        buttons_[static_cast<size_t>(index)]->addAction(ControlEvent::TouchUpInside, [weak, index](Control&) {
            if (auto self = std::static_pointer_cast<MessageView>(weak.lock()))
                self->pressButton(index);
        });
    }
    visible_ = true;
    // Shown like the phone's alert window: in front, without taking the key from the app's window.
    overlay->View::setHidden(false);
    Application::shared().showWindow(overlay);
    setNeedsLayout();
    layoutIfNeeded();
    moveIn();
}

void MessageView::moveIn()
{
    // An alert fades in as its panel shrinks from a little larger to its size.
    constexpr double kFadeDuration = 0.25;
    constexpr double kStartScale = 1.2;
    MotionTiming timing;
    timing.duration = kFadeDuration;
    timing.curve = "easeOut";
    motion::move(*this, "opacity", 0.0, timing);
    motion::move(*panel_, "transform", Transform::scale(kStartScale, kStartScale), timing);
}

bool MessageView::pressButton(long index)
{
    if (!visible_ || index < 0 || index >= numberOfButtons()) {
        KVR_LOGW("no button {} on the message", index);
        return false;
    }
    close(index, true);
    return true;
}

void MessageView::dismissWithClickedButtonIndex(long index, bool) { close(index, false); }

void MessageView::close(long index, bool report)
{
    if (!visible_)
        return;
    // Removal from the superview may drop the last owner; this pointer keeps the members usable
    // through reportDismiss().
    const auto keep = shared_from_this();
    // Cleared before the callbacks, so a press or dismissal made from inside one stops at the
    // visible_ test.
    visible_ = false;
    if (report) {
        reportPress(index);
        if (block_) {
            // Moved to a local so the function outlives its own call whatever happens to block_
            // meanwhile.
            const auto block = std::move(block_);
            block_ = nullptr;
            block(index);
        }
    }
    block_ = nullptr;
    // Read before the removal, which detaches the view from its window.
    Window* overlay = window();
    removeFromSuperview();
    if (overlay)
        Application::shared().hideWindow(overlay);
    reportDismiss(index);
}

void MessageView::layoutSubviews()
{
    View::layoutSubviews();
    const Rect bounds = this->bounds();
    // Text heights depend on the width, so the width is asked for first with a height of 0, and
    // the full frame once y is known. At a width of 270, one text 20 high is measured at 238 and
    // moves y from 12 to 38; the gap of 8 and two buttons of 44 make the panel 134 high.
    const double width = panelFrame({bounds.width(), 0}).width();
    double y = 12;
    for (const auto& text : texts_) {
        const Size size = text->sizeThatFits({width - 32, 0});
        text->setFrame({16, y, width - 32, size.height});
        y += size.height + 6;
    }
    y += texts_.empty() ? 0 : 8;
    for (const auto& button : buttonsInDisplayOrder()) {
        button->setFrame({0, y, width, 44});
        y += 44;
    }
    panel_->setFrame(panelFrame({width, y}));
}

std::vector<std::shared_ptr<MessageView>> visibleMessages()
{
    std::vector<std::shared_ptr<MessageView>> shown;
    const auto& windows = Application::shared().windows();
    for (auto at = windows.rbegin(); at != windows.rend(); ++at) {
        for (const auto& subview : (*at)->subviews()) {
            if (auto message = std::dynamic_pointer_cast<MessageView>(subview); message && message->isVisible())
                shown.push_back(message);
        }
    }
    return shown;
}

} // namespace ui
