// Accounts: signing in and up, logging out, changing the password, the member's own data and card,
// editing the profile, the avatar, completing the profile and changing the mobile.
#include "devserver/Secrets.h"
#include "devserver/TextRules.h"
#include "devserver/WebPages.h"
#include "devserver/WorldAccountRecords.h"
#include "devserver/WorldMethods.h"
#include "devserver/WorldNewAccounts.h"
#include "devserver/WorldPeople.h"
#include "devserver/WorldTextedCodes.h"

#include <algorithm>

namespace devserver {
namespace {

// The account's own record, as the sign-in family and the member data answer it.
nlohmann::json recordOf(const WorldCall& call, const std::string& token) { return accountRecord(call.world, token, call.now).value_or(nlohmann::json::object()); }

std::optional<nlohmann::json> signIn(WorldCall& call)
{
    const auto* account = call.world.userByMobile(call.field("mobile"));
    if (account && account->value("frozen", false))
        return refused("8060", "您的账号已被冻结");
    if (!account || !account->contains("password") || !passwordMatches((*account)["password"], call.field("password")))
        return refused("8020", "手机号或密码错误");
    return succeeded(recordOf(call, textOf(*account, "token")), "登录成功");
}

// A new account of "mobile", with the code texted to it for a sign-up.
std::optional<nlohmann::json> signUp(WorldCall& call)
{
    const auto mobile = call.field("mobile");
    if (auto refusal = refusalOfCode(call, codepurpose::kSignUp, mobile))
        return refusal;
    const auto password = call.field("password");
    if (password.empty())
        return refused("8020", "请填写密码");
    if (call.world.userByMobile(mobile))
        return refused("8020", "该手机号已注册");
    if (const auto nickname = call.field("nickname"); !nickname.empty())
        if (auto refusal = refusalOfText(nickname, textrules::kNickname))
            return refusal;
    const auto reply = call.fixtureReply(); // what a new account starts with, and its words for it
    const auto token = openAccount(call, reply, mobile, keptPassword(password));
    spendCode(call, codepurpose::kSignUp, mobile);
    return succeeded(recordOf(call, token), textOf(reply, "msg"));
}

// Whether someone the world knows goes by "nick_name" ("CheckNickNameIsExist": "result" "1" when
// taken, "0" when free), asked before signing up, so with no token.
std::optional<nlohmann::json> nicknameTaken(WorldCall& call)
{
    const auto nickname = call.field("nick_name");
    const auto& people = call.world.rows("people");
    const bool taken = std::any_of(people.begin(), people.end(), [&nickname](const nlohmann::json& person) {
        return textOf(person, "nickname") == nickname;
    });
    auto reply = call.fixtureReply(); // its words for it
    reply["result"] = taken ? "1" : "0";
    return reply;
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
    return succeeded(recordOf(call, call.field("token")));
}

/// Binding ("BindCustomerCard") or re-binding ("UpdateBindCard") the member card, with the code
/// texted to the member's mobile for it; the fixture's refusal of an unknown card stands. A binding
/// is kept with the member, whose data then shows the card and, after a first binding, the holder's
/// name and ID-card number.
std::optional<nlohmann::json> bindCard(WorldCall& call, const char* cardField, bool first)
{
    auto* account = call.caller();
    if (!account)
        return notSignedIn();
    const auto mobile = textOf(*account, "mobile");
    const auto* purpose = first ? codepurpose::kMemberCard : codepurpose::kChangedMemberCard;
    if (auto refusal = refusalOfCode(call, purpose, mobile))
        return refusal;
    auto reply = call.fixtureReply();
    if (textOf(reply, "code") != "8000")
        return reply;
    spendCode(call, purpose, mobile);
    auto& facts = (*account)["facts"];
    facts["isbind"] = "1";
    facts["cardno"] = call.field(cardField);
    if (first) {
        facts["name"] = call.field("truename");
        facts["idcard"] = call.field("idcard");
    }
    call.changed = true;
    return reply;
}

// The fields of the member's own profile that the profile editor changes one at a time, each a
// fact of the person's row.
const char* const kEditableProfileFields[] = {"nickname", "sign", "school", "position", "birthday", "hobbies"};

// The refusal of `value` for the profile field `key`, as the client's editor of that field holds
// it; nothing for a value it holds, and for a field whose editor picks from a list.
std::optional<nlohmann::json> refusalOfProfileField(const std::string& key, const std::string& value)
{
    static const std::pair<const char*, const TextRule*> kRules[] = {
        {"nickname", &textrules::kNickname}, {"sign", &textrules::kSign}, {"school", &textrules::kSchool}};
    for (const auto& [field, rule] : kRules)
        if (key == field)
            return refusalOfText(value, *rule);
    return std::nullopt;
}

bool isOneOf(const std::string& key, const auto& names)
{
    return std::any_of(std::begin(names), std::end(names), [&key](const char* name) { return key == name; });
}

// The picture made up for the member's avatar stands for their name.
void nameAvatarPicture(WorldCall& call)
{
    const auto& person = ownPersonRow(call);
    if (const auto avatar = pathBelowFiles(textOf(person, "avatar")); avatar && call.world.row("pictures", *avatar))
        call.world.put("pictures", *avatar) = textOf(person, "nickname");
}

// The uploaded picture `photoKey` as the member's avatar, which every reply shows; a picture made
// up for it stands for their name.
void keepAvatar(WorldCall& call, const std::string& photoKey)
{
    auto& person = ownPersonRow(call);
    person["avatar"] = fixtureFileAddress(photoKey);
    call.world.put("pictures", photoKey) = textOf(person, "nickname");
}

// A field of the member's own profile ("UpdateUserInfo": "keyname", "keyvalue"); the fixture's
// words for it.
std::optional<nlohmann::json> updateProfileField(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    const auto key = call.field("keyname");
    if (!isOneOf(key, kEditableProfileFields))
        return refused("8020", "参数错误");
    if (auto refusal = refusalOfProfileField(key, call.field("keyvalue")))
        return refusal;
    ownPersonRow(call)[key] = call.field("keyvalue");
    if (key == "nickname")
        nameAvatarPicture(call);
    return std::nullopt;
}

// The six fields of the profile editor at once ("UpdateUserDetailV3").
std::optional<nlohmann::json> updateProfileDetail(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    for (const char* key : kEditableProfileFields)
        if (auto refusal = refusalOfProfileField(key, call.field(key)))
            return refusal;
    auto& person = ownPersonRow(call);
    for (const char* key : kEditableProfileFields)
        person[key] = call.field(key);
    nameAvatarPicture(call);
    return succeeded("", "修改成功");
}

// The member's new avatar ("UpdateAvatar": "photo_key", the key of the uploaded picture); the
// fixture's words for it.
std::optional<nlohmann::json> updateAvatar(WorldCall& call)
{
    if (!call.caller())
        return notSignedIn();
    if (call.field("photo_key").empty())
        return refused("8020", "参数错误");
    keepAvatar(call, call.field("photo_key"));
    return std::nullopt;
}

// The profile a member who signed up on the web completes ("CompleteUserInfo"): the avatar they
// uploaded, their name, gender and birthday; answered with their own record from then on.
std::optional<nlohmann::json> completeProfile(WorldCall& call)
{
    auto* account = call.caller();
    if (!account)
        return notSignedIn();
    if (auto refusal = refusalOfText(call.field("nickname"), textrules::kNickname))
        return refusal;
    (*account)["facts"]["is_signed"] = "1";
    auto& person = ownPersonRow(call);
    for (const char* key : {"nickname", "gender", "birthday"})
        if (!call.field(key).empty())
            person[key] = call.field(key);
    if (!call.field("photo_key").empty())
        keepAvatar(call, call.field("photo_key"));
    else
        nameAvatarPicture(call);
    return succeeded(recordOf(call, call.field("token")), "完善成功");
}

// The member's phone number moves to "new_mobile" ("UpdateMobile"), with the code texted to that
// number for the change and the account's password; a number another account holds stays theirs.
std::optional<nlohmann::json> updateMobile(WorldCall& call)
{
    auto* account = call.caller();
    if (!account)
        return notSignedIn();
    const auto mobile = call.field("new_mobile");
    if (auto refusal = refusalOfCode(call, codepurpose::kNewMobile, mobile))
        return refusal;
    if (!account->contains("password") || !passwordMatches((*account)["password"], call.field("password")))
        return refused("8020", "验证码或密码错误");
    if (const auto* holder = call.world.userByMobile(mobile); holder && holder != account)
        return refused("8020", "该手机号已注册");
    (*account)["mobile"] = mobile;
    spendCode(call, codepurpose::kNewMobile, mobile);
    return call.fixtureReply(); // its words for it
}

// The methods that hand an account its record, in their result or in its "member_info".
const char* const kSignInMethods[] = {"SignIn", "SignUp", "CheckWeChatUser", "CheckQQUser", "WechatSignUp", "QQSignUp"};

} // namespace

std::string openAccount(WorldCall& call, const nlohmann::json& reply, const std::string& mobile, const std::optional<nlohmann::json>& password)
{
    const auto id = call.world.takeId("next_user_id");
    // The token is the person's public id: random, so no one works it out from the user id (it signs
    // no one in, devserver/ServiceSessions.h).
    const auto token = newSecret();
    const auto made = reply["result"].is_object() ? reply["result"] : nlohmann::json::object();
    // What the sign-up gives of the person, else what a new account starts with.
    const auto given = [&](const char* fact) { return call.field(fact).empty() ? textOf(made, fact) : call.field(fact); };
    auto facts = ownAccountFacts(made);
    facts["invite_code"] = "KV" + id;
    // The avatar uploaded for the sign-up, else one made up for the name.
    const auto avatar = call.field("photo_key").empty() ? "upload/avatar-" + id + ".jpg" : call.field("photo_key");
    auto& account = call.world.put("users", token);
    account = {{"token", token},     {"user_id", id},
               {"mobile", mobile},   {"balance", Cents{0}}, {"cash_balance", Cents{0}},
               {"used_coupons", nlohmann::json::array()}, {"facts", std::move(facts)}};
    if (password)
        account["password"] = *password;
    call.world.put("people", token) = {{"token", token},
                                        {"nickname", given("nickname")},
                                        {"avatar", fixtureFileAddress(avatar)},
                                        {"gender", given("gender")},
                                        {"birthday", given("birthday")},
                                        {"sign", ""},
                                        {"is_god", "0"},
                                        {"god_id", ""},
                                        {"user_id", id}};
    call.world.put("pictures", avatar) = given("nickname");
    call.changed = true;
    return token;
}

std::optional<nlohmann::json> refusalOfSignedOut(const WorldState& world, const nlohmann::json& body)
{
    if (!world.row("signed_out", textOf(body, "token")))
        return std::nullopt;
    return notSignedIn();
}

bool isSignInMethod(const std::string& method)
{
    return std::find(std::begin(kSignInMethods), std::end(kSignInMethods), method) != std::end(kSignInMethods);
}

bool noteSignIn(WorldState& world, const std::string& method, const nlohmann::json& reply)
{
    if (!isSignInMethod(method) || textOf(reply, "code") != "8000")
        return false;
    const auto result = reply.value("result", nlohmann::json());
    const auto token = result.contains("member_info") ? textOf(result["member_info"], "token") : textOf(result, "token");
    if (!world.row("signed_out", token))
        return false;
    world.erase("signed_out", token);
    return true;
}

void addAccountMethods(WorldMethodTable& table)
{
    table["SignIn"] = signIn;
    table["SignUp"] = signUp;
    table["CheckNickNameIsExist"] = nicknameTaken;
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
