/*
 * Shows one fixed text, centred in the ordinary bubble, whatever the message holds;
 * makeContentView falls back to this view when a class name yields no other.
 */
#include "ZazSessionUnknowContentView.h"

namespace kvr {

void ZazSessionUnknowContentView::initSessionMessageContentView()
{
    ZazSessionMessageContentView::initSessionMessageContentView();
    label_ = std::make_shared<ui::Label>();
    label_->setFont(ui::Font::systemFont(14));
    label_->setBackgroundColor(ui::Color::clearColor());
    // Lets a touch on the text reach the control underneath.
    label_->setUserInteractionEnabled(false);
    addSubview(label_);
}

void ZazSessionUnknowContentView::refresh(const std::shared_ptr<ZazMessageModel>& model)
{
    ZazSessionMessageContentView::refresh(model);
    label_->setText("未知类型消息");
    label_->sizeToFit();
    label_->setTextColor(textColorByDirection());
}

void ZazSessionUnknowContentView::layoutSubviews()
{
    ZazSessionMessageContentView::layoutSubviews();
    // Only the centre is set here; the size comes from sizeToFit() in refresh.
    label_->setCenter({bounds().size.width / 2, bounds().size.height / 2});
}

} // namespace kvr
