#pragma once
// The god's rating of the buyer of an order ("评价用户"), sent as "GodRateBuyer". The order is loaded
// only when no view model was given (opened from a chat by the order's id). The table scrolls, and
// the first star slides it up by 100, only on phones of neither the 4.7- nor the 5.5-inch class.
//
// An accepted rating marks the order rated by the god ("god_is_rate" "1", the text and the whole
// stars), shows "评价成功" for 1 s, goes back at once to the first order-status channel from the
// bottom of the stack (one screen back without one) and then runs `done` with YES and the order.
// Opened with `isFromKVRMessage`, the bar's back item ("navi_back.png") goes back the same way.
#include "Models/MessageOrderViewModel.h"
#include "ViewControllers/OrderRatingViewController/OrderRatingViewController.h"
#include "Views/OrderViews/GodPlayOrderViewModel.h"

#include <functional>
#include <memory>

namespace kvr {

class GodRateBuyerViewController : public OrderRatingViewController {
public:
    /// `initWithGodPlayOrderViewModel:` and `initWithGodPlayOrderViewModel:isFromKVRMessage:`.
    explicit GodRateBuyerViewController(std::shared_ptr<GodPlayOrderViewModel> model, bool isFromKVRMessage = false);
    /// `initWithMessageOrderViewModel:`: the chat's order, by its id alone.
    explicit GodRateBuyerViewController(const MessageOrderViewModel& messageOrder);

    const std::shared_ptr<GodPlayOrderViewModel>& godPlayOrderViewModel() const { return godPlayOrderViewModel_; }
    bool isFromKVRMessage() const { return isFromKVRMessage_; }

    std::function<void(bool rated, const std::shared_ptr<GodPlayOrderViewModel>& model)> done;
    void setDone(std::function<void(bool, const std::shared_ptr<GodPlayOrderViewModel>&)> block) { done = std::move(block); }

protected:
    bool hasViewModel() const override { return godPlayOrderViewModel_ != nullptr; }
    bool loadsOrderAlways() const override { return false; }
    const OrderViewFacts* facts() const override { return godPlayOrderViewModel_.get(); }
    ChatOpening::ChatPartner chatPartner() const override;
    bool tableScrolls() const override { return isSmallPhone(); }
    double firstStarSlide() const override { return 100; }
    void installBackItemIfNeeded() override;
    void takeLoadedOrder(std::shared_ptr<PlayOrder> order) override;
    void fillRows(RateUserInfoCell& header, CommentDetailTableViewCell& entry) override;
    std::shared_ptr<net::Request> ratingRequest(const std::string& text, const std::string& score) const override;
    void ratingAccepted(const std::string& text) override;
    bool isBackTarget(const ui::ViewController& screen) const override;

private:
    std::shared_ptr<GodPlayOrderViewModel> godPlayOrderViewModel_;
    bool isFromKVRMessage_ = false;
};

} // namespace kvr
