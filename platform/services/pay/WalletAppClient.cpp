/*
 * Keeps at most one wallet payment pending and brings its result back in one of two ways: through
 * a result URL the app passes in, or directly from the wallet side when it finishes the payment.
 * Both take the payment out of the client before posting its callback to the main queue, so that
 * callback is posted at most once. Order texts are read separately by a small parser, which also
 * feeds the lookup inside their nested JSON.
 */
#include "services/pay/WalletAppClient.h"

#include "dispatch/MainQueue.h"
#include "foundation/JsonReader.h"
#include "foundation/Log.h"
#include "services/common/OpenUrlPath.h"
#include "services/common/Url.h"

#include <map>
#include <memory>

namespace svc::pay {
namespace {

constexpr const char* kResultHost = "walletpay";

// The `key="value"` pairs of an order text (a value's \" is a quote); nothing for a malformed one.
std::optional<std::map<std::string, std::string>> orderPairs(const std::string& order)
{
    std::map<std::string, std::string> pairs;
    std::size_t at = 0;
    while (at < order.size()) {
        const auto equals = order.find('=', at);
        if (equals == std::string::npos || equals + 1 >= order.size() || order[equals + 1] != '"')
            return std::nullopt;
        std::string value;
        auto end = equals + 2;
        for (; end < order.size() && order[end] != '"'; ++end) {
            // A backslash is dropped and the character after it taken literally, so an escaped
            // quote does not end the value: {\"a\":1} is read as {"a":1}.
            if (order[end] == '\\' && end + 1 < order.size())
                ++end;
            value.push_back(order[end]);
        }
        // Fails when the closing quote is missing or is followed by something other than "&".
        if (end >= order.size() || (end + 1 < order.size() && order[end + 1] != '&'))
            return std::nullopt;
        // A repeated key keeps its last value.
        pairs[order.substr(at, equals - at)] = std::move(value);
        // Steps over the closing quote and the "&". In a="1"&b="2" the first value closes at index
        // 4, so the next key starts at 6.
        at = end + 2;
    }
    return pairs;
}

std::unique_ptr<WalletAppClient>& sharedInstance()
{
    static std::unique_ptr<WalletAppClient> instance;
    return instance;
}

} // namespace

WalletAppClient& WalletAppClient::defaultService()
{
    auto& instance = sharedInstance();
    if (!instance)
        instance = std::make_unique<WalletAppClient>();
    return *instance;
}

void WalletAppClient::resetShared() { sharedInstance().reset(); }

void WalletAppClient::payOrder(const std::string& orderString, const std::string& fromScheme, ResultCallback callback)
{
    if (pending_)
        KVR_LOGW("a wallet payment was still pending; the new order replaces it");
    // The callback of a replaced payment is dropped without being called.
    pending_ = Payment{orderString, fromScheme, std::move(callback)};
}

std::optional<nlohmann::json> WalletAppClient::parseResultUrl(const std::string& url)
{
    const auto parsed = Url::parse(url);
    if (!parsed || parsed->host != kResultHost)
        return std::nullopt;
    nlohmann::json result = nlohmann::json::object();
    // Keys missing from the URL stay missing from the result, so readers must check before using
    // one.
    for (const char* key : {"resultStatus", "memo", "result"})
        if (parsed->has(key))
            result[key] = parsed->value(key);
    return result;
}

std::optional<std::string> WalletAppClient::orderField(const std::string& order, const std::string& key)
{
    const auto pairs = orderPairs(order);
    if (!pairs)
        return std::nullopt;
    // A pair of the order itself wins over a field of the same name inside biz_content.
    if (const auto found = pairs->find(key); found != pairs->end())
        return found->second;
    const auto content = pairs->find("biz_content");
    if (content == pairs->end())
        return std::nullopt;
    const auto fields = ns::JsonReader::parse(content->second);
    // A field that is not a text, such as a number, counts as absent.
    if (!fields.is_object() || !fields.contains(key) || !fields[key].is_string())
        return std::nullopt;
    return fields[key].get<std::string>();
}

bool WalletAppClient::processOrderWithPaymentResult(const std::string& url, ResultCallback standby)
{
    auto result = parseResultUrl(url);
    if (!result)
        return false;
    // While a payment is pending `standby` is ignored, even if that payment came without a
    // callback.
    auto callback = pending_ ? std::move(pending_->callback) : std::move(standby);
    pending_.reset();
    if (callback)
        gcd::async([callback = std::move(callback), result = std::move(*result)] { callback(result); });
    return true;
}

std::optional<std::string> WalletApp::pendingOrder() const
{
    return client_.pending_ ? std::optional<std::string>(client_.pending_->order) : std::nullopt;
}

bool WalletApp::finish(Outcome outcome, Route route)
{
    if (!client_.pending_)
        return false;
    const char* status = outcome == Outcome::Success ? "9000" : outcome == Outcome::Cancel ? "6001" : "4000";
    const char* memo = outcome == Outcome::Success ? "" : outcome == Outcome::Cancel ? "用户取消" : "支付失败";
    // Cleared before the URL is opened, so a result URL handed back to the client finds nothing
    // pending and goes to the standby callback. With Route::Both, the payment's own callback has
    // been posted by then.
    auto payment = std::move(*client_.pending_);
    client_.pending_.reset();
    if (route != Route::OpenedUrl && payment.callback) {
        nlohmann::json result = {{"resultStatus", status}, {"memo", memo}, {"result", payment.order}};
        gcd::async([callback = std::move(payment.callback), result = std::move(result)] { callback(result); });
    }
    if (route != Route::Callback)
        OpenUrlPath::open(
            Url::build(payment.scheme, kResultHost, {{"resultStatus", status}, {"memo", memo}, {"result", payment.order}}));
    return true;
}

} // namespace svc::pay
