/*
 * Tells the service how a payment ended, then lets the caller go on through `reported`. Both entry
 * points reduce their payment to an identifier and a secret and share one path, which posts them
 * with the outcome as a form.
 */
#include "shell/PayProvider.h"

#include "shell/ServiceFormPost.h"

#include "foundation/Log.h"
#include "services/pay/WalletAppClient.h"

namespace kvr::shell {
namespace {

const char* outcomeText(PayProvider::Outcome outcome)
{
    switch (outcome) {
    case PayProvider::Outcome::Success:
        return "success";
    case PayProvider::Outcome::Failure:
        return "failure";
    case PayProvider::Outcome::Cancel:
        return "cancel";
    }
    return "failure";
}

void report(const std::string& paymentId, const std::string& secret, PayProvider::Outcome outcome, std::function<void()> reported)
{
    const auto origin = ServiceFormPost::serviceOrigin();
    // With any of the three missing no notice can be sent, so `reported` runs at once, before this
    // function returns.
    if (paymentId.empty() || secret.empty() || origin.empty()) {
        reported();
        return;
    }
    ServiceFormPost::post(origin + "/pay", "/notify", {{"payment_id", paymentId}, {"secret", secret}, {"outcome", outcomeText(outcome)}},
                        [reported = std::move(reported)](const std::optional<nlohmann::json>& answer) {
                            // A missing answer or a code other than "8000" is only logged;
                            // `reported` runs either way, so a refused notice does not hold the
                            // payment up.
                            if (!answer || answer->value("code", "") != "8000")
                                KVR_LOGW("the service did not take the payment's notice");
                            reported();
                        });
}

} // namespace

void PayProvider::reportWalletOrder(const std::string& order, Outcome outcome, std::function<void()> reported)
{
    using svc::pay::WalletAppClient;
    // A field absent from the order becomes an empty string, which `report` treats as nothing to
    // post.
    report(WalletAppClient::orderField(order, "out_trade_no").value_or(""),
           WalletAppClient::orderField(order, "passback_params").value_or(""), outcome, std::move(reported));
}

void PayProvider::reportMessengerPay(const svc::social::PayRequest& request, Outcome outcome, std::function<void()> reported)
{
    report(request.prepayId, request.nonceStr, outcome, std::move(reported));
}

} // namespace kvr::shell
