/*
 * Shows a short message in a bar and hides it again by a timer or by a tap. An instance is made
 * through initWithFrame, which first creates the shared object and then attaches the subviews and
 * the tap handler. Showing cancels the pending timed hide and schedules a new one. The timer and
 * the tap both end in setPromptHidden, which keeps the bar and its two subviews in the same state.
 */
#include "Views/PromptHudView/PromptHudView.h"

#include "ui/GestureRecognizer.h"
#include "ui/Image.h"
#include "ui/WeakCall.h"

namespace kvr {

std::shared_ptr<PromptHudView> PromptHudView::initWithFrame(ui::Rect frame)
{
    auto bar = std::make_shared<PromptHudView>(frame);
    // Kept out of the constructor, because no shared pointer owns the object there yet and a weak
    // reference to it could not be taken.
    bar->build();
    return bar;
}

PromptHudView::PromptHudView(ui::Rect frame) : View(frame)
{
    setBackgroundColor(ui::Color::blackColor());
    setAlpha(0.5);
    setCornerRadius(15);
    setClipsToBounds(true);
    setHidden(true);
}

const std::shared_ptr<ui::Label>& PromptHudView::promptTitleLabel()
{
    // Created on first use and then kept, so callers can style the label before the bar is shown.
    if (!promptTitleLabel_) {
        promptTitleLabel_ = std::make_shared<ui::Label>();
        promptTitleLabel_->setFont(ui::Font::systemFont(13));
        promptTitleLabel_->setTextColor(ui::Color::whiteColor());
        promptTitleLabel_->setHidden(true);
    }
    return promptTitleLabel_;
}

const std::shared_ptr<ui::ImageView>& PromptHudView::hidePromptImageView()
{
    if (!hidePromptImageView_) {
        hidePromptImageView_ = std::make_shared<ui::ImageView>(ui::Image::named("hidePrompt"));
        hidePromptImageView_->setUserInteractionEnabled(true);
        hidePromptImageView_->setHidden(true);
    }
    return hidePromptImageView_;
}

void PromptHudView::build()
{
    addSubview(promptTitleLabel());
    promptTitleLabel_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(15);
        make.centerY().equalToSuperview();
    });
    addSubview(hidePromptImageView());
    hidePromptImageView_->makeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-10);
        make.centerY().equalToSuperview();
        make.size().equalTo(ui::Size{25, 25});
    });
    hidePromptImageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [hide = ui::weakCall(this, &PromptHudView::hidePromptAction)](ui::GestureRecognizer& tap) { hide(tap); }));
}

void PromptHudView::setPromptHidden(bool hidden)
{
    // The subviews start hidden on their own account, so showing the bar alone would leave it
    // empty.
    setHidden(hidden);
    promptTitleLabel()->setHidden(hidden);
    hidePromptImageView()->setHidden(hidden);
}

void PromptHudView::showTopHudInViewWithTitleText(const std::optional<std::string>& text, double duration)
{
    setPromptHidden(false);
    promptTitleLabel()->setText(text.value_or(""));
    setNeedsLayout();
    // Must come before the new schedule: after a 3 second show at 0 and another at 2, the first
    // timer would hide the bar at 3 instead of 5.
    gcd::MainQueue::shared().cancel(scheduledHide_);
    // The timer holds a weak reference, so a waiting hide does not keep a discarded bar alive.
    const std::weak_ptr<PromptHudView> weak = std::static_pointer_cast<PromptHudView>(shared_from_this());
    scheduledHide_ = gcd::after(duration, [weak] {
        if (const auto bar = weak.lock())
            bar->setPromptHidden(true);
    });
}

void PromptHudView::hidePromptAction(ui::GestureRecognizer&) { setPromptHidden(true); }

} // namespace kvr
