/*
 * Lets the receiver claim an envelope and reports success through drawBlock. fillData stores the
 * record, and a tap on the coin runs drawAction, which starts the animations and the request side
 * by side, neither waiting for the other. The flag claiming_ links the steps: it is set when the
 * request is sent, cleared by a reply or a failure, and blocks further taps in between. The
 * callbacks hold the view weakly, because the popover can be closed while a claim is under way.
 */
#include "Vender/KvrPopoverViewController/OthersDrawView.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/WalletRequests.h"
#include "MySelfSingleton.h"
#include "Vender/KvrPopoverViewController/RedEnvelopeLooks.h"

#include "foundation/Log.h"
#include "foundation/PrintableText.h"
#include "ui/Animations.h"
#include "ui/LayerAnimation.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <string>
#include <vector>

namespace kvr {
namespace {

constexpr double kDrawMessageSeconds = 0.5;

std::string knotFrameName(int frame) { return "knot" + std::to_string(frame); }

} // namespace

OthersDrawView::OthersDrawView(ui::Rect frame)
    : ui::View(frame), bgImageView_(std::make_shared<ui::ImageView>(ui::Image::named("cashgivebg"))),
      knotImageView_(std::make_shared<ui::ImageView>(ui::Image::named(knotFrameName(1)))), drawBtn_(std::make_shared<ui::Button>())
{
    drawBtn_->setBackgroundImage(ui::Image::named("cashcoin"));
    drawBtn_->setAccessibilityLabel("开红包");
    drawBtn_->setFrame({magrginLeft(), kCoinTop, redenvelope::scaled(83), redenvelope::scaled(85.5)});
    addSubview(bgImageView_);
    // The knot is a child of the card, so its frame is in the card's coordinates, while the coin
    // is placed in those of the whole view and, added last, lies above the card.
    bgImageView_->addSubview(knotImageView_);
    addSubview(drawBtn_);
    // The coin belongs to this view and is tapped only while the view shows it.
    drawBtn_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { drawAction(); });
}

double OthersDrawView::magrginLeft()
{
    switch (ui::Screen::main().sizeClass()) {
    case ui::DeviceSizeClass::Inch5_5:
        return 76;
    case ui::DeviceSizeClass::Inch4_7:
        return 82;
    default:
        return 88;
    }
}

void OthersDrawView::fillData(const CashGiveInfo& info)
{
    // Unlike the fillData of the envelope views, this also takes over a null record, and a claim
    // then carries no envelope id.
    cashGive = info.cash;
}

void OthersDrawView::layoutSubviews()
{
    const ui::Point middle{bounds().width() / 2, bounds().height() / 2};
    const double bgWidth = redenvelope::scaled(201);
    const double bgHeight = redenvelope::scaled(238);
    bgImageView_->setFrame({middle.x - bgWidth / 2, middle.y - bgHeight / 2, bgWidth, bgHeight});
    const double knotWidth = redenvelope::scaled(55);
    const double knotHeight = redenvelope::scaled(32);
    // The knot sits slightly right of the card's middle and well above it. On a screen 320 wide
    // the card is 201 by 238, so the centre is (105.5, 64) and the knot's frame starts at (78,
    // 48).
    const ui::Point knotCentre{bgWidth / 2 + redenvelope::scaled(5), bgHeight / 2 - redenvelope::scaled(55)};
    knotImageView_->setFrame({knotCentre.x - knotWidth / 2, knotCentre.y - knotHeight / 2, knotWidth, knotHeight});
    ui::View::layoutSubviews();
}

void OthersDrawView::drawAction()
{
    if (claiming_)
        return;
    std::vector<ui::ImagePtr> frames;
    for (int frame = 1; frame <= kKnotFrames; ++frame)
        frames.push_back(ui::Image::named(knotFrameName(frame)));
    // The still picture becomes the last frame, so that the knot does not fall back to its first
    // frame when the single run of the animation images ends.
    knotImageView_->setImage(ui::Image::named(knotFrameName(kKnotFrames)));
    knotImageView_->setAnimationImages(std::move(frames));
    knotImageView_->animationDuration = kOpeningSeconds;
    knotImageView_->animationRepeatCount = 1;
    knotImageView_->startAnimating();

    // Puts the coin back at its starting height first. After an attempt that did not succeed it
    // rests at 123 + 23 - 10 = 136, and a new tap would otherwise start the drop from there.
    ui::Rect coin = drawBtn_->frame();
    coin.origin.y = kCoinTop;
    drawBtn_->setFrame(coin);
    coin.origin.y = kCoinTop + kCoinDrop;
    ui::Animations::animate(kOpeningSeconds, [button = drawBtn_.get(), coin] { button->setFrame(coin); },
                            [back = ui::weakAction(this, &OthersDrawView::springBackAnimation)](bool) { back(); });
    sendGetCashGiveRequest();
}

void OthersDrawView::springBackAnimation()
{
    const ui::Point from = drawBtn_->center();
    const ui::Point to{from.x, from.y - 10};
    // The final centre is set before the spring is added, so the coin already stands where the
    // animation ends and does not jump back afterwards.
    drawBtn_->setCenter(to);
    drawBtn_->addAnimation(ui::LayerAnimation::spring("center", from, to, 16, 6), "center");
}

void OthersDrawView::sendGetCashGiveRequest()
{
    // Set before the request starts, so that an answer can only clear the flag after it was set.
    claiming_ = true;
    const std::optional<std::string> envelopeId = cashGive ? cashGive->id : std::nullopt;
    auto request = std::make_shared<GetCashGiveRequest>(MySelfSingleton::sharedInstance().token(), envelopeId);
    request->start([answered = ui::weakCall(this, &OthersDrawView::claimAnswered)](
                       const std::shared_ptr<net::Request>& done) { answered(done->responseJSONObject()); },
                   [weak = std::weak_ptr<ui::View>(weak_from_this())](const std::shared_ptr<net::Request>& failed) {
                       KVR_LOGW("GetCashGive failed: HTTP {} {}", failed->responseStatusCode(),
                                ns::printable(failed->responseString()));
                       // A failed request shows no message; it only frees the coin for another
                       // tap. The cast down is valid because the weak pointer was taken from this
                       // very view.
                       if (auto self = std::static_pointer_cast<OthersDrawView>(weak.lock()))
                           self->claiming_ = false;
                   });
}

void OthersDrawView::claimAnswered(const nlohmann::json& reply)
{
    // Cleared before the outcome is looked at, so the coin works again after a refusal, and before
    // drawBlock runs, since that may replace this view.
    claiming_ = false;
    const auto result = KvrResult::fromReply(reply);
    if (result.succeeded()) {
        if (drawBlock)
            drawBlock();
        return;
    }
    KvrNestUtility::showTextHudInView(this, true, result.msg, kDrawMessageSeconds);
}

} // namespace kvr
