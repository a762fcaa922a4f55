// Signing in with a WeChat or QQ identity. A binding (a row of "bindings", "<network>:<social id>"
// -> the account's "token" and when it was bound) ties an identity to its account: checking a
// bound identity ("CheckWeChatUser", "CheckQQUser") signs its account in, an unbound one is told
// to sign up ("isExist" "0"). The sign-up ("WechatSignUp", "QQSignUp"), with the code texted to the
// mobile for it (devserver/WorldTextedCodes.h), binds the identity to the account of the mobile given
// ("sign_type" "1"; "8085" while the mobile has no account, which leaves the code for the second
// step) or opens the account of that mobile with the profile given and binds it ("sign_type" "2");
// a binding spends the code. An identity binds once, and an account to one identity of each
// network; a second binding is refused ("8020").
#include "devserver/WorldAccountRecords.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldNewAccounts.h"
#include "devserver/WorldTextedCodes.h"

namespace devserver {
namespace {

struct SocialNetwork {
    const char* name;       // of the binding's id
    const char* checkField; // the identity in the check
    const char* signUpField; // the identity in the sign-up
    const char* boundElsewhere;
    const char* codePurpose; // of the code texted for the sign-up
};

constexpr SocialNetwork kWeChat{"wechat", "union_id", "wechat_unionid", "该微信已绑定其他账号", codepurpose::kWeChatSignUp};
constexpr SocialNetwork kQQ{"qq", "qq_openid", "qq_openid", "该QQ已绑定其他账号", codepurpose::kQQSignUp};

std::string bindingId(const SocialNetwork& network, const std::string& identity) { return std::string(network.name) + ":" + identity; }

// Whether the account `token` has an identity of `network` bound.
bool boundTo(const WorldState& world, const SocialNetwork& network, const std::string& token)
{
    const auto prefix = std::string(network.name) + ":";
    for (const auto& [id, binding] : world.rows("bindings").items())
        if (id.starts_with(prefix) && textOf(binding, "token") == token)
            return true;
    return false;
}

nlohmann::json recordOf(const WorldCall& call, const std::string& token)
{
    return accountRecord(call.world, token, call.now).value_or(nlohmann::json::object());
}

std::optional<nlohmann::json> check(WorldCall& call, const SocialNetwork& network)
{
    const auto identity = call.field(network.checkField);
    if (identity.empty())
        return refused("8020", "授权失败,请重试");
    const auto* binding = call.world.row("bindings", bindingId(network, identity));
    if (!binding || !call.world.user(textOf(*binding, "token")))
        return succeeded({{"isExist", "0"}, {"member_info", ""}});
    return succeeded({{"isExist", "1"}, {"member_info", recordOf(call, textOf(*binding, "token"))}});
}

std::optional<nlohmann::json> signUp(WorldCall& call, const SocialNetwork& network)
{
    const auto mobile = call.field("mobile");
    if (auto refusal = refusalOfCode(call, network.codePurpose, mobile))
        return refusal;
    const auto identity = call.field(network.signUpField);
    if (identity.empty())
        return refused("8020", "授权失败,请重试");
    if (call.world.row("bindings", bindingId(network, identity)))
        return refused("8020", network.boundElsewhere);
    const auto* holder = call.world.userByMobile(mobile);
    std::string token;
    std::string said = "绑定成功";
    if (call.field("sign_type") == "2") {
        if (holder)
            return refused("8020", "该手机号已注册");
        token = openAccount(call, call.fixtureReply(), mobile, std::nullopt); // what a new account starts with
        said = "注册成功";
    } else {
        if (!holder)
            return refused("8085", "该手机号尚未注册");
        token = textOf(*holder, "token");
        if (boundTo(call.world, network, token))
            return refused("8020", "该手机号已绑定其他账号");
    }
    call.world.put("bindings", bindingId(network, identity)) = {{"token", token}, {"bound", serviceTime(call.now)}};
    spendCode(call, network.codePurpose, mobile);
    return succeeded(recordOf(call, token), said);
}

} // namespace

void addSocialSignInMethods(WorldMethodTable& table)
{
    table["CheckWeChatUser"] = [](WorldCall& call) { return check(call, kWeChat); };
    table["CheckQQUser"] = [](WorldCall& call) { return check(call, kQQ); };
    table["WechatSignUp"] = [](WorldCall& call) { return signUp(call, kWeChat); };
    table["QQSignUp"] = [](WorldCall& call) { return signUp(call, kQQ); };
}

} // namespace devserver
