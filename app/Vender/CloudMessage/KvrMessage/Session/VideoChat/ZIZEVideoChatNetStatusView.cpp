/*
 * Draws a call's quality level as one icon: a refresh picks the image by its name and asks for a
 * layout, and the layout pass then moves it to the right edge.
 */
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/ZIZEVideoChatNetStatusView.h"

#include "ui/Image.h"
#include "ui/ImageCatalog.h"

#include <string>

namespace kvr {

ZIZEVideoChatNetStatusView::ZIZEVideoChatNetStatusView(ui::Rect frame) : ui::View(frame) { setup(); }

void ZIZEVideoChatNetStatusView::setup()
{
    setBackgroundColor(ui::Color::clearColor());
    statusImageView_ = std::make_shared<ui::ImageView>(ui::Rect{});
    statusImageView_->setHidden(true);
    addSubview(statusImageView_);
}

void ZIZEVideoChatNetStatusView::refreshWithNetState(long level)
{
    const auto name = "netstat_" + std::to_string(level);
    // A level without an icon of its own shows nothing rather than a placeholder.
    statusImageView_->setImage(ui::ImageCatalog::shared().sizeOf(name) ? ui::Image::named(name) : nullptr);
    // The size must follow the new image here, because layoutSubviews() only moves the frame: a 20
    // by 16 icon in a 60 by 20 view lands at x 40, y 2.
    statusImageView_->sizeToFit();
    statusImageView_->setHidden(false);
    setNeedsLayout();
}

void ZIZEVideoChatNetStatusView::layoutSubviews()
{
    ui::View::layoutSubviews();
    auto frame = statusImageView_->frame();
    frame.origin.x = bounds().width() - frame.width();
    frame.origin.y = (bounds().height() - frame.height()) / 2;
    statusImageView_->setFrame(frame);
}

} // namespace kvr
