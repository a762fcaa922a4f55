/*
 * Draws a red-envelope message as a picture with its amount laid over it, and reports a touch on
 * it. The base does its part first in every step; refresh then chooses picture and amount together
 * from the attachment, and layoutSubviews stretches both over the content rectangle. The touch
 * only goes out as an event that carries this view.
 */
#include "KvrRedEnvelopeContentView.h"

#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"

#include "Models/KvrModelMapper.h"

namespace kvr {
namespace {

constexpr double kAmountInset = 12;

} // namespace

void KvrRedEnvelopeContentView::initSessionMessageContentView()
{
    ZazSessionMessageContentView::initSessionMessageContentView();
    dashangImageView_ = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 193, 60});
    dashangImageView_->setContentMode(ui::ContentMode::Left);
    addSubview(dashangImageView_);
    amountLabel_ = std::make_shared<ui::Label>();
    amountLabel_->setFont(ui::Font::boldSystemFont(15));
    amountLabel_->setTextColor(ui::Color::whiteColor());
    amountLabel_->setTextAlignment(ui::TextAlignment::Right);
    addSubview(amountLabel_);
    bubbleImageView()->setHidden(true);
}

void KvrRedEnvelopeContentView::refresh(const std::shared_ptr<ZazMessageModel>& model)
{
    ZazSessionMessageContentView::refresh(model);
    const auto* envelope = messageAttachment<const KvrRedEnvelopeAttachment>();
    // A reused view must not keep the envelope of the message it showed before.
    const bool hasMoney = envelope && envelope->ext.is_object() && envelope->ext.contains("money");
    dashangImageView_->setImage(hasMoney ? ui::Image::named(outgoing() ? "dashang1" : "dashang1_1") : nullptr);
    // Money that yields no text leaves the label empty instead of showing a lone "¥", while the
    // picture still appears. A text of "8.88" becomes "¥8.88".
    const std::string money = hasMoney ? KvrModelMapper::textOfScalar(envelope->ext.at("money")).value_or("") : "";
    amountLabel_->setText(money.empty() ? "" : "¥" + money);
}

void KvrRedEnvelopeContentView::layoutSubviews()
{
    ZazSessionMessageContentView::layoutSubviews();
    dashangImageView_->setFrame(contentRect());
    const ui::Rect content = contentRect();
    // The inset is taken from both sides: 193 points of content leave 169 for the label, and under
    // 24 the width stops at 0.
    amountLabel_->setFrame({content.x() + kAmountInset, content.y(), std::max(0.0, content.width() - 2 * kAmountInset), content.height()});
}

void KvrRedEnvelopeContentView::onTouchUpInside(ui::Control& sender)
{
    ZazSessionMessageContentView::onTouchUpInside(sender);
    sendEvent(kKvrRedEnvelopeTap, nullptr, shared_from_this());
}

} // namespace kvr
