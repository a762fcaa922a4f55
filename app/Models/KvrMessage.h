#pragma once
// A notice of the service's notify feed ("GetIncNotify"), in one of its two channels: "notify" (the
// system notices) and "order" (the order-status notices). Every notice has a kind (`notify_type`),
// a text, two times and at most one sub-model for the object it is about:
//
//   channel  kind                                                        sub-model
//   system   "invite_join_group"                                         invite_group_model
//   system   "group_apply"                                               group_apply_model
//   system   "created_withdraw"                                          withdraw_model
//   system   "new_user_register"                                         user_guides
//   system   "new_god_pass"                                              god_guides
//   system   "coupon_user_receive"                                       coupon_model
//   system   "buyer_rated_playorder", "warning_user_auth",               none (text only)
//            "user_auth_pass", "user_auth_no_pass",
//            "god_item_apply_pass", "god_item_apply_no_pass"
//   order    "play_order_create", "play_order_create_to_user",          play_order_model, out_id
//            "play_order_approve", "play_order_god_pass",
//            "play_order_god_refuse", "play_order_exprised",
//            "play_order_auto_finish_god", "play_order_auto_finish_user",
//            "play_order_auto_remind", "buyer_canceled_order",
//            "buyer_canceled_order_to_buyer", "buyer_finished_order",
//            "customer_choosed_god", "customer_yue_success",
//            "order_time_end", "request_exprised", "request_order_canceled",
//            "handling_complaints_success", "handling_complaints_fail"
//
// Any other kind is a plain text notice. An order notice carries the play order it is about in
// `play_order_model` and the order's id in `out_id` (the published order's id for
// "request_order_canceled" and "request_exprised"); the order screens write the order's new state
// into `play_order_model`, so that the notice's row shows it. Every model here archives field by
// field under its property names, so a list of notices reads back with all its sub-models.
#include "Models/KvrModel.h"
#include "Models/WalletModels.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// A notice's copy of the play order it is about.
struct PlayOrderModel : KvrModel {
    std::optional<std::string> id;
    std::optional<std::string> user_id;
    std::optional<std::string> god_id;
    std::optional<std::string> store_id;
    std::optional<std::string> store_region_id;
    std::optional<std::string> store_region_name;
    std::optional<std::string> begin_time;
    std::optional<std::string> end_time;
    std::optional<std::string> price;
    std::optional<std::string> service_fee;
    std::optional<std::string> total_fee;
    std::optional<std::string> create_time;
    std::optional<std::string> confirm_time;
    std::optional<std::string> status;
    std::optional<std::string> pre_status;
    std::optional<std::string> finish_time;
    std::optional<std::string> is_rate;
    std::optional<std::string> is_shensu;
    std::optional<std::string> buyer_token;
    std::optional<std::string> nickname;
    std::optional<std::string> avatar;
    std::optional<std::string> gender;
    std::optional<std::string> birthday;
    std::optional<std::string> cat_icon;
    std::optional<std::string> distance;
    std::optional<std::string> play_poi_name;
    std::optional<std::string> god_avatar;
    std::optional<std::string> god_nickname;
    std::optional<std::string> play_category;
    std::optional<std::string> cat_name;
    std::optional<std::string> is_online;
    std::optional<std::string> god_is_rate;
    std::optional<std::string> unit;
    std::optional<std::string> hours;
    std::optional<std::string> is_show_complete;
};
KVR_DESCRIBE_STRUCT(PlayOrderModel, (KvrModel),
                    (id, user_id, god_id, store_id, store_region_id, store_region_name, begin_time, end_time, price,
                     service_fee, total_fee, create_time, confirm_time, status, pre_status, finish_time, is_rate,
                     is_shensu, buyer_token, nickname, avatar, gender, birthday, cat_icon, distance, play_poi_name,
                     god_avatar, god_nickname, play_category, cat_name, is_online, god_is_rate, unit, hours,
                     is_show_complete))

/// A member's request to join a group ("group_apply").
struct GroupApplyModel : KvrModel {
    std::optional<std::string> group_member_id;
    std::optional<std::string> create_time;
    std::optional<std::string> status;
    std::optional<std::string> role;
    std::optional<std::string> renqi;
    std::optional<std::string> user_token;
    std::optional<std::string> nickname;
    std::optional<std::string> avatar;
    std::optional<std::string> gender;
    std::optional<std::string> birthday;
    std::optional<std::string> groupname;
    std::optional<std::string> apply_content;
    std::optional<std::string> play_games;
};
KVR_DESCRIBE_STRUCT(GroupApplyModel, (KvrModel),
                    (group_member_id, create_time, status, role, renqi, user_token, nickname, avatar, gender, birthday,
                     groupname, apply_content, play_games))

/// An invitation into a group ("invite_join_group").
struct GroupInviteModel : KvrModel {
    std::optional<std::string> invite_id;
    std::optional<std::string> create_time;
    std::optional<std::string> nickname;
    std::optional<std::string> group_id;
    std::optional<std::string> group_name;
    std::optional<std::string> group_avatar;
    std::optional<std::string> is_group_owner;
};
KVR_DESCRIBE_STRUCT(GroupInviteModel, (KvrModel),
                    (invite_id, create_time, nickname, group_id, group_name, group_avatar, is_group_owner))

/// A god's response to a published order.
struct GodResponseModel : KvrModel {
    std::optional<std::string> response_id;
    std::optional<std::string> request_id;
    std::optional<std::string> god_id;
    std::optional<std::string> god_avatar;
};
KVR_DESCRIBE_STRUCT(GodResponseModel, (KvrModel), (response_id, request_id, god_id, god_avatar))

/// A withdrawal to a bank card ("created_withdraw"); `cash` in yuan.
struct Withdraw : KvrModel {
    std::optional<std::string> approve_result;
    std::optional<std::string> approve_time;
    std::optional<std::string> approve_user;
    std::optional<std::string> bank_card_no;
    std::optional<std::string> bank_city;
    std::optional<std::string> branch_bank;
    std::optional<std::string> bank_name;
    std::optional<std::string> bank_username;
    std::optional<std::string> cash;
    std::optional<std::string> create_time;
    std::optional<std::string> id;
    std::optional<std::string> memo;
    std::optional<std::string> status;
    std::optional<std::string> user_id;
    std::optional<std::string> expect_pay_time;
};
KVR_DESCRIBE_STRUCT(Withdraw, (KvrModel),
                    (approve_result, approve_time, approve_user, bank_card_no, bank_city, branch_bank, bank_name,
                     bank_username, cash, create_time, id, memo, status, user_id, expect_pay_time))

/// One item of the new user's guide card ("new_user_register").
struct NewUserInfoModel : KvrModel {
    std::optional<std::string> desc; // "description"
    std::optional<std::string> guides_index;
    std::optional<std::string> img_icon;
    std::optional<std::string> link;
    std::optional<std::string> title;
    std::optional<std::string> must_look;
    static constexpr SubstitutedKey substitutedKeys[] = {{"desc", "description"}};
};
KVR_DESCRIBE_STRUCT(NewUserInfoModel, (KvrModel), (desc, guides_index, img_icon, link, title, must_look))

/// One item of a new god's guide ("new_god_pass").
struct GodGuideItemModel : KvrModel {
    std::optional<std::string> descriptionText; // "description"
    std::optional<std::string> img_icon;
    std::optional<std::string> link;
    std::optional<std::string> title;
    std::optional<std::string> must_look;
    static constexpr SubstitutedKey substitutedKeys[] = {{"descriptionText", "description"}};
};
KVR_DESCRIBE_STRUCT(GodGuideItemModel, (KvrModel), (descriptionText, img_icon, link, title, must_look))

struct KvrMessage : KvrModel {
    std::optional<std::string> id;
    std::optional<std::string> to_user_token;
    std::optional<std::string> context;
    std::optional<std::string> create_time;
    std::optional<std::string> update_time;
    std::optional<std::string> notify_type;
    std::optional<std::string> out_id;
    std::optional<std::string> status;
    std::shared_ptr<PlayOrderModel> play_order_model;
    std::shared_ptr<GroupApplyModel> group_apply_model;
    std::shared_ptr<GroupInviteModel> invite_group_model;
    std::shared_ptr<GodResponseModel> god_response_model;
    std::shared_ptr<Withdraw> withdraw_model;
    std::vector<std::shared_ptr<NewUserInfoModel>> user_guides;
    std::vector<std::shared_ptr<GodGuideItemModel>> god_guides;
    std::shared_ptr<Coupon> coupon_model;
};
KVR_DESCRIBE_STRUCT(KvrMessage, (KvrModel),
                    (id, to_user_token, context, create_time, update_time, notify_type, out_id, status, play_order_model,
                     group_apply_model, invite_group_model, god_response_model, withdraw_model, user_guides, god_guides,
                     coupon_model))

} // namespace kvr
