#pragma once
// An order to one god.
#include "ui/ViewController.h"
#include <nlohmann/json.hpp>

namespace kvr {

class InviteTAViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    /// The paid order (the "play_order_id" of `rechargeArgument`) opens as a placed order of type "createOrder".
    void alipaySuccess();
    void wxPaySuccess() { alipaySuccess(); }

    nlohmann::json rechargeArgument = nlohmann::json::object();
};

} // namespace kvr
