#pragma once
// The messenger app's client: registration under the app id, the installed test, opening the app,
// and the requests the app sends it (a share, an authorisation, a payment). The messenger answers by
// opening the client with "<app id>://<share|oauth|pay>?errCode=...", which the app passes to
// handleOpenURL with its response delegate. Error codes: 0 success, -1 ordinary error, -2 cancelled
// by the user, -3 sending failed, -4 authorisation refused, -5 not supported.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace svc::social {

enum Scene { SceneSession = 0, SceneTimeline = 1 };

struct WebPageMessage {
    std::string title;
    std::string description;
    std::string thumbData; ///< image bytes, handed over unchanged
    std::string webpageUrl;
};

struct ShareRequest {
    bool bText = false; ///< a text share carries `text`; otherwise `message`
    std::string text;
    WebPageMessage message;
    int scene = SceneSession;
};

struct AuthRequest {
    std::string scope;
    std::string state;
};

struct PayRequest {
    std::string partnerId;
    std::string prepayId;
    std::string package;
    std::string nonceStr;
    uint32_t timeStamp = 0;
    std::string sign;
    /// The app's messenger application id.
    std::string openID;
};

enum class ResponseKind { Share, Auth, Pay };

struct Response {
    ResponseKind kind = ResponseKind::Share;
    int errCode = 0;
    std::string code;      ///< authorisation code (auth responses)
    std::string state;     ///< the request's state (auth responses)
    std::string returnKey; ///< pay responses
};

class MessengerDelegate {
public:
    virtual ~MessengerDelegate() = default;
    virtual void onResp(const Response& response) = 0;
};

class MessengerAppClient {
public:
    static MessengerAppClient& shared();
    static void resetShared();

    bool registerApp(const std::string& appId);
    const std::string& appId() const { return appId_; }
    bool isAppInstalled() const { return installed_; }
    /// Brings the messenger app forward; false when it is missing or refuses.
    bool openApp();

    /// Each hands the request to the messenger app; false when the app is not registered or missing.
    bool sendShare(const ShareRequest& request);
    bool sendAuth(const AuthRequest& request);
    bool sendPay(const PayRequest& request);

    /// Takes a URL the client was opened with; a response of the messenger reaches `delegate` on the
    /// main queue. False for any other URL, or one without an integer "errCode".
    bool handleOpenURL(const std::string& url, std::weak_ptr<MessengerDelegate> delegate) const;
    static std::optional<Response> parseResponseUrl(const std::string& url, const std::string& appId);

private:
    friend class MessengerApp;
    bool canSend() const;

    std::string appId_;
    bool installed_ = false;
    bool openable_ = true;
    std::optional<ShareRequest> share_;
    std::optional<AuthRequest> auth_;
    std::optional<PayRequest> pay_;
};

/// The messenger app on the device, driven by tests and the shell.
class MessengerApp {
public:
    explicit MessengerApp(MessengerAppClient& client) : client_(client) {}

    void setInstalled(bool installed) { client_.installed_ = installed; }
    void setOpenable(bool openable) { client_.openable_ = openable; }

    const std::optional<ShareRequest>& pendingShare() const { return client_.share_; }
    const std::optional<AuthRequest>& pendingAuth() const { return client_.auth_; }
    const std::optional<PayRequest>& pendingPay() const { return client_.pay_; }

    /// Each ends the pending request with `errCode` and opens the client's URL; false when none is pending.
    bool answerShare(int errCode);
    bool answerAuth(int errCode, const std::string& code);
    bool answerPay(int errCode);

private:
    MessengerAppClient& client_;
};

} // namespace svc::social
