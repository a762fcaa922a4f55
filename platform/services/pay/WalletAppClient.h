#pragma once
// The wallet app's client: the app hands over an order text; the wallet app pays it and hands the
// result back by opening the client with "<scheme>://walletpay?resultStatus=...&memo=...&result=...",
// which the app passes to processOrderWithPaymentResult. 9000 means paid.
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace svc::pay {

class WalletAppClient {
public:
    /// Receives the result dictionary: "resultStatus", "memo" and "result", each a text when present.
    using ResultCallback = std::function<void(const nlohmann::json& resultDic)>;

    static WalletAppClient& defaultService();
    static void resetShared();

    /// Hands `orderString` to the wallet app, which returns to `fromScheme`; the result reaches
    /// `callback` when it comes back while this payment is pending.
    void payOrder(const std::string& orderString, const std::string& fromScheme, ResultCallback callback);

    /// Takes a URL the client was opened with. A wallet result goes to the pending payment's callback,
    /// or to `standby` when none is pending; any other URL is not the wallet's (false).
    bool processOrderWithPaymentResult(const std::string& url, ResultCallback standby);

    /// The result dictionary of a wallet result URL; nothing for any other URL.
    static std::optional<nlohmann::json> parseResultUrl(const std::string& url);

    /// The field `key` of an order text, as the wallet app reads it: the order's `key="value"`
    /// pairs joined by "&", and the fields of its "biz_content" JSON object; nothing when the order
    /// has no such field or is malformed.
    static std::optional<std::string> orderField(const std::string& order, const std::string& key);

private:
    friend class WalletApp;
    struct Payment {
        std::string order;
        std::string scheme;
        ResultCallback callback;
    };
    std::optional<Payment> pending_;
};

/// The wallet app on the device, driven by tests and the shell.
class WalletApp {
public:
    enum class Outcome { Success, Failure, Cancel };
    /// How the result comes back: to the payment's in-app callback, only through the opened URL
    /// (the callback is lost, as when the client was ended meanwhile; the URL goes to the standby
    /// callback), or both (the callback, then the URL).
    enum class Route { Callback, OpenedUrl, Both };

    explicit WalletApp(WalletAppClient& client) : client_(client) {}

    /// The order text handed over and not yet finished.
    std::optional<std::string> pendingOrder() const;
    /// Ends the handed-over payment and reports the result by `route`; false when none is pending.
    bool finish(Outcome outcome, Route route = Route::Callback);

private:
    WalletAppClient& client_;
};

} // namespace svc::pay
