// Accounts: signing in and up, logging out, changing the password, the member's own data and card.
#include "devserver/Secrets.h"
#include "devserver/WebPages.h"
#include "devserver/WorldCoupons.h"
#include "devserver/WorldMethods.h"

#include "foundation/Digest.h"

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
    const auto token = ns::Digest::md5Hex("kvr-account-" + id);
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
    table["GetMemberInfo"] = memberInfo;
    table["BindCustomerCard"] = [](WorldCall& call) { return bindCard(call, "cardno", true); };
    table["UpdateBindCard"] = [](WorldCall& call) { return bindCard(call, "new_cardno", false); };
}

} // namespace devserver
