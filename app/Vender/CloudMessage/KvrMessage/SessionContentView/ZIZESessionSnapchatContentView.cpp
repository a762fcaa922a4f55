/*
 * Shows a burn-after-reading picture and turns the finger's movements into events. A long press
 * asks for the picture to be opened, and lifting the finger, inside or outside the view, asks for
 * it to be closed. Presenting and burning happen elsewhere; refresh reads the burnt state back
 * from the attachment and sets the label and the gesture by it.
 */
#include "ZIZESessionSnapchatContentView.h"

#include "Vender/CloudMessage/KvrMessage/Category/UIView+ZIZEPresent.h"
#include "Vender/CloudMessage/KvrMessage/ZIZESnapchatAttachment.h"

namespace kvr {
namespace {

constexpr double kSnapchatLabelGap = 0.5;
constexpr double kSnapchatLabelAboveBottom = 20.5;

} // namespace

void ZIZESessionSnapchatContentView::initSessionMessageContentView()
{
    ZazSessionMessageContentView::initSessionMessageContentView();
    imageView_ = std::make_shared<ui::ImageView>();
    addSubview(imageView_);
    label_ = std::make_shared<ui::Label>();
    label_->setFont(ui::Font::systemFont(13));
    label_->setTextColor(ui::Color::grayColor());
    label_->setText("按住查看");
    label_->sizeToFit();
    addSubview(label_);
    // The view holds the recognizer, so the callback takes a plain pointer; a shared one would
    // make the two keep each other alive.
    longpressGesture_ = std::make_shared<ui::LongPressGestureRecognizer>(
        [this](ui::GestureRecognizer& recognizer) { onLongPressDown(recognizer); });
    addGestureRecognizer(longpressGesture_);
    bubbleImageView()->setHidden(true);
}

void ZIZESessionSnapchatContentView::refresh(const std::shared_ptr<ZazMessageModel>& model)
{
    ZazSessionMessageContentView::refresh(model);
    auto* picture = messageAttachment<ZIZESnapchatAttachment>();
    if (!picture)
        return;
    imageView_->setImage(picture->showCoverImage());
    label_->setHidden(picture->isFired());
    longpressGesture_->setEnabled(!picture->isFired());
}

void ZIZESessionSnapchatContentView::layoutSubviews()
{
    ZazSessionMessageContentView::layoutSubviews();
    const auto content = contentRect();
    const auto& cover = imageView_->image();
    // Without a cover the picture shrinks to an empty size, and the label is then placed against
    // the content's origin.
    imageView_->setFrame({content.origin, cover ? cover->size() : ui::Size{}});
    const auto picture = imageView_->frame();
    const auto size = label_->frame().size;
    // An incoming picture from 10 to 110 puts the label at 110.5; for an outgoing one starting at
    // 100, a label 52 wide goes to 47.5.
    const double x = outgoing() ? picture.x() - kSnapchatLabelGap - size.width : picture.maxX() + kSnapchatLabelGap;
    label_->setFrame({x, picture.maxY() - kSnapchatLabelAboveBottom - size.height, size.width, size.height});
}

void ZIZESessionSnapchatContentView::onTouchUpInside(ui::Control& /*sender*/) { closeIfPresenting(); }

void ZIZESessionSnapchatContentView::onTouchUpOutside(ui::Control& /*sender*/) { closeIfPresenting(); }

void ZIZESessionSnapchatContentView::onLongPressDown(ui::GestureRecognizer& recognizer)
{
    if (recognizer.state() != ui::GestureRecognizer::State::Began || !mayOpen())
        return;
    // Disabled before the event goes out: if handling it led to a refresh, disabling afterwards
    // would undo what that refresh had set. A press refused above leaves the gesture enabled, so
    // it can be tried again after delivery.
    recognizer.setEnabled(false);
    goOpen();
}

bool ZIZESessionSnapchatContentView::mayOpen() const
{
    const auto* message = model() ? model()->message().get() : nullptr;
    return message && (!message->isOutgoingMsg || message->deliveryState == svc::im::DeliveryState::Delivered);
}

void ZIZESessionSnapchatContentView::goOpen() { sendEvent(kZazDemoEventNameOpenSnapPicture, nullptr, shared_from_this()); }

void ZIZESessionSnapchatContentView::goClose() { sendEvent(kZazDemoEventNameCloseSnapPicture, nullptr, shared_from_this()); }

void ZIZESessionSnapchatContentView::closeIfPresenting()
{
    // A short tap that opened nothing therefore sends no close event.
    if (zizepresent::presentedView(*this))
        goClose();
}

} // namespace kvr
