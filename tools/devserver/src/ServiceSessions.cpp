/*
 * Stands between callers and the world, so that callers hold a session secret while the world
 * works with accounts. answerWithSession swaps the secret in "token" for its account, lets the
 * world answer, and puts a secret back into the caller's own record: a new one after a sign-in,
 * otherwise the one the caller sent. Sessions are rows of the world under a digest of the secret,
 * so the row holds the account and opening time but not the secret itself.
 */
#include "devserver/ServiceSessions.h"

#include "devserver/Secrets.h"
#include "devserver/World.h"
#include "devserver/WorldEventPages.h"

#include "foundation/Digest.h"
#include "foundation/Log.h"

namespace devserver {
namespace {

constexpr const char* kSessions = "sessions";

std::string keyOf(const std::string& secret) { return ns::Digest::sha1Hex("session:" + secret); }

// The account's own record in `reply`: its result, or the result's "member_info" (the social
// sign-ins'); nothing for a reply that carries none.
nlohmann::json* ownRecordIn(nlohmann::json& reply)
{
    auto result = reply.find("result");
    if (result == reply.end() || !result->is_object())
        return nullptr;
    // "member_info" is preferred; without it the result must have both "token" and "mobile" to
    // count as an account's own record.
    if (auto info = result->find("member_info"); info != result->end() && info->is_object())
        return &*info;
    return result->contains("token") && result->contains("mobile") ? &*result : nullptr;
}

} // namespace

std::string openSession(WorldState& world, const std::string& account, std::time_t now)
{
    auto secret = newSecret();
    ns::Log::registerSecret(secret);
    world.put(kSessions, keyOf(secret)) = {{"account", account}, {"opened", now}};
    keepPagePass(world, account);
    return secret;
}

std::optional<std::string> sessionAccount(const WorldState& world, const std::string& secret)
{
    if (secret.empty())
        return std::nullopt;
    const auto* session = world.row(kSessions, keyOf(secret));
    // A session stands for nobody once its account is no longer a user, even if the row is still
    // there.
    if (!session || !world.user(textOf(*session, "account")))
        return std::nullopt;
    return textOf(*session, "account");
}

void endSession(WorldState& world, const std::string& secret)
{
    if (!secret.empty() && world.row(kSessions, keyOf(secret)))
        world.erase(kSessions, keyOf(secret));
}

nlohmann::json answerWithSession(World& world, const std::string& method, nlohmann::json body)
{
    const auto secret = textOf(body, "token");
    const auto account = world.read([&secret](const WorldState& state) { return sessionAccount(state, secret); });
    // An account or person named directly in the token is answered as not signed in, because the
    // world would take it for the account this swap puts there.
    if (account)
        body["token"] = *account;
    else if (world.read([&secret](const WorldState& state) { return state.user(secret) || state.person(secret); }))
        return notSignedIn();
    auto reply = world.answer(method, body);
    if (textOf(reply, "code") != "8000")
        return reply;
    // The session ends after the world has answered with "8000", so a refused logout leaves it
    // open.
    if (method == "Logout" && account) {
        world.act([&secret](WorldState& state, std::time_t) {
            endSession(state, secret);
            return true;
        });
        return reply;
    }
    auto* record = ownRecordIn(reply);
    if (!record)
        return reply;
    const auto owner = textOf(*record, "token");
    if (isSignInMethod(method) && !owner.empty())
        world.act([&](WorldState& state, std::time_t now) {
            (*record)["token"] = openSession(state, owner, now);
            return true;
        });
    else if (account && owner == *account)
        (*record)["token"] = secret;
    return reply;
}

} // namespace devserver
