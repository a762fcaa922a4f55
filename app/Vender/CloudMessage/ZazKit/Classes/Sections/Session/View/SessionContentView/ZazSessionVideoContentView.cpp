/*
 * Shows a video's cover under a play sign and, during sending, a progress overlay. Refresh decides
 * whether the overlay is visible and gives it its starting value; updateProgress then only moves
 * the value, so hiding the overlay after sending takes another refresh.
 */
#include "ZazSessionVideoContentView.h"

#include "Vender/CloudMessage/ZazKit/Category/UIImage+Zaz.h"

namespace kvr {

void ZazSessionVideoContentView::initSessionMessageContentView()
{
    ZazSessionMessageContentView::initSessionMessageContentView();
    imageView_ = std::make_shared<ui::ImageView>();
    imageView_->setBackgroundColor(ui::Color::blackColor());
    addSubview(imageView_);
    playBtn_ = std::make_shared<ui::Button>();
    playBtn_->setImage(zazimage::zaz_imageInKit("icon_play_normal"));
    playBtn_->sizeToFit();
    // The button is only a sign: with interaction off, the tap reaches this control and becomes a
    // content event.
    playBtn_->setUserInteractionEnabled(false);
    addSubview(playBtn_);
    progressView_ = std::make_shared<ZazLoadProgressView>(ui::Rect{0, 0, 44, 44});
    progressView_->maxProgress = 1;
    addSubview(progressView_);
}

void ZazSessionVideoContentView::refresh(const std::shared_ptr<ZazMessageModel>& model)
{
    ZazSessionMessageContentView::refresh(model);
    const auto* video = messageObject<svc::im::VideoObject>();
    // Without a cover path the image is null and the black background shows.
    imageView_->setImage(video && !video->coverPath.empty() ? ui::Image::fromFile(video->coverPath) : nullptr);
    progressView_->setHidden(!sending());
    if (sending())
        progressView_->setProgress(transportProgress());
}

void ZazSessionVideoContentView::layoutSubviews()
{
    ZazSessionMessageContentView::layoutSubviews();
    imageView_->setFrame(contentRect());
    // Replaces the initial 44 x 44 frame, so the overlay covers the whole view.
    progressView_->setFrame(bounds());
    zazMaskMediaView(*imageView_);
    playBtn_->setCenter({bounds().size.width / 2, bounds().size.height / 2});
}

void ZazSessionVideoContentView::onTouchUpInside(ui::Control& /*sender*/) { sendEvent(kZazKitEventNameTapContent); }

// Values above 1, the overlay's maximum, are held at 1.
void ZazSessionVideoContentView::updateProgress(float progress) { progressView_->setProgress(std::min(progress, 1.0f)); }

} // namespace kvr
