#include "KvrRedEnvelopeContentView.h"

#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"

namespace kvr {

void KvrRedEnvelopeContentView::initSessionMessageContentView()
{
    ZazSessionMessageContentView::initSessionMessageContentView();
    dashangImageView_ = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 193, 60});
    dashangImageView_->setContentMode(ui::ContentMode::Left);
    addSubview(dashangImageView_);
    bubbleImageView()->setHidden(true);
}

void KvrRedEnvelopeContentView::refresh(const std::shared_ptr<ZazMessageModel>& model)
{
    ZazSessionMessageContentView::refresh(model);
    const auto* envelope = messageAttachment<const KvrRedEnvelopeAttachment>();
    // A reused view must not keep the envelope of the message it showed before.
    const bool hasMoney = envelope && envelope->ext.is_object() && envelope->ext.contains("money");
    dashangImageView_->setImage(hasMoney ? ui::Image::named(outgoing() ? "dashang1" : "dashang1_1") : nullptr);
}

void KvrRedEnvelopeContentView::layoutSubviews()
{
    ZazSessionMessageContentView::layoutSubviews();
    dashangImageView_->setFrame(contentRect());
}

void KvrRedEnvelopeContentView::onTouchUpInside(ui::Control& sender)
{
    ZazSessionMessageContentView::onTouchUpInside(sender);
    sendEvent(kKvrRedEnvelopeTap, nullptr, shared_from_this());
}

} // namespace kvr
