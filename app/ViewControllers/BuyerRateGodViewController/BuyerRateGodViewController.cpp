/*
 * Fills in the hooks of OrderRatingViewController for a buyer rating the god of an order. The
 * order's view model may be null until takeLoadedOrder sets it, so the hooks that read its fields
 * check for it first. A rating goes out through ratingRequest; ratingAccepted then records it in
 * the model, tells the opener and shows the notice that leads back.
 */
#include "ViewControllers/BuyerRateGodViewController/BuyerRateGodViewController.h"

#include "Models/HttpRequest/OrderRequests.h"
#include "Money.h"
#include "MySelfSingleton.h"
#include "Navigation/OrderLinks.h"
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "ViewControllers/OrderCenterViewController/OrderCenterViewController.h"

#include "ui/BarButtonItem.h"
#include "ui/Screen.h"

namespace kvr {

// The base class is initialised before the member, so the id is read before `model` is moved from.
// A null model gives an empty id.
BuyerRateGodViewController::BuyerRateGodViewController(std::shared_ptr<PlayOrderViewModel> model)
    : OrderRatingViewController("评价大神", model ? model->id.value_or("") : std::string()), playOrderViewModel_(std::move(model))
{
}

BuyerRateGodViewController::BuyerRateGodViewController(const MessageOrderViewModel& messageOrder)
    : OrderRatingViewController("评价大神", messageOrder.orderId())
{
}

bool BuyerRateGodViewController::paidLessThanTotal() const
{
    // Until an order is there the answer is false, which selects a slide of 100.
    if (!playOrderViewModel_)
        return false;
    const auto& order = playOrderViewModel_->playOrder;
    // Compared as Money, not as text, where "9" would rank above "10". A total of 50 with 45 paid
    // gives true; equal amounts give false.
    return Money::fromText(playOrderViewModel_->totalFee) > Money::fromText(order ? order->pay_fee : std::nullopt);
}

bool BuyerRateGodViewController::tableScrolls() const
{
    if (paidLessThanTotal())
        return ui::Screen::main().sizeClass() != ui::DeviceSizeClass::Inch5_5;
    return isSmallPhone();
}

double BuyerRateGodViewController::firstStarSlide() const { return paidLessThanTotal() ? 150 : 100; }

void BuyerRateGodViewController::installBackItemIfNeeded()
{
    if (ChatOpening::chatLiesBelowTop(*this, 2))
        navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withImage(
            ui::Image::named("navi_back"), backAction()));
}

ChatOpening::ChatPartner BuyerRateGodViewController::chatPartner() const { return OrderLinks::godOf(playOrderViewModel_.get()); }

void BuyerRateGodViewController::takeLoadedOrder(std::shared_ptr<PlayOrder> order)
{
    // The model passed by the opener is let go here. From now on the new one is marked by
    // ratingAccepted and handed to `done`.
    playOrderViewModel_ = std::make_shared<PlayOrderViewModel>(std::move(order), true, true);
}

void BuyerRateGodViewController::fillRows(RateUserInfoCell& header, CommentDetailTableViewCell& entry)
{
    if (playOrderViewModel_)
        header.configPlayOrderViewModel(*playOrderViewModel_, false, true);
    // Called without an order too, so the entry cell has to accept a null model.
    entry.configWithPlayOrderViewModel(playOrderViewModel_, CommentDetailTableViewCell::kEntryOrigin);
}

std::shared_ptr<net::Request> BuyerRateGodViewController::ratingRequest(const std::string& text, const std::string& score) const
{
    return std::make_shared<CreatePlayOrderRateRequest>(MySelfSingleton::sharedInstance().token(), text, score, playOrderId(), "1",
                                                        commentDetailTableViewCell()->rateTagView->selectArr);
}

void BuyerRateGodViewController::ratingAccepted(const std::string& text)
{
    if (playOrderViewModel_) {
        // The view model and its order each hold the flag, so both are set to agree.
        playOrderViewModel_->is_rate = "1";
        if (const auto& order = playOrderViewModel_->playOrder) {
            order->is_rate = "1";
            order->rate_content = text;
            order->rate_score = std::to_string(rateScore());
        }
    }
    // Runs before the notice, so the opener knows the result before the screen goes back. The
    // model may be null.
    if (done)
        done(true, playOrderViewModel_);
    showRatedNotice(backAction());
}

bool BuyerRateGodViewController::isBackTarget(const ui::ViewController& screen) const
{
    return dynamic_cast<const MessageOrderStatusViewController*>(&screen) || dynamic_cast<const MessageViewController*>(&screen) ||
           dynamic_cast<const OrderCenterViewController*>(&screen);
}

} // namespace kvr
