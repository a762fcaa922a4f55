#pragma once
// The buyer's rating of the god of a finished order ("评价大神"), sent as "CreatePlayOrderRate".
// The order is always loaded afresh; opened from a chat only its id is known until then. The
// table scrolls on every phone but the 5.5-inch class when the order cost more than was paid,
// otherwise only on phones of neither the 4.7- nor the 5.5-inch class; the first star slides it up
// by 150 (more than paid) or 100.
//
// An accepted rating marks the order rated ("is_rate" "1", the text and the whole stars), runs
// `done` with YES and the order, shows "评价成功" for 1 s and then goes back to the first order-status
// channel, chat or order centre from the bottom of the stack (one screen back without any). With the
// chat two below this screen, the bar's back item ("navi_back") goes back the same way.
// `ShensuBlockActionBlock` is taken from openers and kept: this screen offers no appeal.
#include "Models/MessageOrderViewModel.h"
#include "ViewControllers/OrderRatingViewController/OrderRatingViewController.h"
#include "Views/OrderViews/PlayOrderViewModel.h"

#include <functional>
#include <memory>

namespace kvr {

class BuyerRateGodViewController : public OrderRatingViewController {
public:
    /// `initWithPlayOrderViewModel:`.
    explicit BuyerRateGodViewController(std::shared_ptr<PlayOrderViewModel> model);
    /// `initWithMessageOrderViewModel:`: the chat's order, by its id alone.
    explicit BuyerRateGodViewController(const MessageOrderViewModel& messageOrder);

    const std::shared_ptr<PlayOrderViewModel>& playOrderViewModel() const { return playOrderViewModel_; }

    std::function<void(bool rated, const std::shared_ptr<PlayOrderViewModel>& model)> done;
    void setDone(std::function<void(bool, const std::shared_ptr<PlayOrderViewModel>&)> block) { done = std::move(block); }
    std::function<void()> ShensuBlockActionBlock;
    void setShensuBlockActionBlock(std::function<void()> block) { ShensuBlockActionBlock = std::move(block); }

protected:
    bool hasViewModel() const override { return playOrderViewModel_ != nullptr; }
    bool loadsOrderAlways() const override { return true; }
    const OrderViewFacts* facts() const override { return playOrderViewModel_.get(); }
    ChatOpening::ChatPartner chatPartner() const override;
    bool tableScrolls() const override;
    double firstStarSlide() const override;
    void installBackItemIfNeeded() override;
    void takeLoadedOrder(std::shared_ptr<PlayOrder> order) override;
    void fillRows(RateUserInfoCell& header, CommentDetailTableViewCell& entry) override;
    std::shared_ptr<net::Request> ratingRequest(const std::string& text, const std::string& score) const override;
    void ratingAccepted(const std::string& text) override;
    bool isBackTarget(const ui::ViewController& screen) const override;

private:
    /// The order cost more than the buyer paid (a coupon covered part of it).
    bool paidLessThanTotal() const;

    std::shared_ptr<PlayOrderViewModel> playOrderViewModel_;
};

} // namespace kvr
