/*
 * Shows a notice as small centred white text on a pill that hugs it. The base's refresh sizes the
 * bubble picture to the whole view; layout then shrinks it to the measured text, so the pill has
 * its proper size only after a layout pass.
 */
#include "ZazSessionNotificationContentView.h"

#include "Vender/CloudMessage/ZazKit/Category/UIImage+Zaz.h"
#include "Vender/CloudMessage/ZazKit/ZazDefaultValueMaker.h"
#include "Vender/CloudMessage/ZazKit/ZazKitUtil.h"

#include <limits>

namespace kvr {

void ZazSessionNotificationContentView::initSessionMessageContentView()
{
    ZazSessionMessageContentView::initSessionMessageContentView();
    label_ = std::make_shared<ui::Label>();
    label_->setFont(ui::Font::boldSystemFont(10));
    label_->setTextColor(ui::Color::whiteColor());
    label_->setNumberOfLines(0);
    addSubview(label_);
}

// State and direction are ignored, so the highlighted picture equals the normal one.
ui::ImagePtr ZazSessionNotificationContentView::chatBubbleImageForState(unsigned /*state*/, bool /*outgoing*/)
{
    const auto pill = zazimage::zaz_imageInKit("icon_session_time_bg");
    return pill ? pill->resizable({8, 20, 8, 20}) : nullptr;
}

void ZazSessionNotificationContentView::refresh(const std::shared_ptr<ZazMessageModel>& model)
{
    ZazSessionMessageContentView::refresh(model);
    const auto& message = model ? model->message() : nullptr;
    label_->setText(message ? ZazKitUtil::messageTipContent(*message).value_or("") : std::string());
    label_->sizeToFit();
}

void ZazSessionNotificationContentView::layoutSubviews()
{
    ZazSessionMessageContentView::layoutSubviews();
    const double padding = ZazDefaultValueMaker::sharedMaker().maxNotificationTipPadding();
    // A width of 320 with padding 20 leaves 280 for the text; the height is unbounded so that long
    // text can wrap.
    const double room = std::max(0.0, bounds().size.width - 2 * padding);
    const ui::Size fits = label_->sizeThatFits({room, std::numeric_limits<double>::max()});
    label_->setFrame({0, 0, std::min(fits.width, room), fits.height});
    label_->setCenter({bounds().size.width / 2, bounds().size.height / 2});
    // Read after centring, because the pill follows the label's final place: text of 100 x 12 at
    // (100, 14) gives a pill of 116 x 20 at (92, 10).
    const ui::Rect text = label_->frame();
    bubbleImageView()->setFrame({text.origin.x - 8, text.origin.y - 4, text.size.width + 16, text.size.height + 8});
}

} // namespace kvr
