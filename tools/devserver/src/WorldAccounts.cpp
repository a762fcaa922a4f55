// Accounts: signing in and up, logging out, changing the password, the member's own data and card.
#include "devserver/Secrets.h"
#include "devserver/WebPages.h"
#include "devserver/WorldCoupons.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldPeople.h"

#include <algorithm>

namespace devserver {
namespace {

nlohmann::json accountReply(const nlohmann::json& account, const char* reply)
{
    auto result = account.value(reply, nlohmann::json::object());
    result["kvr_balance"] = textFromCents(account.value("balance", Cents{0}));
    return result;
}

std::optional<nlohmann::json> signIn(WorldCall& call)
{
    const auto* account = call.world.userByMobile(call.field("mobile"));
    // Accounts the world does not hold (a frozen one) keep their fixture's answer.
    if (!account || !account->contains("password"))
        return std::nullopt;
    if (!passwordMatches((*account)["password"], call.field("password")))
        return refused("8020", "手机号或密码错误");
    return succeeded(accountReply(*account, "profile"), "登录成功");
}

std::optional<nlohmann::json> signUp(WorldCall& call)
{
    auto reply = call.fixtureReply(); // checks the verification code
    if (textOf(reply, "code") != "8000")
        return reply;
    const auto mobile = call.field("mobile");
    const auto password = call.field("password");
    if (mobile.empty() || password.empty())
        return refused("8020", "请填写手机号和密码");
    if (call.world.userByMobile(mobile))
        return refused("8020", "该手机号已注册");
    const auto id = call.world.takeId("next_user_id");
    // The token signs the account in, so it is a secret of its own, not something of the id.
    const auto token = newSecret();
    auto result = reply["result"].is_object() ? reply["result"] : nlohmann::json::object();
    result["id"] = id;
    result["user_id"] = id;
    result["token"] = token;
    result["mobile"] = mobile;
    for (const char* field : {"nickname", "gender", "birthday"})
        if (!call.field(field).empty())
            result[field] = call.field(field);
    result["avatar"] = fixtureFileAddress("upload/avatar-" + id + ".jpg");
    nlohmann::json account{{"token", token},       {"mobile", mobile},
                           {"password", keptPassword(password)}, {"user_id", id},
                           {"nickname", textOf(result, "nickname")}, {"avatar", textOf(result, "avatar")},
                           {"profile", result},    {"member", result},
                           {"used_coupons", nlohmann::json::array()}};
    call.world.setBalance(account, 0);
    call.world.put("users", token) = account;
    call.world.put("people", token) = {{"token", token},          {"nickname", account["nickname"]},
                                        {"avatar", account["avatar"]}, {"gender", textOf(result, "gender")},
                                        {"birthday", textOf(result, "birthday")}, {"sign", ""},
                                        {"is_god", "0"},           {"god_id", ""},
                                        {"user_id", id}};
    if (const auto path = textOf(result, "avatar"); !path.empty())
        call.world.put("pictures", "upload/avatar-" + id + ".jpg") = textOf(result, "nickname");
    call.changed = true;
    return succeeded(result, textOf(reply, "msg"));
}

std::optional<nlohmann::json> logout(WorldCall& call)
{
    if (!call.caller())
        return refused("8020", "您还没有登录");
    // The token ends here: every later call with it is refused until the account signs in again.
    call.world.put("signed_out", call.field("token")) = true;
    call.changed = true;
    return succeeded("", "退出成功");
}

std::optional<nlohmann::json> editPassword(WorldCall& call)
{
    auto* account = call.caller();
    if (!account)
        return notSignedIn();
    if (!account->contains("password") || !passwordMatches((*account)["password"], call.field("oldpassword")))
        return refused("8020", "原密码错误");
    if (call.field("newpassword").empty())
        return refused("8020", "请输入新密码");
    (*account)["password"] = keptPassword(call.field("newpassword"));
    call.changed = true;
    return succeeded("", "修改成功");
}

std::optional<nlohmann::json> memberInfo(WorldCall& call)
{
    const auto* account = call.caller();
    if (!account)
        return notSignedIn();
    auto result = accountReply(*account, account->contains("member") ? "member" : "profile");
    // The coupons that are the member's to use now.
    result["coupon_count"] = std::to_string(activeCouponCount(call.world, call.field("token"), call.now));
    return succeeded(result);
}

/// Binding ("BindCustomerCard") or re-binding ("UpdateBindCard") the member card: the fixture's
/// refusals (a wrong code, an unknown card) stand; a binding is kept with the member, whose data
/// then shows the card and, after a first binding, the holder's name and ID-card number.
std::optional<nlohmann::json> bindCard(WorldCall& call, const char* cardField, bool first)
{
    auto* account = call.caller();
    if (!account)
        return notSignedIn();
    auto reply = call.fixtureReply();
    if (textOf(reply, "code") != "8000")
        return reply;
    for (const char* part : {"member", "profile"}) {
        if (!account->contains(part))
            continue;
        auto& member = (*account)[part];
        member["isbind"] = "1";
        member["cardno"] = call.field(cardField);
        if (first) {
            member["name"] = call.field("truename");
            member["idcard"] = call.field("idcard");
        }
    }
    call.changed = true;
    return reply;
}

// The fields of the member's own profile that the profile editor changes one at a time.
const char* const kEditableProfileFields[] = {"nickname", "sign", "school", "position", "birthday", "hobbies"};
// Those of them that the lists of people show, kept in the person's row too.
const char* const kListedPersonFacts[] = {"nickname", "sign", "birthday"};

bool isOneOf(const std::string& key, const auto& names)
{
    return std::any_of(std::begin(names), std::end(names), [&key](const char* name) { return key == name; });
}

// `value` as the field `key` of the member's own profile, kept in what the sign-in and the member
// data answer and, for a fact lists show, in the person's row, so every later reply shows it.
void keepProfileField(WorldCall& call, nlohmann::json& account, const std::string& key, const std::string& value)
{
    for (const char* reply : {"profile", "member"})
        if (account.contains(reply) && account[reply].is_object())
            account[reply][key] = value;
    if (account.contains(key))
        account[key] = value;
    if (isOneOf(key, kListedPersonFacts))
        if (auto* person = call.world.edit("people", call.field("token")))
            (*person)[key] = value;
    call.changed = true;
}

// The picture made up for the member's avatar stands for their name.
void nameAvatarPicture(WorldCall& call, const nlohmann::json& account)
{
    if (const auto avatar = pathBelowFiles(textOf(account, "avatar")); avatar && call.world.row("pictures", *avatar))
        call.world.put("pictures", *avatar) = textOf(account, "nickname");
}

// The uploaded picture `photoKey` as the member's avatar, in their row and every reply; a picture
// made up for it stands for their name.
void keepAvatar(WorldCall& call, nlohmann::json& account, const std::string& photoKey)
{
    keepProfileField(call, account, "avatar", fixtureFileAddress(photoKey));
    if (auto* person = call.world.edit("people", call.field("token")))
        (*person)["avatar"] = account["avatar"];
    call.world.put("pictures", photoKey) = textOf(account, "nickname");
}

// A field of the member's own profile ("UpdateUserInfo": "keyname", "keyvalue"); the fixture's
// words for it.
std::optional<nlohmann::json> updateProfileField(WorldCall& call)
{
    auto* account = call.caller();
    if (!account)
        return notSignedIn();
    const auto key = call.field("keyname");
    if (!isOneOf(key, kEditableProfileFields))
        return refused("8020", "参数错误");
    keepProfileField(call, *account, key, call.field("keyvalue"));
    if (key == "nickname")
        nameAvatarPicture(call, *account);
    return std::nullopt;
}

// The six fields of the profile editor at once ("UpdateUserDetailV3").
std::optional<nlohmann::json> updateProfileDetail(WorldCall& call)
{
    auto* account = call.caller();
    if (!account)
        return notSignedIn();
    for (const char* key : kEditableProfileFields)
        keepProfileField(call, *account, key, call.field(key));
    nameAvatarPicture(call, *account);
    return succeeded("", "修改成功");
}

// The member's new avatar ("UpdateAvatar": "photo_key", the key of the uploaded picture); the
// fixture's words for it.
std::optional<nlohmann::json> updateAvatar(WorldCall& call)
{
    auto* account = call.caller();
    if (!account)
        return notSignedIn();
    if (call.field("photo_key").empty())
        return refused("8020", "参数错误");
    keepAvatar(call, *account, call.field("photo_key"));
    return std::nullopt;
}

// The profile a member who signed up on the web completes ("CompleteUserInfo"): the avatar they
// uploaded, their name, gender and birthday; answered with their own data from then on.
std::optional<nlohmann::json> completeProfile(WorldCall& call)
{
    auto* account = call.caller();
    if (!account)
        return notSignedIn();
    for (const char* key : {"nickname", "gender", "birthday"})
        if (!call.field(key).empty())
            keepProfileField(call, *account, key, call.field(key));
    if (auto* person = call.world.edit("people", call.field("token")); person && !call.field("gender").empty())
        (*person)["gender"] = call.field("gender");
    if (!call.field("photo_key").empty())
        keepAvatar(call, *account, call.field("photo_key"));
    else
        nameAvatarPicture(call, *account);
    keepProfileField(call, *account, "is_signed", "1");
    return succeeded(accountReply(*account, "profile"), "完善成功");
}

// The member's phone number moves to "new_mobile" ("UpdateMobile"), once the fixture took the
// verification code and the password is the account's; a number another account holds stays theirs.
std::optional<nlohmann::json> updateMobile(WorldCall& call)
{
    auto* account = call.caller();
    if (!account)
        return notSignedIn();
    auto reply = call.fixtureReply(); // checks the verification code
    if (textOf(reply, "code") != "8000")
        return reply;
    if (!account->contains("password") || !passwordMatches((*account)["password"], call.field("password")))
        return refused("8020", "验证码或密码错误");
    const auto mobile = call.field("new_mobile");
    if (mobile.empty())
        return refused("8020", "请填写手机号");
    if (const auto* holder = call.world.userByMobile(mobile); holder && holder != account)
        return refused("8020", "该手机号已注册");
    keepProfileField(call, *account, "mobile", mobile);
    (*account)["mobile"] = mobile;
    return reply;
}

// The methods that hand an account its token.
const char* const kSignInMethods[] = {"SignIn", "SignUp", "CheckWeChatUser", "CheckQQUser", "WechatSignUp", "QQSignUp"};

} // namespace

std::optional<nlohmann::json> refusalOfSignedOut(const WorldState& world, const nlohmann::json& body)
{
    if (!world.row("signed_out", textOf(body, "token")))
        return std::nullopt;
    return notSignedIn();
}

bool noteSignIn(WorldState& world, const std::string& method, const nlohmann::json& reply)
{
    if (std::find(std::begin(kSignInMethods), std::end(kSignInMethods), method) == std::end(kSignInMethods) ||
        textOf(reply, "code") != "8000")
        return false;
    const auto token = textOf(reply.value("result", nlohmann::json()), "token");
    if (!world.row("signed_out", token))
        return false;
    world.erase("signed_out", token);
    return true;
}

void addAccountMethods(WorldMethodTable& table)
{
    table["SignIn"] = signIn;
    table["SignUp"] = signUp;
    table["Logout"] = logout;
    table["EditPassword"] = editPassword;
    table["UpdateUserInfo"] = updateProfileField;
    table["UpdateUserDetailV3"] = updateProfileDetail;
    table["UpdateAvatar"] = updateAvatar;
    table["CompleteUserInfo"] = completeProfile;
    table["UpdateMobile"] = updateMobile;
    table["GetMemberInfo"] = memberInfo;
    table["BindCustomerCard"] = [](WorldCall& call) { return bindCard(call, "cardno", true); };
    table["UpdateBindCard"] = [](WorldCall& call) { return bindCard(call, "new_cardno", false); };
}

} // namespace devserver
