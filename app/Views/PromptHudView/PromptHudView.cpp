#include "Views/PromptHudView/PromptHudView.h"

namespace kvr {

PromptHudView::PromptHudView(ui::Rect frame) : ui::View(frame), titleLabel_(std::make_shared<ui::Label>())
{
    setBackgroundColor(ui::Color::rgb(255, 244, 214));
    setCornerRadius(4);
    setHidden(true);
    titleLabel_->setFont(ui::Font::systemFont(13));
    titleLabel_->setTextColor(ui::Color::rgb(245, 128, 37));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(titleLabel_);
}

PromptHudView::~PromptHudView() { gcd::mainQueue().cancel(hiding_); }

void PromptHudView::showTopHudInViewWithTitleText(const std::optional<std::string>& text, double duration)
{
    titleLabel_->setText(text.value_or(""));
    setHidden(false);
    gcd::mainQueue().cancel(hiding_);
    std::weak_ptr<ui::View> weak = weak_from_this();
    hiding_ = gcd::after(duration, [weak] {
        if (const auto view = weak.lock())
            view->setHidden(true);
    });
}

void PromptHudView::layoutSubviews()
{
    ui::View::layoutSubviews();
    titleLabel_->setFrame(bounds());
}

} // namespace kvr
