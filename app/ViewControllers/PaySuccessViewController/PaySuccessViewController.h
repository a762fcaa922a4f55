#pragma once
// The screen after a successful recharge.
#include "ui/ViewController.h"
#include <nlohmann/json.hpp>
#include <string>

namespace kvr {

class PaySuccessViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    std::string payMoney;
    bool isFromCustomerConfirmResponse = false;
    nlohmann::json customerConfirmResponseArg;
};

} // namespace kvr
