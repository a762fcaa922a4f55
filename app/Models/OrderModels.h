#pragma once
// Play orders: one paid appointment to play between a buyer and a god. A row of an order list carries
// the other party flat ("nickname", "avatar", "god_token" or "user_token"); the detail of one order
// carries both parties nested ("god_model", "buyer_model"). Every property is writable: callers
// mirror on their copy what a successful call has done (see the mirror operations of PlayOrder).
#include "Models/KvrModel.h"

#include "foundation/Date.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// The god of a detailed order.
struct OrderSeller : KvrModel {
    std::optional<std::string> avatar;
    std::optional<std::string> birthday;
    std::optional<std::string> comment_rate;
    std::optional<std::string> contact;
    std::optional<std::string> gender;
    std::optional<std::string> god_id;
    std::optional<std::string> is_view_contact;
    std::optional<std::string> isbind;
    std::optional<std::string> nickname;
    std::optional<std::string> playgames;
    std::optional<std::string> score;
    std::optional<std::string> sign;
    std::optional<std::string> user_token;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
};
KVR_DESCRIBE_STRUCT(OrderSeller, (KvrModel),
                    (avatar, birthday, comment_rate, contact, gender, god_id, is_view_contact, isbind, nickname,
                     playgames, score, sign, user_token, lat, lng))

/// The buyer of a detailed order.
struct OrderBuyer : KvrModel {
    std::optional<std::string> avatar;
    std::optional<std::string> birthday;
    std::optional<std::string> gender;
    std::optional<std::string> is_god;
    std::optional<std::string> is_v_user;
    std::optional<std::string> isbind;
    std::optional<std::string> nickname;
    std::optional<std::string> playgames;
    std::optional<std::string> rate_count;
    std::optional<std::string> rate_score;
    std::optional<std::string> user_token;
    std::optional<std::string> mobile;
    std::optional<std::string> customer_rate_count;
};
KVR_DESCRIBE_STRUCT(OrderBuyer, (KvrModel),
                    (avatar, birthday, gender, is_god, is_v_user, isbind, nickname, playgames, rate_count, rate_score,
                     user_token, mobile, customer_rate_count))

/// Values of a play order's "status".
namespace PlayOrderStatus {
inline constexpr char kCancelled[] = "0";
inline constexpr char kWaitingForGod[] = "1";
inline constexpr char kConfirmed[] = "2";
inline constexpr char kFinished[] = "3";
inline constexpr char kCancelledAfterConfirmation[] = "4";
inline constexpr char kOverdue[] = "5";
inline constexpr char kCollectingResponses[] = "6";
inline constexpr char kAwaitingChoice[] = "7";
inline constexpr char kClosed[] = "8";
} // namespace PlayOrderStatus

/// Values of a cancelled order's "pre_status".
namespace PlayOrderPreStatus {
inline constexpr char kRefusedByGod[] = "12";
inline constexpr char kVoided[] = "13";
} // namespace PlayOrderPreStatus

/// Values of "order_type".
namespace PlayOrderType {
inline constexpr char kPublished[] = "2";
inline constexpr char kShownFinished[] = "3";
inline constexpr char kEvent[] = "4";
} // namespace PlayOrderType

/// Where an order stands, as the order screens read its status.
enum class PlayOrderState {
    cancelled,                  // "0": by the buyer, by the god's refusal or by the server
    waitingForGod,              // "1"
    toBeServed,                 // "2" before "begin_time" (or when it cannot be read)
    inProgress,                 // "2" from "begin_time" on
    finished,                   // "3", and every order of type "3"
    cancelledAfterConfirmation, // "4"
    voided,                     // "4" with "pre_status" "13"
    overdue,                    // "5"
    collectingResponses,        // "6" and "7"
    closed,                     // "8"
    unknown,                    // any other value: no status text, opens the unfinished-order detail
};

/// How the god answered a direct order, as the reply to "ApprovePlayOrder" tells it.
enum class PlayOrderApproval {
    accepted,           // accepted now, or confirmed already
    refused,            // refused now, or refused meanwhile by the server
    cancelledMeanwhile, // cancelled before the god answered
    timedOut,           // the god answered too late
};

/// Which side of an order a screen shows: the buyer's or the god's.
enum class OrderSide { buyer, god };

struct PlayOrder : KvrModel {
    std::optional<std::string> id;
    std::optional<std::string> user_id;
    std::optional<std::string> god_id;
    std::optional<std::string> store_id;
    std::optional<std::string> begin_time;
    std::optional<std::string> end_time;
    std::optional<std::string> price;
    std::optional<std::string> reduce_money;
    std::optional<std::string> total_fee;
    std::optional<std::string> pay_fee;
    std::optional<std::string> extra_fee;
    std::optional<std::string> pay_type;
    std::optional<std::string> account_type;
    std::optional<std::string> create_time;
    std::optional<std::string> confirm_time;
    std::optional<std::string> status;
    std::optional<std::string> pre_status;
    std::optional<std::string> finish_time;
    std::optional<std::string> is_rate;
    std::optional<std::string> is_shensu;
    std::optional<std::string> rate_score;
    std::optional<std::string> rate_content;
    std::optional<std::string> rate_time;
    std::optional<std::string> god_is_rate;
    std::optional<std::string> memo;
    std::optional<std::string> coupon_id;
    std::optional<std::string> hours;
    std::optional<std::string> order_type;
    std::optional<std::string> play_category;
    std::optional<std::string> game_name;
    std::optional<std::string> request_god_gender;
    std::optional<std::string> request_price;
    std::optional<std::string> play_city;
    std::optional<std::string> play_poi_name;
    std::optional<std::string> play_poi_lat;
    std::optional<std::string> play_poi_lng;
    std::optional<std::string> play_poi_address;
    std::optional<std::string> avatar;
    std::optional<std::string> nickname;
    std::optional<std::string> gender;
    std::optional<std::string> birthday;
    std::optional<std::string> is_god;
    std::optional<std::string> cat_icon;
    std::optional<std::string> can_shensu_hours;
    std::optional<std::string> love_count;
    std::optional<std::string> god_user_id;
    std::optional<std::string> contact;
    std::optional<std::string> is_view_contact;
    std::optional<std::string> god_token;
    std::optional<std::string> play_category_name;
    std::optional<std::string> user_token;
    std::optional<std::string> god_rate_score;
    std::optional<std::string> god_rate_content;
    std::optional<std::string> god_rate_create_time;
    std::optional<std::string> buyer_rate_count;
    std::optional<std::string> buyer_rate_score;
    std::optional<std::string> score_jishu;
    std::optional<std::string> score_xinxiang;
    std::optional<std::string> score_sudu;
    std::shared_ptr<OrderBuyer> buyer_model;
    std::shared_ptr<OrderSeller> god_model;
    std::optional<std::string> vip_home_page;
    std::optional<std::string> vip_title;
    std::optional<std::string> vip_share_link;
    std::optional<std::string> vip_share_img;
    std::optional<std::string> is_free;
    std::optional<std::string> is_online;
    std::optional<std::string> search_level;
    nlohmann::json cattag_list; // as sent: [{"star": "1".."5", "value": [tag texts]}]
    std::vector<std::string> god_rate_tag;
    std::vector<std::string> use_rate_tag;
    std::optional<std::string> is_can_shenshu;
    std::optional<std::string> step;
    std::optional<std::string> is_show_again;
    std::optional<std::string> is_show_complete;
    std::optional<std::string> is_show_rate;
    std::optional<std::string> steptime;
    std::optional<std::string> user_comment_rate;
    std::optional<std::string> mobile;
    std::optional<std::string> rate_money;
    std::optional<std::string> unit;
    std::optional<std::string> cat_unit;
    std::optional<std::string> is_can_cancel;
    std::optional<std::string> order_status_desc;
    std::optional<std::string> is_show_share;

    /// Where the order stands at `now` ("begin_time" splits a confirmed order into to be served and
    /// in progress). A "status" that is no number counts as "0".
    PlayOrderState state(ns::Date now) const;
    /// The buyer has appealed: the screens show "已申诉" and no actions, whatever the status.
    bool isAppealed() const;

    // What the client's copy mirrors after a successful call.
    /// "ApprovePlayOrder": the god's answer, or the server's word that it came too late.
    void mirrorApproval(PlayOrderApproval approval);
    /// "CancelPlayOrder": a confirmed order becomes "4", one waiting for the god "0"; others stay.
    void mirrorBuyerCancellation();
    /// "BuyerConfirmPlayOrder" (or "already completed"): finished at step "6", no completion offered
    /// any more.
    void mirrorBuyerCompletion();
    /// "CreatePlayOrderRate": the buyer's rating of the god.
    void mirrorBuyerRating(std::string score, std::string content);
    /// "GodRateBuyer": the god's rating of the buyer.
    void mirrorGodRating(std::string score, std::string content);
    /// "BuyerPlayOrderShenSu": the buyer has appealed.
    void mirrorAppeal();
    /// An appeal decided for the buyer: a confirmed or finished order is voided and refunded.
    void mirrorAppealDecidedForBuyer();
};
KVR_DESCRIBE_STRUCT(PlayOrder, (KvrModel),
                    (id, user_id, god_id, store_id, begin_time, end_time, price, reduce_money, total_fee, pay_fee,
                     extra_fee, pay_type, account_type, create_time, confirm_time, status, pre_status, finish_time,
                     is_rate, is_shensu, rate_score, rate_content, rate_time, god_is_rate, memo, coupon_id, hours,
                     order_type, play_category, game_name, request_god_gender, request_price, play_city,
                     play_poi_name, play_poi_lat, play_poi_lng, play_poi_address, avatar, nickname, gender, birthday,
                     is_god, cat_icon, can_shensu_hours, love_count, god_user_id, contact, is_view_contact, god_token,
                     play_category_name, user_token, god_rate_score, god_rate_content, god_rate_create_time,
                     buyer_rate_count, buyer_rate_score, score_jishu, score_xinxiang, score_sudu, buyer_model,
                     god_model, vip_home_page, vip_title, vip_share_link, vip_share_img, is_free, is_online,
                     search_level, cattag_list, god_rate_tag, use_rate_tag, is_can_shenshu, step, is_show_again,
                     is_show_complete, is_show_rate, steptime, user_comment_rate, mobile, rate_money, unit, cat_unit,
                     is_can_cancel, order_status_desc, is_show_share))

/// The other party of an order, as one side's screens show it; unset values read as empty text.
struct OrderParty {
    std::string nickname;
    std::string avatar;
    std::string contact;
    std::string is_view_contact;
    std::string user_token;
    std::string mobile;
    std::string birthday;
    std::string gender;
};

/// The buyer's action buttons on a list row; an absent title is a hidden button.
struct OrderRowActions {
    std::optional<std::string> first;  // "再次下单" or "申诉订单"
    std::optional<std::string> second; // "完成订单" or "评价大神"
};

/// The values the order screens derive from one order, seen from one side.
class PlayOrderDisplay {
public:
    PlayOrderDisplay(const PlayOrder& order, OrderSide side) : order_(order), side_(side) {}

    /// The other party: from the nested party of a detail, else from the flat keys of a list row.
    OrderParty otherParty() const;
    /// The price unit: the buyer prefers "unit", the god "cat_unit"; each falls back on the other.
    std::string unitText() const;
    /// "%@ %@%@": begin time, hours and unit.
    std::string timeLineText() const;
    /// Buyer: price × hours − "reduce_money" as "%.2f元"; 0 or less shows "0.01元".
    std::string buyerAmountText() const;
    /// The coupon line of the payment detail: "-" + ("total_fee" − "pay_fee") + "元", or "-" +
    /// "total_fee" when the buyer paid 0.01.
    std::string couponLineText() const;
    /// God: "total_fee" − "rate_money" as "%.2f"; 0 or less shows "0.01".
    std::string godIncomeText() const;
    /// "专业水平 %@   沟通能力 %@   守时 %@" of the three sub-scores.
    std::string rateScoresText() const;
    /// The category's rating tags per star level: element 0 holds the tags of one star.
    std::array<std::vector<std::string>, 5> rateTagsByStar() const;
    /// The buyer's list-row buttons: none for an appealed or a free order.
    OrderRowActions buyerRowActions() const;

    /// The colour of a party's gender: "1" is 009BDD, any other FF88A0.
    static std::string genderColorHex(const std::string& gender);

private:
    const PlayOrder& order_;
    OrderSide side_;
};

} // namespace kvr
