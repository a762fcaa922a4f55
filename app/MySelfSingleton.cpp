#include "MySelfSingleton.h"

#include "KvrSettings.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"

#include <mutex>

namespace kvr {
namespace {

std::unique_ptr<MySelfSingleton>& sharedSlot()
{
    static std::unique_ptr<MySelfSingleton> session;
    return session;
}

std::mutex& sharedMutex()
{
    static std::mutex mutex;
    return mutex;
}

void maskInLogs(const std::optional<std::string>& token)
{
    if (token)
        ns::Log::registerSecret(*token);
}

} // namespace

MySelfSingleton::MySelfSingleton(MySelfSingletonProperties properties) : properties_(std::move(properties))
{
    maskInLogs(properties_.token);
}

MySelfSingleton& MySelfSingleton::sharedInstance()
{
    std::lock_guard lock(sharedMutex());
    auto& session = sharedSlot();
    if (!session) {
        auto archived = ns::KeyedArchiver::unarchiveObjectWithFile<MySelfSingletonProperties>(archivePath());
        session.reset(new MySelfSingleton(archived.value_or(MySelfSingletonProperties{})));
    }
    return *session;
}

void MySelfSingleton::resetSharedInstance()
{
    std::lock_guard lock(sharedMutex());
    sharedSlot().reset();
}

void MySelfSingleton::logout()
{
    auto& session = sharedInstance();
    session.properties_ = MySelfSingletonProperties{};
    session.setToken(KvrSettings::current()->guestToken);
}

void MySelfSingleton::touristLogin()
{
    logout();
}

std::filesystem::path MySelfSingleton::archivePath()
{
    return ns::DataRoot::documents() / kArchiveFileName;
}

void MySelfSingleton::archive() const
{
    ns::KeyedArchiver::archiveRootObject(properties_, archivePath());
}

void MySelfSingleton::updateWithMyself(const Myself& myself)
{
    auto& p = properties_;
    p.avatar = myself.avatar;
    p.birthday = myself.birthday;
    p.cardno = myself.cardno;
    p.cash_balance = myself.cash_balance;
    p.cat_list = myself.cat_list;
    p.apply_god_cat_list = myself.apply_god_cat_list;
    p.citys = myself.citys;
    p.company = myself.company;
    p.coupon_count = myself.coupon_count;
    p.createtime = myself.createtime;
    p.cz_support_warn = myself.cz_support_warn;
    p.dongtai_count = myself.dongtai_count;
    p.dongtai_list = myself.dongtai_list;
    p.gender = myself.gender;
    p.give_money = myself.give_money;
    p.god_model = myself.god_model;
    p.god_refuse_reason = myself.god_refuse_reason;
    p.group_list = myself.group_list;
    p.hobbies = myself.hobbies;
    p.id = myself.id;
    p.idcard = myself.idcard;
    p.invite_code = myself.invite_code;
    p.is_auth = myself.is_auth;
    p.is_god = myself.is_god;
    p.is_qiandao = myself.is_qiandao;
    p.is_set_pwd = myself.is_set_pwd;
    p.is_sign_hx = myself.is_sign_hx;
    p.is_signed = myself.is_signed;
    p.is_v_user = myself.is_v_user;
    p.isbind = myself.isbind;
    p.mobile = myself.mobile;
    p.my_store_id = myself.my_store_id;
    p.name = myself.name;
    p.nickname = myself.nickname;
    p.photo_list = myself.photo_list;
    p.position = myself.position;
    p.rate_score = myself.rate_score;
    p.school = myself.school;
    p.score = myself.score;
    p.sign = myself.sign;
    p.signature = myself.signature;
    p.status = myself.status;
    p.store_list = myself.store_list;
    if (myself.token && !myself.token->empty())
        setToken(myself.token);
    else
        KVR_LOGW("the user record carries no token; the session keeps its own");
    p.type = myself.type;
    p.view_type = myself.view_type;
    p.kvr_balance = myself.kvr_balance;
    p.bank_name = myself.bank_name;
    p.bank_card_no = myself.bank_card_no;
    p.branch_bank = myself.branch_bank;
    p.bank_city = myself.bank_city;
    p.god_icons = myself.god_icons;
    p.auth_fail_reason = myself.auth_fail_reason;
    p.cover_image = myself.cover_image;
    p.source = myself.source;
    p.subscribeArray = myself.subscribeArray;
    p.is_watch_chat = myself.is_watch_chat;
    p.is_have_yueorder = myself.is_have_yueorder;
    p.cert_list = myself.cert_list;
}

void MySelfSingleton::setToken(std::optional<std::string> value)
{
    maskInLogs(value);
    properties_.token = std::move(value);
}

bool MySelfSingleton::isGuest() const
{
    return properties_.token == KvrSettings::current()->guestToken;
}

bool MySelfSingleton::isLoggedIn() const
{
    return properties_.token && !properties_.token->empty() && !isGuest();
}

const nlohmann::json& MySelfSingleton::filled(nlohmann::json& list)
{
    if (list.is_null())
        list = nlohmann::json::array();
    return list;
}

const std::shared_ptr<GodInfo>& MySelfSingleton::filled(std::shared_ptr<GodInfo>& godModel)
{
    if (!godModel)
        godModel = std::make_shared<GodInfo>();
    return godModel;
}

} // namespace kvr
