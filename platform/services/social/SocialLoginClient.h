#pragma once
// The social login app's client: authorise with a list of permissions, learn the open id and
// access token, fetch the user's info. The login app answers by opening the client with
// "login<app id>://auth?result=ok|cancel|error&openid=...&access_token=...", which the app passes
// to handleOpenURL; the outcome reaches the client's delegate on the main queue.
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace svc::social {

class SocialLoginDelegate {
public:
    virtual ~SocialLoginDelegate() = default;
    virtual void didLogin() {}
    virtual void didNotLogin(bool /*cancelled*/) {}
    virtual void didNotNetwork() {}
    /// The user's info: a JSON object.
    virtual void didGetUserInfo(const nlohmann::json& /*userInfo*/) {}
};

class SocialLoginClient : public std::enable_shared_from_this<SocialLoginClient> {
public:
    static std::shared_ptr<SocialLoginClient> create(const std::string& appId, std::weak_ptr<SocialLoginDelegate> delegate);

    static bool isAppInstalled();
    /// Asks the login app to authorise; false when it is missing.
    bool authorize(const std::vector<std::string>& permissions, bool inSafari);
    /// Asks for the user's info; false before a login.
    bool getUserInfo();

    const std::string& openId() const { return openId_; }
    const std::string& accessToken() const { return accessToken_; }
    const std::string& appId() const { return appId_; }

    /// False for a URL that is not an answer to a pending authorisation.
    static bool handleOpenURL(const std::string& url);

private:
    friend class SocialLoginApp;
    SocialLoginClient(std::string appId, std::weak_ptr<SocialLoginDelegate> delegate)
        : appId_(std::move(appId)), delegate_(std::move(delegate)) {}
    template <typename Call>
    void tell(Call call);

    std::string appId_;
    std::weak_ptr<SocialLoginDelegate> delegate_;
    std::string openId_;
    std::string accessToken_;
};

/// The login app on the device, driven by tests and the shell. The device has one.
class SocialLoginApp {
public:
    static void setInstalled(bool installed);
    /// The permissions of the authorisation waiting for an answer.
    static std::optional<std::vector<std::string>> pendingAuthorization();
    /// Answers the pending authorisation through the client's open-URL path.
    static bool approve(const std::string& openId, const std::string& accessToken);
    static bool refuse(bool cancelled);
    static bool hasPendingUserInfo();
    /// Answers the pending user-info request with `userInfo`, or with a network failure.
    static bool answerUserInfo(const nlohmann::json& userInfo);
    static bool failUserInfoForNetwork();
    /// Forgets the device's state (tests).
    static void reset();
};

} // namespace svc::social
