#pragma once
// A session of the service as signing in gives one, opened for an account of the seed in tests that
// start with someone signed in; and what a person's client logs in to the IM side with: an account
// holder his session, a person the world plays the credential every client knows.
#include "devserver/DevServer.h"
#include "devserver/ServiceSessions.h"

#include <string>

namespace devserver::test {

inline std::string serviceSessionOf(DevServer& server, const std::string& account)
{
    std::string session;
    server.act([&](WorldState& world, std::time_t now) {
        session = openSession(world, account, now);
        return true;
    });
    return session;
}

/// What a call names as its "token" when the account `token` names is signed in: a session of it;
/// any other token (the guest's, an unknown one) as it is.
inline std::string signedInTokenOf(DevServer& server, const std::string& token)
{
    bool holder = false;
    server.act([&](WorldState& world, std::time_t) {
        holder = world.user(token) != nullptr;
        return false;
    });
    return holder ? serviceSessionOf(server, token) : token;
}

inline std::string imCredentialOf(DevServer& server, const std::string& account, const std::string& sharedCredential)
{
    const auto token = signedInTokenOf(server, account);
    return token == account ? sharedCredential : token;
}

} // namespace devserver::test
