/*
 * Shows a red envelope over a dimmed background and picks the content by who sent it and by its
 * status. initWithFrame makes the popover and runs build, which chooses the sender's view, the
 * receiver's view or the draw view and fills it; showInView later adds the popover to a host and
 * plays the opening. The first two views sit in a shared red card, while the draw view lies on the
 * popover itself and gives way to the card once its draw block runs. info_ keeps the data for that
 * second step.
 */
#include "Vender/KvrPopoverViewController/KvrCashGivePopoverView.h"

#include "MySelfSingleton.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/Animations.h"

namespace kvr {
namespace {

constexpr double kPopoverDimAlpha = 0.65;
constexpr double kPopoverCardCorner = 8;
constexpr double kPopoverOpeningScale = 1.1;

} // namespace

// Building is kept out of the constructor because initDrawUI calls weak_from_this, which gives an
// empty pointer until a shared_ptr owns the object.
std::shared_ptr<KvrCashGivePopoverView> KvrCashGivePopoverView::initWithFrame(ui::Rect frame, unsigned type, CashGiveInfo infoDic)
{
    auto popover = std::make_shared<KvrCashGivePopoverView>(Made(), frame, type);
    popover->build(infoDic);
    return popover;
}

KvrCashGivePopoverView::KvrCashGivePopoverView(Made, ui::Rect frame, unsigned type)
    : ui::View(frame), alertType(type), popupBgView_(std::make_shared<ui::View>(bounds()))
{
    popupBgView_->setBackgroundColor(ui::Color::blackColor().withAlpha(kPopoverDimAlpha));
    popupBgView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
}

// Makes the card on first use. Code that must not create one, such as animatePopupView and
// dismiss, reads the member redEnvelopesContainView_ and tests it for null.
const std::shared_ptr<ui::View>& KvrCashGivePopoverView::redEnvelopesContainView()
{
    if (!redEnvelopesContainView_) {
        redEnvelopesContainView_ = std::make_shared<ui::View>();
        redEnvelopesContainView_->setBackgroundColor(zv::toColor("CF3D36"));
    }
    return redEnvelopesContainView_;
}

const std::shared_ptr<MyRedEnvelopeView>& KvrCashGivePopoverView::myRedView()
{
    if (!myRedView_)
        myRedView_ = std::make_shared<MyRedEnvelopeView>();
    return myRedView_;
}

const std::shared_ptr<OthersDrawView>& KvrCashGivePopoverView::drawView()
{
    if (!drawView_)
        drawView_ = std::make_shared<OthersDrawView>();
    return drawView_;
}

const std::shared_ptr<OthersRedEnvelopeView>& KvrCashGivePopoverView::othersRedView()
{
    if (!othersRedView_)
        othersRedView_ = std::make_shared<OthersRedEnvelopeView>();
    return othersRedView_;
}

// A view counts as shown when it has a superview, whether that is the card or the popover. The
// result is null when build added no content.
std::shared_ptr<ui::View> KvrCashGivePopoverView::shownContent() const
{
    for (const ui::ViewPtr& content : {ui::ViewPtr(myRedView_), ui::ViewPtr(drawView_), ui::ViewPtr(othersRedView_)}) {
        if (content && content->superview())
            return content;
    }
    return nullptr;
}

// --- Building -----------------------------------------------------------------------------------

bool KvrCashGivePopoverView::isNamedReceiver() const
{
    const std::string receiver = cashGive ? cashGive->to_user_token.value_or("") : "";
    return receiver.empty() || receiver == MySelfSingleton::sharedInstance().user_token();
}

void KvrCashGivePopoverView::build(const CashGiveInfo& infoDic)
{
    // With another type the popover stays empty, without even the dimmed background.
    if (alertType != kRedEnvelopeType)
        return;
    addSubview(popupBgView_);
    info_ = infoDic;
    model = infoDic.model;
    cashGive = infoDic.cash;
    // A missing model or message counts as incoming, so the receiver's checks below then apply.
    const bool outgoing = model && model->message() && model->message()->isOutgoingMsg;
    if (outgoing) {
        initMyRedUI();
        myRedView()->fillData(info_);
        return;
    }
    if (!isNamedReceiver()) {
        KVR_LOGW("a red envelope for another user is not offered to this one");
        return;
    }
    const int status = ns::TextValue::intValue(cashGive ? cashGive->status.value_or("") : "");
    // Status 2, 3 or 4 goes straight to the red card, and 1 offers the draw view first. With any
    // other number only the dimmed background is shown.
    if (status == 2 || status == 3 || status == 4) {
        initRedEnvelopesUI();
        othersRedView()->fillData(info_);
    } else if (status == 1) {
        initDrawUI(info_);
    }
}

void KvrCashGivePopoverView::modifyImage(ui::View& view) const
{
    view.setClipsToBounds(true);
    view.setCornerRadius(cornerValue);
}

void KvrCashGivePopoverView::centre(ui::View& view) const
{
    view.setFrame({(bounds().width() - kCardWidth) / 2, (bounds().height() - kCardHeight) / 2, kCardWidth, kCardHeight});
}

void KvrCashGivePopoverView::placeInRedCard(const std::shared_ptr<ui::View>& content)
{
    // The corner value must be set before modifyImage, which reads it. The content is placed in
    // the card's own coordinates and so starts at 0, 0.
    cornerValue = kPopoverCardCorner;
    addSubview(redEnvelopesContainView());
    modifyImage(*redEnvelopesContainView());
    redEnvelopesContainView()->addSubview(content);
    centre(*redEnvelopesContainView());
    content->setFrame({0, 0, kCardWidth, kCardHeight});
}

void KvrCashGivePopoverView::initMyRedUI() { placeInRedCard(myRedView()); }

void KvrCashGivePopoverView::initRedEnvelopesUI() { placeInRedCard(othersRedView()); }

void KvrCashGivePopoverView::initDrawUI(const CashGiveInfo& infoDic)
{
    addSubview(drawView());
    drawView()->fillData(infoDic);
    centre(*drawView());
    std::weak_ptr<ui::View> weak = weak_from_this();
    // The draw view belongs to the popover, so the block holds the popover weakly; a strong
    // pointer would let the two keep each other alive. When it runs, the receiver's card replaces
    // the draw view and is filled from info_, the data given at build time.
    drawView()->setDrawBlock([weak] {
        auto self = std::static_pointer_cast<KvrCashGivePopoverView>(weak.lock());
        if (!self)
            return;
        self->drawView()->removeFromSuperview();
        self->initRedEnvelopesUI();
        self->othersRedView()->fillData(self->info_);
    });
}

// --- Showing and closing ------------------------------------------------------------------------

void KvrCashGivePopoverView::showInView(const std::shared_ptr<ui::View>& view)
{
    referenceView = view;
    std::weak_ptr<ui::View> weakHost = view;
    // The popover is kept alive by the queued task until it is added.
    gcd::async([self = shared_from_this(), weakHost] {
        auto host = weakHost.lock();
        if (!host)
            return;
        host->addSubview(self);
        std::static_pointer_cast<KvrCashGivePopoverView>(self)->animatePopupView();
    });
}

void KvrCashGivePopoverView::animatePopupView()
{
    if (alertType != kRedEnvelopeType)
        return;
    // The draw view sits on the layer itself and shows at once; only the red card opens.
    auto card = redEnvelopesContainView_;
    // The start state is set outside the animation, which then runs the card from scale 1.1 and
    // alpha 0 to scale 1 and alpha 1. The background's alpha also ends at 1, but its colour has an
    // alpha of 0.65, so the dimming stops at 0.65.
    if (card) {
        card->setTransform(ui::Transform::scale(kPopoverOpeningScale, kPopoverOpeningScale));
        card->setAlpha(0);
    }
    popupBgView_->setAlpha(0);
    ui::Animations::animate(
        kOpeningSeconds,
        [this, card] {
            popupBgView_->setAlpha(1);
            if (card) {
                card->setAlpha(1);
                card->setTransform(ui::Transform::identity());
            }
        },
        [card](bool) {
            if (card)
                card->setTransform(ui::Transform::identity());
        });
}

// Closes at once, without a fade. Showing the popover again works because animatePopupView brings
// the background and the card back from alpha 0.
void KvrCashGivePopoverView::dismiss()
{
    if (alertType != kRedEnvelopeType)
        return;
    popupBgView_->setAlpha(0);
    if (redEnvelopesContainView_) {
        redEnvelopesContainView_->setTransform(ui::Transform::identity());
        redEnvelopesContainView_->setAlpha(0);
    }
    removeFromSuperview();
}

void KvrCashGivePopoverView::dismissWithAnimation() { closePopupView(); }

// Plays the opening backwards for the background and the card; a draw view is not faded and goes
// when the popover is removed at the end. Unlike dismiss, this does not test the type.
void KvrCashGivePopoverView::closePopupView()
{
    auto card = redEnvelopesContainView_;
    ui::Animations::animate(
        kOpeningSeconds,
        [this, card] {
            popupBgView_->setAlpha(0);
            if (card) {
                card->setTransform(ui::Transform::scale(kPopoverOpeningScale, kPopoverOpeningScale));
                card->setAlpha(0);
            }
        },
        [weak = std::weak_ptr<ui::View>(weak_from_this())](bool) {
            if (auto self = weak.lock())
                self->removeFromSuperview();
        });
}

void KvrCashGivePopoverView::viewDidLayoutSubviews()
{
    // The centre comes from the host's bounds, so it fits when the popover covers the host. The
    // getter makes the card if there is none yet, but does not add it to the popover.
    if (auto host = referenceView.lock())
        redEnvelopesContainView()->setCenter({host->bounds().width() / 2, host->bounds().height() / 2});
}

// A touch that reaches the popover closes it without the fade.
void KvrCashGivePopoverView::touchesBegan(const ui::Touches&) { dismiss(); }

} // namespace kvr
