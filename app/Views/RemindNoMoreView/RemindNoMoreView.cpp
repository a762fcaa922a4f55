#include "Views/RemindNoMoreView/RemindNoMoreView.h"

namespace kvr {

RemindNoMoreView::RemindNoMoreView(ui::Rect frame) : ui::View(frame), titleLabel_(std::make_shared<ui::Label>())
{
    setBackgroundColor(ui::Color::clearColor());
    titleLabel_->setFont(ui::Font::systemFont(12));
    titleLabel_->setTextColor(ui::Color::whiteColor());
    titleLabel_->setBackgroundColor(ui::Color::hex(0xC6C6C6));
    titleLabel_->setCornerRadius(9.5);
    titleLabel_->setClipsToBounds(true);
    addSubview(titleLabel_);
}

void RemindNoMoreView::confighWithOnlyText(const std::string& text)
{
    titleLabel_->setText("  " + text + "  ");
    titleLabel_->setUserInteractionEnabled(false);
    setNeedsLayout();
}

void RemindNoMoreView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const double width = titleLabel_->sizeThatFits({0, 0}).width;
    titleLabel_->setFrame({{(bounds().width() - width) / 2, (bounds().height() - 19) / 2}, {width, 19}});
}

} // namespace kvr
