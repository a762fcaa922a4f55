// A forgotten password: "ResetPassword" takes the new password of a mobile only with the code
// texted to it for a reset (devserver/WorldTextedCodes.h), which the reset spends. The account
// keeps the new password as it keeps every password (devserver/Secrets.h): the old one signs in
// no more.
#include "devserver/Secrets.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldTextedCodes.h"

namespace devserver {
namespace {

std::optional<nlohmann::json> resetPassword(WorldCall& call)
{
    const auto mobile = call.field("mobile");
    auto* account = call.world.userByMobile(mobile);
    if (!account)
        return refused("8020", "该手机号尚未注册");
    if (auto refusal = refusalOfCode(call, codepurpose::kPasswordReset, mobile))
        return refusal;
    const auto password = call.field("password");
    if (password.empty())
        return refused("8020", "请输入新密码");
    if (password != call.field("password2"))
        return refused("8020", "两次输入的密码不一致");
    (*account)["password"] = keptPassword(password);
    spendCode(call, codepurpose::kPasswordReset, mobile);
    return succeeded("", "修改成功");
}

} // namespace

void addPasswordResetMethods(WorldMethodTable& table) { table["ResetPassword"] = resetPassword; }

} // namespace devserver
