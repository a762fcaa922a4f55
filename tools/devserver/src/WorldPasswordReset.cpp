// A forgotten password: "SendVericode" for purpose "2" texts a code to the mobile of an account
// (kept with the account, with when it was sent), and "ResetPassword" takes the new password of
// that mobile only with that code, typed within its lifetime; the code is spent by the reset. The
// account keeps the new password as it keeps every password (devserver/Secrets.h): the old one
// signs in no more. Every other purpose of a code keeps its fixture's answer.
#include "devserver/Secrets.h"
#include "devserver/WorldMethods.h"

namespace devserver {
namespace {

constexpr const char* kResetPurpose = "2";
// What the stand-in's text messages carry: there is no phone to read another from.
constexpr const char* kTextedCode = "1234";
constexpr std::time_t kCodeLifetimeSeconds = 10 * 60;

std::optional<nlohmann::json> sendCode(WorldCall& call)
{
    auto reply = call.fixtureReply(); // its refusal of an empty number, its words for a code sent
    if (textOf(reply, "code") != "8000" || call.field("typeid") != kResetPurpose)
        return reply;
    auto* account = call.world.userByMobile(call.field("mobile"));
    if (!account)
        return refused("8020", "该手机号尚未注册");
    (*account)["reset_code"] = {{"code", kTextedCode}, {"sent", call.now}};
    call.changed = true;
    return reply;
}

bool codeHolds(const WorldCall& call, const nlohmann::json& account)
{
    const auto issued = account.value("reset_code", nlohmann::json());
    return issued.is_object() && !call.field("vericode").empty() && textOf(issued, "code") == call.field("vericode") &&
           call.now - issued.value("sent", std::time_t{0}) <= kCodeLifetimeSeconds;
}

std::optional<nlohmann::json> resetPassword(WorldCall& call)
{
    auto* account = call.world.userByMobile(call.field("mobile"));
    if (!account)
        return refused("8020", "该手机号尚未注册");
    if (!codeHolds(call, *account))
        return refused("8020", "验证码错误");
    const auto password = call.field("password");
    if (password.empty())
        return refused("8020", "请输入新密码");
    if (password != call.field("password2"))
        return refused("8020", "两次输入的密码不一致");
    (*account)["password"] = keptPassword(password);
    account->erase("reset_code");
    call.changed = true;
    return succeeded("", "修改成功");
}

} // namespace

void addPasswordResetMethods(WorldMethodTable& table)
{
    table["SendVericode"] = sendCode;
    table["ResetPassword"] = resetPassword;
}

} // namespace devserver
