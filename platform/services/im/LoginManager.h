#pragma once
// Logging the device in and out of the IM service under an account, and the service's verdicts on
// the session (kick, failed automatic login), told to the login delegates.
#include "services/common/WeakDelegates.h"
#include "services/im/ChatContext.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace svc::im {

class LoginManagerDelegate {
public:
    virtual ~LoginManagerDelegate() = default;
    virtual void onLogin(LoginStep /*step*/) {}
    /// The service ended the session: 1 and 3 another device logged in, 2 removed by the server.
    virtual void onKick(int /*code*/, int /*clientType*/) {}
    virtual void onAutoLoginFailed(const Error& /*error*/) {}
};

class LoginManager {
public:
    using Completion = std::function<void(const std::optional<Error>&)>;

    explicit LoginManager(ChatContext& context) : context_(context) {}

    void addDelegate(const std::shared_ptr<LoginManagerDelegate>& delegate) { delegates_->add(delegate); }
    void removeDelegate(const std::shared_ptr<LoginManagerDelegate>& delegate) { delegates_->remove(delegate); }

    /// Logs in and answers through `completion` (an error such as 301 for a frozen account).
    void login(const std::string& account, const std::string& token, Completion completion);
    /// Logs in without waiting: the account's stored data is available at once; a refusal arrives
    /// later as onAutoLoginFailed.
    void autoLogin(const std::string& account, const std::string& token);
    void logout(Completion completion);

    std::string currentAccount() const { return context_.account; }
    bool isLogined() const { return context_.loggedIn; }

private:
    friend class ChatServer;
    void announceSteps(std::initializer_list<LoginStep> steps);
    void kick(int code, int clientType);
    void failAutoLogin(int code);

    ChatContext& context_;
    std::shared_ptr<WeakDelegates<LoginManagerDelegate>> delegates_ = std::make_shared<WeakDelegates<LoginManagerDelegate>>();
    std::optional<int> nextLoginError_;
};

} // namespace svc::im
