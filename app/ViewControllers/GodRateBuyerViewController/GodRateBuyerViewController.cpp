/*
 * Supplies what is particular to a god rating a buyer, while the base class
 * OrderRatingViewController runs the screen through the overrides here. The order's view model is
 * the shared state: it is given at construction or built by takeLoadedOrder, then read by the rows
 * and the chat partner. An accepted rating is written into the order behind that view model before
 * the screen is left, so the opener's callback receives the updated order.
 */
#include "ViewControllers/GodRateBuyerViewController/GodRateBuyerViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "MySelfSingleton.h"
#include "Navigation/OrderLinks.h"
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"

namespace kvr {

// The base class is initialised before the members, so the id is read from `model` before it is
// moved away. A null model or a missing id gives an empty order id.
GodRateBuyerViewController::GodRateBuyerViewController(std::shared_ptr<GodPlayOrderViewModel> model, bool isFromKVRMessage)
    : OrderRatingViewController("评价用户", model ? model->id.value_or("") : std::string()),
      godPlayOrderViewModel_(std::move(model)),
      isFromKVRMessage_(isFromKVRMessage)
{
}

// Leaves the view model null, which makes hasViewModel() false until takeLoadedOrder supplies one.
GodRateBuyerViewController::GodRateBuyerViewController(const MessageOrderViewModel& messageOrder)
    : OrderRatingViewController("评价用户", messageOrder.orderId())
{
}

void GodRateBuyerViewController::installBackItemIfNeeded()
{
    if (isFromKVRMessage_)
        navigationItem().setLeftBarButtonItem(
            KvrNestUtility::getNaviBackBarButtonItem(backAction()));
}

ChatOpening::ChatPartner GodRateBuyerViewController::chatPartner() const { return OrderLinks::buyerOf(godPlayOrderViewModel_.get()); }

void GodRateBuyerViewController::takeLoadedOrder(std::shared_ptr<PlayOrder> order)
{
    godPlayOrderViewModel_ = std::make_shared<GodPlayOrderViewModel>(std::move(order), true);
}

void GodRateBuyerViewController::fillRows(RateUserInfoCell& header, CommentDetailTableViewCell& entry)
{
    // Without an order the header row is left as it is, while the entry row is still configured
    // and is handed the null pointer.
    if (godPlayOrderViewModel_)
        header.configGodPlayOrderViewModel(*godPlayOrderViewModel_, false, true);
    entry.configWithGodPlayOrderViewModel(godPlayOrderViewModel_, CommentDetailTableViewCell::kEntryOrigin);
}

std::shared_ptr<net::Request> GodRateBuyerViewController::ratingRequest(const std::string& text, const std::string& score) const
{
    // The tags are read from the entry cell when the request is built, so that cell must exist by
    // then.
    return std::make_shared<GodRateBuyerRequest>(MySelfSingleton::sharedInstance().token(), text, score, playOrderId(), "1",
                                                 commentDetailTableViewCell()->rateTagView->selectArr);
}

void GodRateBuyerViewController::ratingAccepted(const std::string& text)
{
    if (godPlayOrderViewModel_) {
        // The order is changed in place through its pointer, so whoever shares it sees the rating
        // without loading it again.
        if (const auto& order = godPlayOrderViewModel_->playOrder()) {
            order->god_is_rate = "1";
            order->god_rate_content = text;
            order->god_rate_score = std::to_string(rateScore());
        }
    }
    showRatedNotice();
    // Leaving may release this screen: what `done` needs is taken first.
    const auto keep = shared_from_this();
    backBarButtonItemAction();
    if (done)
        done(true, godPlayOrderViewModel_);
}

bool GodRateBuyerViewController::isBackTarget(const ui::ViewController& screen) const
{
    // The cast also accepts subclasses of the order-status screen.
    return dynamic_cast<const MessageOrderStatusViewController*>(&screen) != nullptr;
}

} // namespace kvr
