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
#include "Models/KvrModel.h"
#include "Models/OrderModels.h"

#include "ui/Color.h"
#include "ui/ColorArchiving.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

struct PlayOrderViewModel : KvrModel {
    /// The row height of the party cell of the order detail.
    static constexpr double kPlayDetailsCellHeight = 170;

    std::shared_ptr<PlayOrder> playOrder;
    bool isRequest = false;
    bool isBuyer = true;

    // Copied from the order.
    std::optional<std::string> id;
    std::optional<std::string> search_level;
    std::optional<std::string> catName; // "play_category_name"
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
    std::optional<std::string> order_type;
    std::optional<std::string> catIcon;
    std::optional<std::string> mobile;
    std::optional<std::string> rate_money;
    std::optional<std::string> step;
    std::optional<std::string> steptime;
    std::vector<std::string> use_rate_tag;
    std::optional<std::string> score_jishu;
    std::optional<std::string> score_xinxiang;
    std::optional<std::string> score_sudu;
    std::optional<std::string> is_rate;
    std::optional<std::string> rate_score;
    std::optional<std::string> rate_content;
    std::optional<std::string> memo;
    std::optional<std::string> is_shensu;
    std::optional<std::string> reduce_money;
    std::optional<std::string> pre_status;
    std::optional<std::string> request_god_gender;
    std::optional<std::string> vip_title;
    std::optional<std::string> is_online;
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
    std::string unit;
    std::string comment_rate;
    std::string constellation;
    ui::Color genderColor;
    std::string totalPriceText;
    std::string feeStaticText;
    std::string rateTitle;
    std::string ratingCateWord;
    std::string rateShowTime;

    // Derived sizes, in points.
    double orderCenerTableViewCellHeight = 0;
    double orderCenerPriceTableViewCellHeight = 0;
    double playDetailsTableViewCellHeight = 0;
    double feeForOrderCellHeight = 0;
    double rateCellHeight = 0;
    double commentDetailsTableViewCellHeight = 0;
    double categoryContainWidth = 0;

    /// Empty; what decoding starts from.
    PlayOrderViewModel() = default;
    /// `initWithPlayOrder:isRequest:isBuyer:`: the order of a detail reply (`isRequest`) or of a list.
    PlayOrderViewModel(std::shared_ptr<PlayOrder> order, bool request, bool buyer);
    /// `initWithPlayOrder:isBuyer:`: a row of an order list.
    PlayOrderViewModel(std::shared_ptr<PlayOrder> order, bool buyer) : PlayOrderViewModel(std::move(order), false, buyer) {}

    /// Works every copied, party and derived property out again from `playOrder`.
    void updatePlayOrderViewModel();

private:
    void copyOrder(const PlayOrder& order);
    void deriveTexts(const PlayOrder& order);
    void measure(const PlayOrder& order);
    void takeParty(const PlayOrder& order);
};
KVR_DESCRIBE_STRUCT(PlayOrderViewModel, (KvrModel),
                    (playOrder, isRequest, isBuyer, id, search_level, catName, hours, lat, lng, playPoiName,
                     playPoiAddress, beginTime, endTime, price, totalFee, status, order_type, catIcon, mobile, rate_money,
                     step, steptime, use_rate_tag, score_jishu, score_xinxiang, score_sudu, is_rate, rate_score,
                     rate_content, memo, is_shensu, reduce_money, pre_status, request_god_gender, vip_title, is_online,
                     is_can_shenshu, is_show_again, is_show_complete, is_show_rate, is_can_cancel, order_status_desc,
                     is_show_share, godAvatar, godName, godToken, contact, unit, comment_rate, constellation,
                     genderColor, totalPriceText, feeStaticText, rateTitle, ratingCateWord, rateShowTime,
                     orderCenerTableViewCellHeight, orderCenerPriceTableViewCellHeight, playDetailsTableViewCellHeight,
                     feeForOrderCellHeight, rateCellHeight, commentDetailsTableViewCellHeight, categoryContainWidth))

} // namespace kvr
