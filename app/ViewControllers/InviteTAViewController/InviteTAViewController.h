#pragma once
// An order to one god.
#include "Payments/PayingScreen.h"
#include <nlohmann/json.hpp>

namespace kvr {

class InviteTAViewController : public PayingViewController {
public:
    void viewDidLoad() override;
    /// The paid order (the "play_order_id" of `rechargeArgument`) opens as a placed order of type "createOrder".
    void alipaySuccess() override;
    void wxPaySuccess() override { alipaySuccess(); }

    nlohmann::json rechargeArgument = nlohmann::json::object();
};

} // namespace kvr
