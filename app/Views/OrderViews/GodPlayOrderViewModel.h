#pragma once
// The god's view of one play order: the buyer as the other party (from "buyer_model" of a detail
// reply, `isRequest`, else from the flat keys of a list row), the god's income ("total_fee" less the
// service charge "rate_money", "%.2f", never below "0.01"), the god's own rating of the buyer, the
// category unit first, the list's short begin time, and the row heights of the god's screens,
// worked out once when the model is built or updated. Not archived.
#include "Models/OrderModels.h"

#include "ui/Color.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class GodPlayOrderViewModel {
public:
    static constexpr double kPlayDetailsCellHeight = 170;

    /// `initWithPlayOrder:isRequest:`.
    GodPlayOrderViewModel(std::shared_ptr<PlayOrder> order, bool isRequest);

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

    // Copied from the order.
    std::optional<std::string> id;
    std::optional<std::string> catName;
    std::optional<std::string> hours;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> playPoiName;
    std::optional<std::string> playPoiAddress;
    std::optional<std::string> beginTime;
    std::optional<std::string> endTime;
    std::optional<std::string> price;
    std::optional<std::string> totalFee;
    std::optional<std::string> status;
    std::optional<std::string> pre_status;
    std::optional<std::string> order_type;
    std::optional<std::string> catIcon;
    std::optional<std::string> is_rate;
    std::optional<std::string> is_shensu;
    std::optional<std::string> is_online;
    std::optional<std::string> god_rate_score;
    std::optional<std::string> god_rate_content;
    std::vector<std::string> god_rate_tag;
    std::optional<std::string> rate_money;
    std::optional<std::string> user_id;
    /// From "buyer_model".
    std::optional<std::string> mobile;
    std::optional<std::string> customer_rate_count;

    // The buyer.
    std::optional<std::string> userToken;
    std::optional<std::string> userName;
    std::optional<std::string> userAvatar;

    // Derived texts.
    std::string unit;
    std::string user_comment_rate;
    std::string rateShowTime;
    std::string feeStaticText;
    std::string constellation;
    ui::Color genderColor;
    std::string totalPriceText;

    // Derived sizes, in points.
    double godOrderDetailCellHeight = 0;
    double godOrderDetailPriceCellHeight = 0;
    double playDetailsTableViewCellHeight = 0;
    double feeForOrderCellHeight = 0;
    double commentDetailsTableViewCellHeight = 0;
    double categoryContainWidth = 0;

private:
    void copyOrder(const PlayOrder& order);
    void deriveTexts(const PlayOrder& order);
    void measure();
    void takeParty(const PlayOrder& order);

    std::shared_ptr<PlayOrder> playOrder_;
    bool godIsRate_ = false;
};

} // namespace kvr
