#pragma once
// The recharge screen. A red envelope that the balance does not cover opens it with no order, an
// empty price and the type "Message".
#include "ui/ViewController.h"
#include <nlohmann/json.hpp>
#include <string>

namespace kvr {

class AccountBalanceViewController : public ui::ViewController {
public:
    AccountBalanceViewController(nlohmann::json order, std::string price, std::string type);
    void viewDidLoad() override;
    /// Pushes, animated, the pay-success screen with the amount and the confirm arguments.
    void alipaySuccess();

    const nlohmann::json& order() const { return order_; }
    const std::string& price() const { return price_; }
    const std::string& type() const { return type_; }

    std::string money;                               // the recharge amount
    bool isFromCustomerConfirmResponse = false;      // started from confirming a god's response
    nlohmann::json customerConfirmResponseArg;       // the stored confirm arguments
    std::string account_type = "2";                  // "2" the app's balance, "1" the member account
    std::string payType = "weixin";                  // "weixin", "alipay" or "kvr"
    std::string couponMoney;
    std::string couponId;

private:
    nlohmann::json order_;
    std::string price_;
    std::string type_;
};

} // namespace kvr
