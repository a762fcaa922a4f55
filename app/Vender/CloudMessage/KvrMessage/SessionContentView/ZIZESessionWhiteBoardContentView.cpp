/*
 * Shows a notice as a fixed icon followed by wrapping text. Set-up sizes the icon from its image,
 * and layoutSubviews relies on that size, placing the icon first because the text starts at its
 * right edge.
 */
#include "ZIZESessionWhiteBoardContentView.h"

#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachmentInfo.h"

namespace kvr {
namespace {

constexpr double kWhiteBoardTextGap = 5;

} // namespace

void ZIZESessionWhiteBoardContentView::initSessionMessageContentView()
{
    ZazSessionMessageContentView::initSessionMessageContentView();
    textLabel_ = ZazAttributedLabel::zaz_wrappingLabel(ui::Font::systemFont(14));
    addSubview(textLabel_);
    imageView_ = std::make_shared<ui::ImageView>(ui::Image::named("icon_whiteboard_session_msg"));
    imageView_->sizeToFit();
    addSubview(imageView_);
}

void ZIZESessionWhiteBoardContentView::refresh(const std::shared_ptr<ZazMessageModel>& model)
{
    ZazSessionMessageContentView::refresh(model);
    const auto* notice = messageAttachment<const ZIZECustomAttachmentInfo>();
    // Another kind of attachment clears the text, so a reused view does not show an earlier
    // notice.
    textLabel_->setText(notice ? notice->formatedMessage() : std::string());
    textLabel_->setTextColor(textColorByDirection());
}

void ZIZESessionWhiteBoardContentView::layoutSubviews()
{
    ZazSessionMessageContentView::layoutSubviews();
    const auto content = contentRect();
    const auto icon = imageView_->frame().size;
    // The icon is centred in the height of the whole view, not of the content: 50 points of height
    // and a 20-point icon give a top of 15.
    imageView_->setFrame({content.x(), (bounds().height() - icon.height) / 2, icon.width, icon.height});
    textLabel_->setFrame({imageView_->frame().maxX() + kWhiteBoardTextGap, content.y(), content.width(), content.height()});
}

} // namespace kvr
