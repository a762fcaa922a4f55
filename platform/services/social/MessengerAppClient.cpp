/*
 * Keeps the requests sent to the messenger app and turns the URLs that answer them into delegate
 * callbacks. A send call stores its request in the client, a MessengerApp answer call takes it out
 * again and opens a URL built from the app id and a host, and handleOpenURL parses such a URL back
 * into a Response. The app id has to be registered first: sends are refused without it, and it is
 * the scheme that answers are matched against.
 */
#include "services/social/MessengerAppClient.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "services/common/OpenUrlPath.h"
#include "services/common/Url.h"

#include <charconv>

namespace svc::social {
namespace {

constexpr const char* kShareHost = "share";
constexpr const char* kOAuthHost = "oauth";
constexpr const char* kPayHost = "pay";

// Returns the slot itself by reference, so shared() can fill it and resetShared() can empty it. A
// reference obtained from shared() must not be used after a reset.
std::unique_ptr<MessengerAppClient>& sharedInstance()
{
    static std::unique_ptr<MessengerAppClient> instance;
    return instance;
}

std::optional<int> integerOf(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars succeeds on a leading number and stops at the rest, so the end position is
    // checked too: "-2" gives -2, but "0x" stops after one character and gives nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

MessengerAppClient& MessengerAppClient::shared()
{
    auto& instance = sharedInstance();
    if (!instance)
        instance = std::make_unique<MessengerAppClient>();
    return *instance;
}

void MessengerAppClient::resetShared() { sharedInstance().reset(); }

bool MessengerAppClient::registerApp(const std::string& appId)
{
    if (appId.empty())
        return false;
    appId_ = appId;
    return true;
}

bool MessengerAppClient::openApp() { return installed_ && openable_; }

bool MessengerAppClient::canSend() const { return !appId_.empty() && installed_; }

bool MessengerAppClient::sendShare(const ShareRequest& request)
{
    if (!canSend())
        return false;
    // There is one slot for each kind of request, so a second share sent before the first is
    // answered replaces it.
    share_ = request;
    return true;
}

bool MessengerAppClient::sendAuth(const AuthRequest& request)
{
    if (!canSend())
        return false;
    auth_ = request;
    return true;
}

bool MessengerAppClient::sendPay(const PayRequest& request)
{
    if (!canSend())
        return false;
    pay_ = request;
    return true;
}

std::optional<Response> MessengerAppClient::parseResponseUrl(const std::string& url, const std::string& appId)
{
    const auto parsed = Url::parse(url);
    if (appId.empty() || !parsed || parsed->scheme != appId)
        return std::nullopt;
    Response response;
    if (parsed->host == kShareHost)
        response.kind = ResponseKind::Share;
    else if (parsed->host == kOAuthHost)
        response.kind = ResponseKind::Auth;
    else if (parsed->host == kPayHost)
        response.kind = ResponseKind::Pay;
    else
        return std::nullopt;
    const auto errCode = integerOf(parsed->value("errCode"));
    if (!errCode)
        return std::nullopt;
    response.errCode = *errCode;
    response.code = parsed->value("code");
    response.state = parsed->value("state");
    response.returnKey = parsed->value("returnKey");
    return response;
}

bool MessengerAppClient::handleOpenURL(const std::string& url, std::weak_ptr<MessengerDelegate> delegate) const
{
    auto response = parseResponseUrl(url, appId_);
    if (!response)
        return false;
    // The delegate is locked only when the queued block runs, so one destroyed in the meantime is
    // skipped. The URL still counts as handled.
    gcd::async([delegate = std::move(delegate), response = std::move(*response)] {
        if (auto alive = delegate.lock())
            alive->onResp(response);
    });
    return true;
}

bool MessengerApp::answerShare(int errCode)
{
    // The exchange empties the slot before the URL is opened, so a second answer finds nothing
    // pending and returns false.
    if (!std::exchange(client_.share_, std::nullopt))
        return false;
    OpenUrlPath::open(Url::build(client_.appId_, kShareHost, {{"errCode", std::to_string(errCode)}}));
    return true;
}

bool MessengerApp::answerAuth(int errCode, const std::string& code)
{
    const auto request = std::exchange(client_.auth_, std::nullopt);
    if (!request)
        return false;
    std::vector<std::pair<std::string, std::string>> query = {{"errCode", std::to_string(errCode)},
                                                              {"state", request->state}};
    // The code travels only with a success, while the state goes back with either outcome.
    if (errCode == 0)
        query.emplace_back("code", code);
    OpenUrlPath::open(Url::build(client_.appId_, kOAuthHost, query));
    return true;
}

bool MessengerApp::answerPay(int errCode)
{
    if (!std::exchange(client_.pay_, std::nullopt))
        return false;
    OpenUrlPath::open(Url::build(client_.appId_, kPayHost, {{"errCode", std::to_string(errCode)}}));
    return true;
}

} // namespace svc::social
