/*
 * Plays the seed account's requests directly against a world. Binding the card takes the token
 * from the sign-in reply and the texted code, so signing in and asking for the code come first.
 */
#include "screen/SeedAccount.h"

#include "devserver/World.h"

#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/WalletRequests.h"

#include "foundation/Digest.h"
#include "foundation/JsonFields.h"

namespace fuzz {
namespace {

/// The purpose of a code texted for binding a member card.
constexpr char kMemberCardPurpose[] = "3";

nlohmann::json ask(devserver::World& world, const kvr::KVRZPRRequest& request) { return world.answer(request.methodName(), request.requestBody()); }

} // namespace

nlohmann::json signInSeedAccount(devserver::World& world)
{
    return world.answer("SignIn", {{"mobile", kSeedMobile}, {"password", ns::Digest::md5Hex(kSeedPassword)}});
}

void giveSeedAccountARealName(devserver::World& world)
{
    // A reply without a result yields an empty token, and both requests are still sent; their
    // replies are not looked at.
    const auto token = ns::json::textOrEmpty(signInSeedAccount(world).value("result", nlohmann::json::object()), "token");
    ask(world, kvr::SendVericodeRequest(kSeedMobile, kMemberCardPurpose, "1"));
    ask(world, kvr::BindCustomerCardRequest(token, kSeedMemberCard, kIdCardNumber, kSeedRealName, kTextedCode));
}

} // namespace fuzz
