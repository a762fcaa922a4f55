/*
 * Shows a place message as a fixed preview picture with the place's title over it and the bubble
 * hidden. Initialisation builds both subviews, refresh fills them from the model, layout places
 * the title, and a tap goes to the delegate as a content event.
 */
#include "ZazSessionLocationContentView.h"

namespace kvr {
namespace {

const ui::Rect kZazLocationPreviewFrame{8, 3, 231, 90};
// The 35-point label centred here spans y 62.5 to 97.5, while the preview spans 3 to 93.
constexpr double kZazLocationCaptionCentreY = 80;

} // namespace

const std::shared_ptr<ui::ImageView>& ZazSessionLocationContentView::imageView()
{
    if (!imageView_) {
        imageView_ = std::make_shared<ui::ImageView>(kZazLocationPreviewFrame);
        imageView_->setImage(ui::Image::named("chat_location_preview"));
        imageView_->setContentMode(ui::ContentMode::ScaleToFill);
    }
    return imageView_;
}

void ZazSessionLocationContentView::initSessionMessageContentView()
{
    ZazSessionMessageContentView::initSessionMessageContentView();
    zazMaskMediaView(*imageView());
    addSubview(imageView());
    titleLabel_ = std::make_shared<ui::Label>();
    titleLabel_->setTextColor(ui::Color::whiteColor());
    titleLabel_->setFont(ui::Font::systemFont(12));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    addSubview(titleLabel_);
    bubbleImageView()->setHidden(true);
}

void ZazSessionLocationContentView::refresh(const std::shared_ptr<ZazMessageModel>& model)
{
    ZazSessionMessageContentView::refresh(model);
    const auto preview = ui::Image::named("chat_location_preview");
    imageView()->setImage(preview ? preview->resizable({10, 10, 0, 0}) : nullptr);
    // Null for a message without a location object, which leaves the title empty.
    const auto* location = messageObject<svc::im::LocationObject>();
    titleLabel_->setText(location ? location->title : std::string());
}

void ZazSessionLocationContentView::layoutSubviews()
{
    ZazSessionMessageContentView::layoutSubviews();
    const double width = bounds().size.width;
    // Ten points stay free on each side; a view narrower than 20 gives width 0, not a negative
    // one.
    titleLabel_->setFrame({0, 0, std::max(0.0, width - 20), 35});
    titleLabel_->setCenter({width / 2, kZazLocationCaptionCentreY});
}

void ZazSessionLocationContentView::onTouchUpInside(ui::Control& /*sender*/) { sendEvent(kZazKitEventNameTapContent); }

} // namespace kvr
