#pragma once
// The buyer's view of one play order: the order's fields as the buyer screens read them, the god as
// the other party, the money, rating and time texts, the god's gender colour, and the row heights
// of the order screens, all worked out once when the model is built (or updated), so that tables
// answer heights from stored numbers.
//
// Copied texts keep "absent" apart from "empty" (a VIP order carries "vip_title", possibly empty).
// Party fields come from the nested god ("god_model") of a detail reply (`isRequest`), else from the
// flat keys of a list row. Money is exact decimal: price × hours − reduce_money as "%.2f元", never
// below "0.01元". The model archives every property by name; a decoded model shows what it showed
// when archived, nothing is worked out again.
//
// The model does not turn the order's status into a text: each screen maps the state itself.
#include "Views/OrderViews/OrderViewFacts.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct PlayOrderViewModel : OrderViewFacts {
    std::shared_ptr<PlayOrder> playOrder;
    bool isRequest = false;
    bool isBuyer = true;

    // Copied from the order, besides the shared facts.
    std::optional<std::string> search_level;
    std::optional<std::string> mobile;
    std::optional<std::string> step;
    std::optional<std::string> steptime;
    std::vector<std::string> use_rate_tag;
    std::optional<std::string> score_jishu;
    std::optional<std::string> score_xinxiang;
    std::optional<std::string> score_sudu;
    std::optional<std::string> rate_score;
    std::optional<std::string> rate_content;
    std::optional<std::string> memo;
    std::optional<std::string> reduce_money;
    std::optional<std::string> request_god_gender;
    std::optional<std::string> vip_title;
    std::optional<std::string> is_can_shenshu;
    std::optional<std::string> is_show_again;
    std::optional<std::string> is_show_complete;
    std::optional<std::string> is_show_rate;
    std::optional<std::string> is_can_cancel;
    std::optional<std::string> order_status_desc;
    std::optional<std::string> is_show_share;

    // The god.
    std::optional<std::string> godAvatar;
    std::optional<std::string> godName; // empty while no god is attached
    std::optional<std::string> godToken;
    std::optional<std::string> contact;

    // Derived texts.
    std::string comment_rate;
    std::string rateTitle;
    std::string ratingCateWord;

    // Derived sizes, in points.
    double orderCenerTableViewCellHeight = 0;
    double orderCenerPriceTableViewCellHeight = 0;
    double rateCellHeight = 0;

    /// Empty; what decoding starts from.
    PlayOrderViewModel() = default;
    /// `initWithPlayOrder:isRequest:isBuyer:`: the order of a detail reply (`isRequest`) or of a list.
    PlayOrderViewModel(std::shared_ptr<PlayOrder> order, bool request, bool buyer);
    /// `initWithPlayOrder:isBuyer:`: a row of an order list.
    PlayOrderViewModel(std::shared_ptr<PlayOrder> order, bool buyer) : PlayOrderViewModel(std::move(order), false, buyer) {}

    /// The buyer's model of the "result" of a detail reply; a result that is no order shows empty texts.
    static std::shared_ptr<PlayOrderViewModel> buyerDetail(const nlohmann::json& result);

    /// Works every copied, party and derived property out again from `playOrder`.
    void updatePlayOrderViewModel();

private:
    void copyOrder(const PlayOrder& order);
    void deriveTexts(const PlayOrder& order);
    void measure(const PlayOrder& order);
    void takeParty(const PlayOrder& order);
};
KVR_DESCRIBE_STRUCT(PlayOrderViewModel, (OrderViewFacts),
                    (playOrder, isRequest, isBuyer, search_level, mobile, step, steptime, use_rate_tag, score_jishu,
                     score_xinxiang, score_sudu, rate_score, rate_content, memo, reduce_money, request_god_gender,
                     vip_title, is_can_shenshu, is_show_again, is_show_complete, is_show_rate, is_can_cancel,
                     order_status_desc, is_show_share, godAvatar, godName, godToken, contact, comment_rate, rateTitle,
                     ratingCateWord, orderCenerTableViewCellHeight, orderCenerPriceTableViewCellHeight, rateCellHeight))

} // namespace kvr
