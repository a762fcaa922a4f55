/*
 * Carries the login app's authorisation and user-info exchanges through one process-wide Device
 * record, which refers weakly to the clients waiting for an answer. authorize() enters its client
 * there, SocialLoginApp answers by opening a URL, and handleOpenURL matches that URL to the
 * waiting client, stores the open id and token in it and queues the delegate call. User info can
 * be asked for only once both values are set, and its answer goes straight to the client without a
 * URL.
 */
#include "services/social/SocialLoginClient.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "services/common/OpenUrlPath.h"
#include "services/common/Url.h"

namespace svc::social {
namespace {

constexpr const char* kSchemePrefix = "login";
constexpr const char* kAuthHost = "auth";

/// What the device knows of the login app: whether it is there and what it was asked.
struct Device {
    bool installed = false;
    // Held weakly, so a pending request does not keep its client alive; when the client goes, the
    // request counts as gone. With a single slot, a later authorize() takes the place of an
    // earlier one.
    std::weak_ptr<SocialLoginClient> authorizing;
    std::vector<std::string> permissions;
    std::weak_ptr<SocialLoginClient> askingUserInfo;
};

Device& device()
{
    static Device state;
    return state;
}

} // namespace

std::shared_ptr<SocialLoginClient> SocialLoginClient::create(const std::string& appId,
                                                            std::weak_ptr<SocialLoginDelegate> delegate)
{
    // The constructor is private, so make_shared cannot reach it. Shared ownership is required
    // because authorize() and getUserInfo() register the client through weak_from_this().
    return std::shared_ptr<SocialLoginClient>(new SocialLoginClient(appId, std::move(delegate)));
}

bool SocialLoginClient::isAppInstalled() { return device().installed; }

template <typename Call>
void SocialLoginClient::tell(Call call)
{
    // Captures a copy of the delegate pointer instead of the client, so the queued call stays
    // valid even if the client is destroyed first.
    gcd::async([delegate = delegate_, call = std::move(call)] {
        if (auto alive = delegate.lock())
            call(*alive);
    });
}

bool SocialLoginClient::authorize(const std::vector<std::string>& permissions, bool /*inSafari*/)
{
    if (!device().installed || appId_.empty())
        return false;
    device().authorizing = weak_from_this();
    device().permissions = permissions;
    return true;
}

bool SocialLoginClient::getUserInfo()
{
    if (openId_.empty() || accessToken_.empty())
        return false;
    device().askingUserInfo = weak_from_this();
    return true;
}

bool SocialLoginClient::handleOpenURL(const std::string& url)
{
    const auto client = device().authorizing.lock();
    const auto parsed = Url::parse(url);
    // For the app id "123" the scheme has to be "login123". A URL that fails here leaves the
    // authorisation pending, so an unrelated URL does not use it up.
    if (!client || !parsed || parsed->scheme != kSchemePrefix + client->appId_ || parsed->host != kAuthHost)
        return false;
    // Cleared before the result is examined: a matching answer ends the request whatever it says,
    // and the same URL opened again returns false.
    device().authorizing.reset();
    const auto result = parsed->value("result");
    const auto openId = parsed->value("openid");
    const auto token = parsed->value("access_token");
    // An "ok" that lacks the open id or the token is treated as a failed login and reported as
    // didNotLogin(false), since only "cancel" counts as cancelled.
    if (result == "ok" && !openId.empty() && !token.empty()) {
        ns::Log::registerSecret(token);
        client->openId_ = openId;
        client->accessToken_ = token;
        client->tell([](SocialLoginDelegate& delegate) { delegate.didLogin(); });
    } else {
        const bool cancelled = result == "cancel";
        client->tell([cancelled](SocialLoginDelegate& delegate) { delegate.didNotLogin(cancelled); });
    }
    return true;
}

void SocialLoginApp::setInstalled(bool installed) { device().installed = installed; }

std::optional<std::vector<std::string>> SocialLoginApp::pendingAuthorization()
{
    // The permissions stay in the record after an answer, so the client reference decides whether
    // they still belong to a waiting request.
    if (device().authorizing.expired())
        return std::nullopt;
    return device().permissions;
}

bool SocialLoginApp::approve(const std::string& openId, const std::string& accessToken)
{
    const auto client = device().authorizing.lock();
    if (!client)
        return false;
    OpenUrlPath::open(Url::build(kSchemePrefix + client->appId(), kAuthHost,
                                 {{"result", "ok"}, {"openid", openId}, {"access_token", accessToken}}));
    return true;
}

bool SocialLoginApp::refuse(bool cancelled)
{
    const auto client = device().authorizing.lock();
    if (!client)
        return false;
    OpenUrlPath::open(Url::build(kSchemePrefix + client->appId(), kAuthHost, {{"result", cancelled ? "cancel" : "error"}}));
    return true;
}

bool SocialLoginApp::hasPendingUserInfo() { return !device().askingUserInfo.expired(); }

bool SocialLoginApp::answerUserInfo(const nlohmann::json& userInfo)
{
    // Empties the slot before locking, so the request is over even when its client is already
    // gone.
    const auto client = std::exchange(device().askingUserInfo, {}).lock();
    if (!client)
        return false;
    if (!userInfo.is_object()) {
        KVR_LOGW("social user info is not a dictionary; reported as a network failure");
        client->tell([](SocialLoginDelegate& delegate) { delegate.didNotNetwork(); });
        return true;
    }
    client->tell([userInfo](SocialLoginDelegate& delegate) { delegate.didGetUserInfo(userInfo); });
    return true;
}

bool SocialLoginApp::failUserInfoForNetwork()
{
    const auto client = std::exchange(device().askingUserInfo, {}).lock();
    if (!client)
        return false;
    client->tell([](SocialLoginDelegate& delegate) { delegate.didNotNetwork(); });
    return true;
}

void SocialLoginApp::reset() { device() = Device{}; }

} // namespace svc::social
