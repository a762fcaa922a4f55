#pragma once
// The verification codes the service texts ("SendVericode": "mobile", "typeid" the purpose), kept
// as rows of "texted_codes" ("<purpose>:<mobile>" -> the "code" and when it was "sent"; a later
// code for the same number and purpose replaces it). The method that completes a purpose takes its
// "vericode" only as the code texted to its number for that purpose, within ten minutes of the
// text, and spends it once it succeeds; a step that leaves the purpose unfinished (a social
// sign-up whose number has no account yet) leaves the code for the next. "CheckVericode" ("mobile",
// "typeid", "vericode") answers whether a code holds without spending it, for a flow that checks it
// at its first step. A sign-up code is never texted to a number an account holds.
#include "devserver/WorldMethods.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace devserver {

/// The purposes a code is texted for, as "typeid" names them.
namespace codepurpose {
inline constexpr const char* kSignUp = "1";
inline constexpr const char* kPasswordReset = "2";
inline constexpr const char* kMemberCard = "3";
inline constexpr const char* kNewMobile = "4";
inline constexpr const char* kChangedMemberCard = "5";
inline constexpr const char* kWeChatSignUp = "7";
inline constexpr const char* kQQSignUp = "8";
} // namespace codepurpose

/// The refusal ("8020") of the call's "vericode" for `purpose` and `mobile`: no code texted to that
/// number for that purpose, another code, or one texted more than ten minutes ago; nothing when the
/// code holds.
std::optional<nlohmann::json> refusalOfCode(const WorldCall& call, const char* purpose, const std::string& mobile);
/// Spends the code texted to `mobile` for `purpose`, whose method succeeded.
void spendCode(WorldCall& call, const char* purpose, const std::string& mobile);

} // namespace devserver
