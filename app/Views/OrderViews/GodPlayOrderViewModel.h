#pragma once
// The god's view of one play order: the buyer as the other party (from "buyer_model" of a detail
// reply, `isRequest`, else from the flat keys of a list row), the god's income ("total_fee" less the
// service charge "rate_money", "%.2f", never below "0.01"), the god's own rating of the buyer, the
// category unit first, the list's short begin time, and the row heights of the god's screens,
// worked out once when the model is built or updated. Not archived.
#include "Views/OrderViews/OrderViewFacts.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class GodPlayOrderViewModel : public OrderViewFacts {
public:
    /// `initWithPlayOrder:isRequest:`.
    GodPlayOrderViewModel(std::shared_ptr<PlayOrder> order, bool request);

    /// Works every copied, party and derived property out again from `playOrder`.
    void updateGodPlayOrderViewModel();
    /// Replaces `status` alone ("2" once the god accepted, "0" once the god refused).
    void updateStatus(std::string value) { status = std::move(value); }
    /// Replaces `pre_status` alone.
    void updatePrestatus(std::string value) { pre_status = std::move(value); }

    const std::shared_ptr<PlayOrder>& playOrder() const { return playOrder_; }
    bool isRequest = false;
    /// The god has rated the buyer: "god_is_rate" is exactly "1".
    bool godIsRate() const { return godIsRate_; }

    // Copied from the order, besides the shared facts.
    std::optional<std::string> god_rate_score;
    std::optional<std::string> god_rate_content;
    std::vector<std::string> god_rate_tag;
    std::optional<std::string> user_id;
    /// From "buyer_model".
    std::optional<std::string> mobile;
    std::optional<std::string> customer_rate_count;

    // The buyer.
    std::optional<std::string> userToken;
    std::optional<std::string> userName;
    std::optional<std::string> userAvatar;

    // Derived.
    std::string user_comment_rate;
    double godOrderDetailCellHeight = 0;
    double godOrderDetailPriceCellHeight = 0;

private:
    void copyOrder(const PlayOrder& order);
    void deriveTexts(const PlayOrder& order);
    void measure();
    void takeParty(const PlayOrder& order);

    std::shared_ptr<PlayOrder> playOrder_;
    bool godIsRate_ = false;
};

} // namespace kvr
