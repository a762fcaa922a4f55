/*
 * Shows a picture message by its local thumbnail, with a progress overlay during a transfer. Each
 * refresh decides whether the overlay is visible, while progress updates only change its value.
 * The picture takes the place of the usual bubble background and is masked after layout has framed
 * it.
 */
#include "ZazSessionImageContentView.h"

namespace kvr {


void ZazSessionImageContentView::initSessionMessageContentView()
{
    ZazSessionMessageContentView::initSessionMessageContentView();
    imageView_ = std::make_shared<ui::ImageView>();
    imageView_->setBackgroundColor(ui::Color::blackColor());
    addSubview(imageView_);
    progressView_ = std::make_shared<ZazLoadProgressView>(ui::Rect{0, 0, 44, 44});
    // Matches the cap of 1 applied to incoming progress.
    progressView_->maxProgress = 1;
    addSubview(progressView_);
    bubbleImageView()->setHidden(true);
    // A picture has no text of its own: screen readers and the shell find it by this name.
    setAccessibilityLabel("图片");
}

void ZazSessionImageContentView::refresh(const std::shared_ptr<ZazMessageModel>& model)
{
    ZazSessionMessageContentView::refresh(model);
    const auto& message = model ? model->message() : nullptr;
    const auto* image = messageObject<svc::im::ImageObject>();
    // Without an image object or thumbnail path the picture is cleared, so a recycled view does
    // not keep the previous message's picture.
    imageView_->setImage(image && !image->thumbPath.empty() ? ui::Image::fromFile(image->thumbPath) : nullptr);
    // The transfer shows while the picture is sent out or downloaded in.
    const bool showsProgress = message && (message->isOutgoingMsg ? sending()
                                                                  : message->attachmentDownloadState == svc::im::AttachmentDownloadState::Downloading);
    progressView_->setHidden(!showsProgress);
    if (showsProgress)
        progressView_->setProgress(transportProgress());
}

void ZazSessionImageContentView::layoutSubviews()
{
    ZazSessionMessageContentView::layoutSubviews();
    imageView_->setFrame(contentRect());
    // The overlay covers the whole view, replacing its initial 44 by 44 frame, while the picture
    // keeps to the content rectangle.
    progressView_->setFrame(bounds());
    zazMaskMediaView(*imageView_);
}

// The picture view goes along with the event, so the receiver knows which view was tapped.
void ZazSessionImageContentView::onTouchUpInside(ui::Control& /*sender*/) { sendEvent(kZazKitEventNameTapContent, imageView_); }

void ZazSessionImageContentView::updateProgress(float progress) { progressView_->setProgress(std::min(progress, 1.0f)); }

} // namespace kvr
