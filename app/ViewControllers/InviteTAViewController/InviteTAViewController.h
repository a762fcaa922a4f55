#pragma once
// An order to one god.
#include "Payments/PayingScreen.h"
#include <nlohmann/json.hpp>

#include <string>

namespace kvr {

class InviteTAViewController : public PayingViewController {
public:
    InviteTAViewController() = default;
    /// The order screen of the god `godToken`; its opener sets its title.
    explicit InviteTAViewController(std::string godToken) : userToken(std::move(godToken)) {}

    void viewDidLoad() override;
    /// The paid order (the "play_order_id" of `rechargeArgument`) opens as a placed order of type "createOrder".
    void alipaySuccess() override;
    void wxPaySuccess() override { alipaySuccess(); }

    nlohmann::json rechargeArgument = nlohmann::json::object();
    std::string userToken;
};

} // namespace kvr
