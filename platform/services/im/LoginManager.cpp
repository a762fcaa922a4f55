/*
 * Switches the shared ChatContext between logged in and logged out and posts the steps and
 * verdicts to the delegates. A manual login can be refused on the spot through nextLoginError_;
 * autoLogin does not consult it, and a refusal reaches it later through failAutoLogin. kick and
 * failAutoLogin clear only the loggedIn flag, while logout and a refused login close the account.
 */
#include "services/im/LoginManager.h"

#include "services/common/Post.h"
#include "foundation/Log.h"

namespace svc::im {

void LoginManager::announceSteps(std::initializer_list<LoginStep> steps)
{
    for (const auto step : steps)
        postToEach(delegates_, [step](LoginManagerDelegate& delegate) { delegate.onLogin(step); });
}

void LoginManager::login(const std::string& account, const std::string& token, Completion completion)
{
    if (account.empty()) {
        postCompletion(std::move(completion), std::optional<Error>(Error{errors::kInvalidArgument, "no account"}));
        return;
    }
    ns::Log::registerSecret(account);
    ns::Log::registerSecret(token);
    announceSteps({LoginStep::LinkServer, LoginStep::LinkServerOK});
    // The exchange empties nextLoginError_, so a refusal hits one attempt: with 301 set, this
    // login fails with 301 and the next goes through.
    if (const auto refused = std::exchange(nextLoginError_, std::nullopt)) {
        KVR_LOGI("IM login refused with {}", *refused);
        // An account left open by an earlier login is closed too, so a refused login does not
        // leave its data in use.
        context_.closeAccount();
        postCompletion(std::move(completion), std::optional<Error>(Error{*refused, "login refused"}));
        return;
    }
    context_.openAccount(account);
    context_.loggedIn = true;
    postCompletion(std::move(completion), std::optional<Error>());
    announceSteps({LoginStep::SyncOK});
}

void LoginManager::autoLogin(const std::string& account, const std::string& token)
{
    if (account.empty())
        return;
    ns::Log::registerSecret(account);
    ns::Log::registerSecret(token);
    // Opened before the steps are announced, so a delegate reacting to them finds the account in
    // place.
    context_.openAccount(account);
    context_.loggedIn = true;
    announceSteps({LoginStep::LinkServer, LoginStep::LinkServerOK, LoginStep::SyncOK});
}

void LoginManager::logout(Completion completion)
{
    context_.closeAccount();
    postCompletion(std::move(completion), std::optional<Error>());
}

void LoginManager::kick(int code, int clientType)
{
    // A verdict without a login is dropped, so a second kick in a row is not announced.
    if (!context_.loggedIn)
        return;
    context_.loggedIn = false;
    postToEach(delegates_, [code, clientType](LoginManagerDelegate& delegate) { delegate.onKick(code, clientType); });
}

void LoginManager::failAutoLogin(int code)
{
    if (!context_.loggedIn)
        return;
    context_.loggedIn = false;
    const Error error{code, "automatic login refused"};
    postToEach(delegates_, [error](LoginManagerDelegate& delegate) { delegate.onAutoLoginFailed(error); });
}

} // namespace svc::im
