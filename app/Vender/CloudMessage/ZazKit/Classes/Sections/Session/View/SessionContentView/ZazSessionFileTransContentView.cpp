/*
 * Shows a file message as a card and reports taps on it as an event instead of opening the file
 * itself. A refresh fills in the name, size and progress and fits the labels to their texts;
 * layout then places them and narrows a name that is too long. Progress reported between refreshes
 * goes straight to the bar.
 */
#include "ZazSessionFileTransContentView.h"

#include "Vender/CloudMessage/ZazKit/Category/UIImage+Zaz.h"
#include "Vender/Category/UIKit/UIView/UIView+Frame.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr double kZazFileTextLeft = 90;
constexpr double kZazFileEdge = 15;
constexpr double kZazFileBarHeight = 2;

} // namespace

void ZazSessionFileTransContentView::initSessionMessageContentView()
{
    ZazSessionMessageContentView::initSessionMessageContentView();
    bkgView_ = std::make_shared<ui::View>();
    bkgView_->setBackgroundColor(ui::Color::whiteColor());
    // The card is only a backdrop, so it takes no touches itself. It is added first to lie beneath
    // the icon, texts and bar.
    bkgView_->setUserInteractionEnabled(false);
    addSubview(bkgView_);
    imageView_ = std::make_shared<ui::ImageView>();
    imageView_->setImage(zazimage::zaz_imageInKit("icon_file"));
    imageView_->sizeToFit();
    addSubview(imageView_);
    titleLabel_ = std::make_shared<ui::Label>();
    titleLabel_->setFont(ui::Font::systemFont(15));
    titleLabel_->setLineBreakMode(ui::LineBreakMode::TruncateMiddle);
    addSubview(titleLabel_);
    sizeLabel_ = std::make_shared<ui::Label>();
    sizeLabel_->setFont(ui::Font::systemFont(13));
    sizeLabel_->setTextColor(ui::Color::lightGrayColor());
    addSubview(sizeLabel_);
    progressView_ = std::make_shared<ui::ProgressView>();
    progressView_->setProgress(0);
    addSubview(progressView_);
}

void ZazSessionFileTransContentView::refresh(const std::shared_ptr<ZazMessageModel>& model)
{
    ZazSessionMessageContentView::refresh(model);
    const auto* file = messageObject<svc::im::FileObject>();
    titleLabel_->setText(file ? file->displayName : std::string());
    titleLabel_->sizeToFit();
    // Whole kilobytes, rounded down: 2500 bytes shows as 2KB and anything below 1024 bytes as 0KB.
    sizeLabel_->setText(fmt::format("{}KB", file ? file->fileLength / 1024 : 0));
    sizeLabel_->sizeToFit();
    // The bar's value is touched only while sending; otherwise it is hidden and its old value does
    // not matter.
    progressView_->setHidden(!sending());
    if (sending())
        progressView_->setProgress(transportProgress());
}

void ZazSessionFileTransContentView::layoutSubviews()
{
    ZazSessionMessageContentView::layoutSubviews();
    const double width = bounds().size.width;
    const double height = bounds().size.height;
    bkgView_->setFrame(contentRect());
    frame::setLeft(*imageView_, kZazFileEdge);
    frame::setCenterY(*imageView_, height / 2);
    // A name that fits keeps its natural width. In a view 240 wide, a 200 wide name would need
    // 305, so it is cut to 135; the lower bound of 0 avoids a negative width in very narrow views.
    if (width < frame::width(*titleLabel_) + kZazFileTextLeft + kZazFileEdge)
        frame::setWidth(*titleLabel_, std::max(0.0, width - kZazFileTextLeft - kZazFileEdge));
    frame::setLeft(*titleLabel_, kZazFileTextLeft);
    frame::setTop(*titleLabel_, 25);
    frame::setRight(*sizeLabel_, width - kZazFileEdge);
    frame::setBottom(*sizeLabel_, height - kZazFileEdge);
    progressView_->setFrame({kZazFileTextLeft, 75, std::max(0.0, width - kZazFileTextLeft - 20), kZazFileBarHeight});
    // Done last, once the card has its new frame.
    zazMaskMediaView(*bkgView_);
}

void ZazSessionFileTransContentView::onTouchUpInside(ui::Control& /*sender*/) { sendEvent(kZazKitEventNameTapContent); }

// Values above 1 are capped, so 1.2 shows as a full bar. Visibility is left to the refresh.
void ZazSessionFileTransContentView::updateProgress(float progress) { progressView_->setProgress(std::min(progress, 1.0f)); }

} // namespace kvr
