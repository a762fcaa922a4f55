#pragma once
// The current user as the server describes it, and the small models of the same family: the album
// photos, the aptitudes, the answer to a verification SMS and the holder that archives a Myself.
#include "Models/GodModels.h"
#include "Models/KvrModel.h"
#include "Models/StoreModels.h"

#include "foundation/Date.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// One picture of the current user's album.
struct MyselfPhoto : KvrModel {
    std::optional<std::string> create_time;
    std::optional<std::string> id; // sent as "photo_id" to delete the photo
    std::optional<std::string> orderno;
    std::optional<std::string> picurl;
    std::optional<std::string> status;
    std::optional<std::string> user_id;
};
KVR_DESCRIBE_STRUCT(MyselfPhoto, (KvrModel), (create_time, id, orderno, picurl, status, user_id))

/// The current user's aptitude (qualification) for one kind of aptitude ("cert_id").
struct MyselfAptitude : KvrModel {
    std::optional<std::string> cert_id;
    std::optional<std::string> cert_level;
    std::optional<std::string> id;
    std::optional<std::string> memo;
    std::vector<std::string> pic_urls;
    std::optional<std::string> refuse_reason;
    std::optional<std::string> status; // "0" in review, "1" approved, "2" rejected
    std::optional<std::string> is_editing;
};
KVR_DESCRIBE_STRUCT(MyselfAptitude, (KvrModel),
                    (cert_id, cert_level, id, memo, pic_urls, refuse_reason, status, is_editing))

/// Where the user's application for an aptitude stands, as the aptitude lists show it.
namespace aptitudestatus {
constexpr unsigned kInReview = 0;
constexpr unsigned kOnline = 1;
constexpr unsigned kRejected = 2;
constexpr unsigned kNotApplied = 3;

/// The state the application's "status" text names ("0", "1", "2"); nothing for any other text,
/// which leaves a list row as it was.
std::optional<unsigned> of(const MyselfAptitude& aptitude);
/// Whether a change of an approved application waits for review ("is_editing" "1").
bool isEditing(const MyselfAptitude& aptitude);
} // namespace aptitudestatus

/// The answer to "SendVericode"; kept with the screen, never acted on.
struct Vericode : KvrModel {
    std::optional<std::string> match_str;
    std::optional<std::string> send_channel;
};
KVR_DESCRIBE_STRUCT(Vericode, (KvrModel), (match_str, send_channel))

/// A user and the moment of the ban; made in code, never mapped or archived.
struct BannedUser : KvrModel {
    std::optional<std::string> userToken;
    std::optional<ns::Date> bannedDate;
};

/// The logged-in user: the result of every sign-in and sign-up and of "GetMemberInfo". Money is
/// yuan as decimal text. The lists without a model class keep the JSON elements as they came.
struct Myself : KvrModel {
    std::optional<std::string> avatar;
    std::optional<std::string> birthday; // "yyyy-MM-dd"
    std::optional<std::string> cardno;
    std::optional<std::string> cash_balance;
    std::vector<std::shared_ptr<GodCategory>> cat_list;
    std::vector<std::shared_ptr<GodCategory>> apply_god_cat_list;
    std::vector<std::string> citys;
    std::optional<std::string> company;
    std::optional<std::string> coupon_count;
    std::optional<std::string> createtime;
    std::optional<std::string> cz_support_warn;
    std::optional<std::string> dongtai_count;
    nlohmann::json dongtai_list;
    std::optional<std::string> gender; // "1" male, "0" female
    std::optional<std::string> give_money;
    nlohmann::json god_games;
    std::shared_ptr<GodInfo> god_model;
    std::optional<std::string> god_refuse_reason;
    nlohmann::json group_list;
    std::optional<std::string> hobbies;
    std::optional<std::string> id;
    std::optional<std::string> idcard;
    std::optional<std::string> invite_code;
    std::optional<std::string> is_auth; // "1" verified, "2" waiting for review, "3" refused
    std::optional<std::string> is_god;
    std::optional<std::string> is_qiandao;
    std::optional<std::string> is_set_pwd;
    std::optional<std::string> is_sign_hx;
    std::optional<std::string> is_signed; // "0": profile not completed yet
    std::optional<std::string> is_v_user;
    std::optional<std::string> isbind;
    std::optional<std::string> mobile;
    std::optional<std::string> mobile_city;
    std::optional<std::string> my_store_id;
    std::optional<std::string> name;
    std::optional<std::string> nickname;
    std::vector<std::shared_ptr<MyselfPhoto>> photo_list;
    std::optional<std::string> position;
    std::optional<std::string> rate_count;
    std::optional<std::string> rate_score;
    std::optional<std::string> school;
    std::optional<std::string> score;
    std::optional<std::string> sign;
    std::optional<std::string> signature;
    std::optional<std::string> status;
    std::vector<std::shared_ptr<Store>> store_list;
    std::optional<std::string> token; // the session, known only to this device
    std::optional<std::string> user_token; // the user's public id: what lists, profiles and IM show of him
    std::optional<std::string> type;
    std::optional<std::string> view_type; // "1", "2" or "3", see SetUserViewTypeRequest
    std::optional<std::string> kvr_balance;
    std::optional<std::string> bank_name;
    std::optional<std::string> bank_card_no;
    std::optional<std::string> branch_bank;
    std::optional<std::string> bank_city;
    nlohmann::json god_icons;
    std::optional<std::string> auth_fail_reason;
    std::optional<std::string> cover_image;
    std::optional<std::string> source; // "H5" (any case): made on the web pages
    std::optional<std::string> is_chat;
    nlohmann::json subscribeArray;
    std::optional<std::string> is_watch_chat;
    std::optional<std::string> is_have_yueorder;
    std::vector<std::shared_ptr<MyselfAptitude>> cert_list;
};
KVR_DESCRIBE_STRUCT(Myself, (KvrModel),
                    (avatar, birthday, cardno, cash_balance, cat_list, apply_god_cat_list, citys, company,
                     coupon_count, createtime, cz_support_warn, dongtai_count, dongtai_list, gender, give_money,
                     god_games, god_model, god_refuse_reason, group_list, hobbies, id, idcard, invite_code, is_auth,
                     is_god, is_qiandao, is_set_pwd, is_sign_hx, is_signed, is_v_user, isbind, mobile, mobile_city,
                     my_store_id, name, nickname, photo_list, position, rate_count, rate_score, school, score, sign,
                     signature, status, store_list, token, user_token, type, view_type, kvr_balance, bank_name, bank_card_no,
                     branch_bank, bank_city, god_icons, auth_fail_reason, cover_image, source, is_chat,
                     subscribeArray, is_watch_chat, is_have_yueorder, cert_list))

/// Puts one Myself into an archive.
struct MyselfCache {
    std::shared_ptr<Myself> myself;
};
KVR_DESCRIBE_STRUCT(MyselfCache, (), (myself))

} // namespace kvr
