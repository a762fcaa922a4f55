#pragma once
// The session: the token and profile of the user who is logged in, or the guest token while a
// visitor uses the client. One shared object for the whole run, created from ".mySelfArchiver" in
// the documents folder on first use and written back there by whoever changes it (`archive`).
// Used on the main queue only.
//
// Every property has a getter and a setter named after it. Properties marked "never nothing" below
// never read as unset: reading one while unset stores an empty value (empty text, empty list, an
// empty god profile) and returns it. The other properties read as nothing while unset.
//
// A visitor's session holds the guest token (a build setting); a user is logged in while the token
// is neither empty nor the guest token (`isGuest`, `isLoggedIn`).
#include "Models/AccountModels.h"
#include "Models/GodModels.h"
#include "Models/StoreModels.h"

#include "foundation/Properties.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// What the session keeps, each property under its own name in the archive. Lists without a model
/// class keep the JSON elements as the server sent them (null while unset).
struct MySelfSingletonProperties {
    template <class T>
    using List = std::optional<std::vector<std::shared_ptr<T>>>;
    using Text = std::optional<std::string>;

    Text avatar;
    Text birthday;
    Text cardno;
    Text cash_balance;
    List<GodCategory> cat_list;
    List<GodCategory> apply_god_cat_list;
    std::optional<std::vector<std::string>> citys;
    Text company;
    Text coupon_count;
    Text createtime;
    Text cz_support_warn;
    Text dongtai_count;
    nlohmann::json dongtai_list;
    Text gender;
    Text give_money;
    nlohmann::json god_games;
    std::shared_ptr<GodInfo> god_model;
    Text god_refuse_reason;
    nlohmann::json group_list;
    Text hobbies;
    Text id;
    Text idcard;
    Text invite_code;
    Text is_auth;
    Text is_god;
    Text is_qiandao;
    Text is_set_pwd;
    Text is_sign_hx;
    Text is_signed;
    Text is_v_user;
    Text isbind;
    Text mobile;
    Text mobile_city;
    Text my_store_id;
    Text name;
    Text nickname;
    List<MyselfPhoto> photo_list;
    Text position;
    Text rate_count;
    Text rate_score;
    Text school;
    Text score;
    Text sign;
    Text signature;
    Text status;
    List<Store> store_list;
    Text token;
    Text user_token;
    Text type;
    Text view_type;
    Text kvr_balance;
    Text bank_name;
    Text bank_card_no;
    Text branch_bank;
    Text bank_city;
    nlohmann::json god_icons;
    Text auth_fail_reason;
    Text cover_image;
    Text source;
    nlohmann::json subscribeArray;
    Text is_watch_chat;
    Text is_have_yueorder;
    List<MyselfAptitude> cert_list;
};
KVR_DESCRIBE_STRUCT(MySelfSingletonProperties, (),
                    (avatar, birthday, cardno, cash_balance, cat_list, apply_god_cat_list, citys, company,
                     coupon_count, createtime, cz_support_warn, dongtai_count, dongtai_list, gender, give_money,
                     god_games, god_model, god_refuse_reason, group_list, hobbies, id, idcard, invite_code, is_auth,
                     is_god, is_qiandao, is_set_pwd, is_sign_hx, is_signed, is_v_user, isbind, mobile, mobile_city,
                     my_store_id, name, nickname, photo_list, position, rate_count, rate_score, school, score, sign,
                     signature, status, store_list, token, user_token, type, view_type, kvr_balance, bank_name, bank_card_no,
                     branch_bank, bank_city, god_icons, auth_fail_reason, cover_image, source, subscribeArray,
                     is_watch_chat, is_have_yueorder, cert_list))

// A property that reads as nothing while unset.
#define KVR_SESSION_PROPERTY(name, setter)                                                        \
    const auto& name() const { return properties_.name; }                                         \
    void setter(decltype(MySelfSingletonProperties::name) value) { properties_.name = std::move(value); }
// A property that never reads as nothing.
#define KVR_SESSION_NEVER_NOTHING(name, setter)                                                   \
    const auto& name() { return filled(properties_.name); }                                       \
    void setter(decltype(MySelfSingletonProperties::name) value) { properties_.name = std::move(value); }

class MySelfSingleton {
public:
    /// The file name of the session archive in the documents folder.
    static constexpr const char* kArchiveFileName = ".mySelfArchiver";

    /// The one session, read from the archive on the first call (an empty session when the
    /// archive is missing or damaged).
    static MySelfSingleton& sharedInstance();
    /// Forgets the shared session, so that the next sharedInstance() reads the archive again (tests).
    static void resetSharedInstance();

    /// The shared session becomes a fresh visitor's: every property unset but the guest token, so
    /// nothing of the previous user stays readable or is written back. Nothing is archived.
    static void logout();
    /// The same as logout.
    static void touristLogin();

    /// Writes the whole session to the archive, replacing it. A failed write is logged.
    void archive() const;

    /// Copies the user's fields into the session, the token included; "god_games", "mobile_city"
    /// and "rate_count" stay as they are. A record without a token leaves the session's token as it
    /// is, so such a reply never logs the user out. Does not archive.
    void updateWithMyself(const Myself& myself);
    /// The same, moving the fields out of a record the caller has no more use for.
    void updateWithMyself(Myself&& myself);

    /// The session belongs to a visitor: its token is the guest token.
    bool isGuest() const;
    /// A user is logged in: the token is neither empty nor the guest token.
    bool isLoggedIn() const;
    /// The logged-in user signed up on the web and has not completed the profile yet (`is_signed`
    /// "0", `source` "H5" in any letter case): the profile step is offered until it is done.
    bool awaitsProfileCompletion() const;

    KVR_SESSION_NEVER_NOTHING(avatar, setAvatar)
    KVR_SESSION_NEVER_NOTHING(birthday, setBirthday)
    KVR_SESSION_NEVER_NOTHING(cardno, setCardno)
    KVR_SESSION_NEVER_NOTHING(cash_balance, setCash_balance)
    KVR_SESSION_PROPERTY(cat_list, setCat_list)
    KVR_SESSION_PROPERTY(apply_god_cat_list, setApply_god_cat_list)
    KVR_SESSION_NEVER_NOTHING(citys, setCitys)
    KVR_SESSION_NEVER_NOTHING(company, setCompany)
    KVR_SESSION_NEVER_NOTHING(coupon_count, setCoupon_count)
    KVR_SESSION_NEVER_NOTHING(createtime, setCreatetime)
    KVR_SESSION_NEVER_NOTHING(cz_support_warn, setCz_support_warn)
    KVR_SESSION_NEVER_NOTHING(dongtai_count, setDongtai_count)
    KVR_SESSION_NEVER_NOTHING(dongtai_list, setDongtai_list)
    KVR_SESSION_NEVER_NOTHING(gender, setGender)
    KVR_SESSION_NEVER_NOTHING(give_money, setGive_money)
    KVR_SESSION_PROPERTY(god_games, setGod_games)
    KVR_SESSION_NEVER_NOTHING(god_model, setGod_model)
    KVR_SESSION_NEVER_NOTHING(god_refuse_reason, setGod_refuse_reason)
    KVR_SESSION_NEVER_NOTHING(group_list, setGroup_list)
    KVR_SESSION_PROPERTY(hobbies, setHobbies)
    KVR_SESSION_NEVER_NOTHING(id, setId)
    KVR_SESSION_NEVER_NOTHING(idcard, setIdcard)
    KVR_SESSION_NEVER_NOTHING(invite_code, setInvite_code)
    KVR_SESSION_NEVER_NOTHING(is_auth, setIs_auth)
    KVR_SESSION_NEVER_NOTHING(is_god, setIs_god)
    KVR_SESSION_NEVER_NOTHING(is_qiandao, setIs_qiandao)
    KVR_SESSION_NEVER_NOTHING(is_set_pwd, setIs_set_pwd)
    KVR_SESSION_NEVER_NOTHING(is_sign_hx, setIs_sign_hx)
    KVR_SESSION_NEVER_NOTHING(is_signed, setIs_signed)
    KVR_SESSION_NEVER_NOTHING(is_v_user, setIs_v_user)
    KVR_SESSION_NEVER_NOTHING(isbind, setIsbind)
    KVR_SESSION_NEVER_NOTHING(mobile, setMobile)
    KVR_SESSION_PROPERTY(mobile_city, setMobile_city)
    KVR_SESSION_NEVER_NOTHING(my_store_id, setMy_store_id)
    KVR_SESSION_PROPERTY(name, setName)
    KVR_SESSION_PROPERTY(nickname, setNickname)
    KVR_SESSION_NEVER_NOTHING(photo_list, setPhoto_list)
    KVR_SESSION_PROPERTY(position, setPosition)
    KVR_SESSION_NEVER_NOTHING(rate_count, setRate_count)
    KVR_SESSION_NEVER_NOTHING(rate_score, setRate_score)
    KVR_SESSION_NEVER_NOTHING(school, setSchool)
    KVR_SESSION_NEVER_NOTHING(score, setScore)
    KVR_SESSION_NEVER_NOTHING(sign, setSign)
    KVR_SESSION_NEVER_NOTHING(signature, setSignature)
    KVR_SESSION_NEVER_NOTHING(status, setStatus)
    KVR_SESSION_NEVER_NOTHING(store_list, setStore_list)
    const std::string& token() { return filled(properties_.token); }
    /// Also masks the token in every log line from now on.
    void setToken(std::optional<std::string> value);
    /// The user's public id, what lists, profiles and IM show of him (the token is his session, which
    /// no one else ever sees): the client compares listed people with it and is known by it over IM.
    KVR_SESSION_NEVER_NOTHING(user_token, setUser_token)
    KVR_SESSION_NEVER_NOTHING(type, setType)
    KVR_SESSION_NEVER_NOTHING(view_type, setView_type)
    KVR_SESSION_NEVER_NOTHING(kvr_balance, setKvr_balance)
    KVR_SESSION_NEVER_NOTHING(bank_name, setBank_name)
    KVR_SESSION_NEVER_NOTHING(bank_card_no, setBank_card_no)
    KVR_SESSION_NEVER_NOTHING(branch_bank, setBranch_bank)
    KVR_SESSION_NEVER_NOTHING(bank_city, setBank_city)
    KVR_SESSION_PROPERTY(god_icons, setGod_icons)
    KVR_SESSION_NEVER_NOTHING(auth_fail_reason, setAuth_fail_reason)
    KVR_SESSION_PROPERTY(cover_image, setCover_image)
    KVR_SESSION_PROPERTY(source, setSource)
    KVR_SESSION_PROPERTY(subscribeArray, setSubscribeArray)
    KVR_SESSION_PROPERTY(is_watch_chat, setIs_watch_chat)
    KVR_SESSION_PROPERTY(is_have_yueorder, setIs_have_yueorder)
    KVR_SESSION_PROPERTY(cert_list, setCert_list)

private:
    explicit MySelfSingleton(MySelfSingletonProperties properties);

    static std::filesystem::path archivePath();
    /// updateWithMyself's work, for a record to copy from (const) or to move from.
    template <class Record>
    void adopt(Record&& myself);

    template <class T>
    static T& filled(std::optional<T>& value)
    {
        if (!value)
            value.emplace();
        return *value;
    }
    static const nlohmann::json& filled(nlohmann::json& list);
    static const std::shared_ptr<GodInfo>& filled(std::shared_ptr<GodInfo>& godModel);

    MySelfSingletonProperties properties_;
};

#undef KVR_SESSION_PROPERTY
#undef KVR_SESSION_NEVER_NOTHING

} // namespace kvr
