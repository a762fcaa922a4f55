// Real-name verification ("UserAuth"): a submission is kept with the account, and the person's
// state "is_auth" is from then on "2" (in review) in every reply that carries it, so a later
// refresh of the user record keeps the state screen rather than an empty form.
#include "devserver/TextRules.h"
#include "devserver/WorldAccountRecords.h"
#include "devserver/WorldMethods.h"

#include <algorithm>

namespace devserver {
namespace {

constexpr const char* kVerificationInReview = "2";
constexpr const char* kVerificationPassed = "1";

// Whether `number` is an ID-card number: 18 characters, 17 digits and a digit or "X" (or 15 digits).
bool isIdCardNumber(const std::string& number)
{
    const auto digits = [](auto begin, auto end) { return std::all_of(begin, end, [](char c) { return c >= '0' && c <= '9'; }); };
    if (number.size() == 15)
        return digits(number.begin(), number.end());
    return number.size() == 18 && digits(number.begin(), number.end() - 1) &&
           (digits(number.end() - 1, number.end()) || number.back() == 'X' || number.back() == 'x');
}

// The verification state of the caller, a fact of their row among the people ("0" none yet).
std::string verificationStateOf(const WorldCall& call)
{
    const auto* person = call.world.person(call.field("token"));
    const auto state = person ? textOf(*person, "is_auth") : std::string();
    return state.empty() ? "0" : state;
}

std::optional<nlohmann::json> submitVerification(WorldCall& call)
{
    auto* account = call.caller();
    if (!account)
        return notSignedIn();
    const auto state = verificationStateOf(call);
    if (state == kVerificationPassed)
        return refused("8020", "已通过实名认证");
    if (state == kVerificationInReview)
        return refused("8020", "实名认证审核中");
    if (call.field("truename").empty())
        return refused("8020", "请填写真实姓名");
    if (auto refusal = refusalOfText(call.field("truename"), textrules::kRealName))
        return refusal;
    if (!isIdCardNumber(call.field("id_card")))
        return refused("8020", "请填写正确的身份证号");
    if (call.field("img_idcard").empty() || call.field("img_profile").empty())
        return refused("8020", "请上传证件照片");
    (*account)["verification"] = {{"truename", call.field("truename")}, {"id_card", call.field("id_card")},
                                  {"img_idcard", call.field("img_idcard")}, {"img_profile", call.field("img_profile")},
                                  {"submitted", serviceTime(call.now)}};
    ownPersonRow(call.world, call.field("token"))["is_auth"] = kVerificationInReview;
    call.changed = true;
    return succeeded("", "提交成功,请等待审核");
}

} // namespace

void addVerificationMethods(WorldMethodTable& table) { table["UserAuth"] = submitVerification; }

} // namespace devserver
