#include "devserver/WorldTextedCodes.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace devserver {
namespace {

// What the stand-in's text messages carry: there is no phone to read another from.
constexpr const char* kTextedCode = "1234";
constexpr std::time_t kCodeLifetimeSeconds = 10 * 60;
const char* const kPurposes[] = {codepurpose::kSignUp,     codepurpose::kPasswordReset,      codepurpose::kMemberCard,
                                 codepurpose::kNewMobile,  codepurpose::kChangedMemberCard, codepurpose::kWeChatSignUp,
                                 codepurpose::kQQSignUp};

std::string codeId(const std::string& purpose, const std::string& mobile) { return purpose + ":" + mobile; }

// A mobile number as the service takes it: eleven digits from a leading 1.
bool isMobileNumber(const std::string& mobile)
{
    return mobile.size() == 11 && mobile.front() == '1' &&
           std::all_of(mobile.begin(), mobile.end(), [](unsigned char digit) { return std::isdigit(digit) != 0; });
}

bool isPurpose(const std::string& purpose)
{
    return std::any_of(std::begin(kPurposes), std::end(kPurposes), [&purpose](const char* known) { return purpose == known; });
}

std::optional<nlohmann::json> sendCode(WorldCall& call)
{
    const auto mobile = call.field("mobile");
    const auto purpose = call.field("typeid");
    if (!isMobileNumber(mobile))
        return refused("8020", "请输入正确的手机号");
    if (!isPurpose(purpose))
        return refused("8020", "参数错误");
    if (purpose == codepurpose::kPasswordReset && !call.world.userByMobile(mobile))
        return refused("8020", "该手机号尚未注册");
    // A number an account holds signs in; no code is texted to sign it up again.
    if (purpose == codepurpose::kSignUp && call.world.userByMobile(mobile))
        return refused("8020", "该手机号已注册");
    call.world.put("texted_codes", codeId(purpose, mobile)) = {{"code", kTextedCode}, {"sent", call.now}};
    call.changed = true;
    return call.fixtureReply(); // its words for a code sent
}

// Whether "vericode" is the code texted to "mobile" for "typeid", asked by a flow's first step
// before it goes on; the code is not spent, the method that completes the purpose spends it.
std::optional<nlohmann::json> checkCode(WorldCall& call)
{
    const auto purpose = call.field("typeid");
    if (!isPurpose(purpose))
        return refused("8020", "参数错误");
    if (auto refusal = refusalOfCode(call, purpose.c_str(), call.field("mobile")))
        return refusal;
    return succeeded(nlohmann::json(""), "验证码正确");
}

} // namespace

std::optional<nlohmann::json> refusalOfCode(const WorldCall& call, const char* purpose, const std::string& mobile)
{
    const auto* texted = call.world.row("texted_codes", codeId(purpose, mobile));
    const auto typed = call.field("vericode");
    if (!texted || typed.empty() || textOf(*texted, "code") != typed)
        return refused("8020", "验证码错误");
    if (call.now - texted->value("sent", std::time_t{0}) > kCodeLifetimeSeconds)
        return refused("8020", "验证码已过期,请重新获取");
    return std::nullopt;
}

void spendCode(WorldCall& call, const char* purpose, const std::string& mobile)
{
    call.world.erase("texted_codes", codeId(purpose, mobile));
    call.changed = true;
}

void addTextedCodeMethods(WorldMethodTable& table)
{
    table["SendVericode"] = sendCode;
    table["CheckVericode"] = checkCode;
}

} // namespace devserver
