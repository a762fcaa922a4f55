/*
 * Keeps the current user's session as one shared object, loaded from its archive on first use and
 * changed in memory afterwards. A user record from the server is poured in through adopt, while
 * logout swaps everything for an empty guest session. Tokens enter through the constructor or
 * setToken, and both register them with the log. Changes reach the disk only through archive(),
 * which no other method here calls.
 */
#include "MySelfSingleton.h"

#include "KvrSettings.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"

#include <mutex>
#include <type_traits>
#include <utility>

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
    // Reads the member, because the parameter has already been moved from.
    maskInLogs(properties_.token);
}

MySelfSingleton& MySelfSingleton::sharedInstance()
{
    // Held while the archive is read, so two first callers cannot each build a session. The mutex
    // is not recursive: nothing called under it may come back to sharedInstance or
    // resetSharedInstance.
    std::lock_guard lock(sharedMutex());
    auto& session = sharedSlot();
    if (!session) {
        auto archived = ns::KeyedArchiver::unarchiveObjectWithFile<MySelfSingletonProperties>(archivePath());
        // When no archive can be read, the session starts with default properties and not with the
        // guest token, which logout sets.
        session.reset(new MySelfSingleton(archived.value_or(MySelfSingletonProperties{})));
    }
    return *session;
}

void MySelfSingleton::resetSharedInstance()
{
    std::lock_guard lock(sharedMutex());
    // Destroys the session, so references obtained from sharedInstance earlier must not be used
    // afterwards. The next sharedInstance call reads the archive again.
    sharedSlot().reset();
}

void MySelfSingleton::logout()
{
    auto& session = sharedInstance();
    // Clears every property first, then sets the guest token; the other way round the token would
    // be wiped too. The archive keeps the former user until archive() is called.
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

void MySelfSingleton::updateWithMyself(const Myself& myself) { adopt(myself); }

void MySelfSingleton::updateWithMyself(Myself&& myself) { adopt(std::move(myself)); }

// For an lvalue argument Record is deduced as a reference, so `Record&&` collapses to an lvalue
// reference and fields are copied; for an rvalue it stays an rvalue reference and they are moved.
// The `decltype(auto)` of `take` passes that reference on without making a copy.
template <class Record>
void MySelfSingleton::adopt(Record&& myself)
{
    // Each field is copied from a record the caller keeps and moved from one it gives up.
    const auto take = [](auto& field) -> decltype(auto) {
        if constexpr (std::is_rvalue_reference_v<Record&&>)
            return std::move(field);
        else
            return std::as_const(field);
    };
    // Plain assignment replaces the old value even when the record's field is empty, so a partial
    // record clears what it leaves out. The token below is the exception.
    auto& p = properties_;
    p.avatar = take(myself.avatar);
    p.birthday = take(myself.birthday);
    p.cardno = take(myself.cardno);
    p.cash_balance = take(myself.cash_balance);
    p.cat_list = take(myself.cat_list);
    p.apply_god_cat_list = take(myself.apply_god_cat_list);
    p.citys = take(myself.citys);
    p.company = take(myself.company);
    p.coupon_count = take(myself.coupon_count);
    p.createtime = take(myself.createtime);
    p.cz_support_warn = take(myself.cz_support_warn);
    p.dongtai_count = take(myself.dongtai_count);
    p.dongtai_list = take(myself.dongtai_list);
    p.gender = take(myself.gender);
    p.give_money = take(myself.give_money);
    p.god_model = take(myself.god_model);
    p.god_refuse_reason = take(myself.god_refuse_reason);
    p.group_list = take(myself.group_list);
    p.hobbies = take(myself.hobbies);
    p.id = take(myself.id);
    p.idcard = take(myself.idcard);
    p.invite_code = take(myself.invite_code);
    p.is_auth = take(myself.is_auth);
    p.is_god = take(myself.is_god);
    p.is_qiandao = take(myself.is_qiandao);
    p.is_set_pwd = take(myself.is_set_pwd);
    p.is_sign_hx = take(myself.is_sign_hx);
    p.is_signed = take(myself.is_signed);
    p.is_v_user = take(myself.is_v_user);
    p.isbind = take(myself.isbind);
    p.mobile = take(myself.mobile);
    p.my_store_id = take(myself.my_store_id);
    p.name = take(myself.name);
    p.nickname = take(myself.nickname);
    p.photo_list = take(myself.photo_list);
    p.position = take(myself.position);
    p.rate_score = take(myself.rate_score);
    p.school = take(myself.school);
    p.score = take(myself.score);
    p.sign = take(myself.sign);
    p.signature = take(myself.signature);
    p.status = take(myself.status);
    p.store_list = take(myself.store_list);
    // Overwriting the token with a missing or empty one would make isLoggedIn false. The check
    // comes before take, which may move the text away, and setToken is used so that the new token
    // is registered with the log.
    if (myself.token && !myself.token->empty())
        setToken(take(myself.token));
    else
        KVR_LOGW("the user record carries no token; the session keeps its own");
    p.user_token = take(myself.user_token);
    p.type = take(myself.type);
    p.view_type = take(myself.view_type);
    p.kvr_balance = take(myself.kvr_balance);
    p.bank_name = take(myself.bank_name);
    p.bank_card_no = take(myself.bank_card_no);
    p.branch_bank = take(myself.branch_bank);
    p.bank_city = take(myself.bank_city);
    p.god_icons = take(myself.god_icons);
    p.auth_fail_reason = take(myself.auth_fail_reason);
    p.cover_image = take(myself.cover_image);
    p.source = take(myself.source);
    p.subscribeArray = take(myself.subscribeArray);
    p.is_watch_chat = take(myself.is_watch_chat);
    p.is_have_yueorder = take(myself.is_have_yueorder);
    p.cert_list = take(myself.cert_list);
}

void MySelfSingleton::setToken(std::optional<std::string> value)
{
    // Must precede the move, which gives the value away.
    maskInLogs(value);
    properties_.token = std::move(value);
}

bool MySelfSingleton::isGuest() const
{
    return properties_.token == KvrSettings::current()->guestToken;
}

bool MySelfSingleton::isLoggedIn() const
{
    // A session with no token is not logged in, yet need not be a guest either, so the two tests
    // are not opposites.
    return properties_.token && !properties_.token->empty() && !isGuest();
}

bool MySelfSingleton::awaitsProfileCompletion() const
{
    // A missing "is_signed" does not count as "0", so such a user is not asked for. The source is
    // compared in upper case: "h5" matches as well.
    return isLoggedIn() && properties_.is_signed.value_or("") == "0" &&
           wrapper::toUpperCase(properties_.source.value_or("")) == "H5";
}

const nlohmann::json& MySelfSingleton::filled(nlohmann::json& list)
{
    // The null is replaced in the caller's own list, so the returned reference stays tied to it
    // and later reads find the array.
    if (list.is_null())
        list = nlohmann::json::array();
    return list;
}

const std::shared_ptr<GodInfo>& MySelfSingleton::filled(std::shared_ptr<GodInfo>& godModel)
{
    // The new object is stored in the pointer passed in, so repeated calls return the same GodInfo
    // and changes made to it are kept.
    if (!godModel)
        godModel = std::make_shared<GodInfo>();
    return godModel;
}

} // namespace kvr
