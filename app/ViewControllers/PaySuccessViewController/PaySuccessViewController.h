#pragma once
// The screen after a successful recharge of either account. When the recharge was made to cover a
// god's response the balance did not cover ("PayFail" "1" and `isFromCustomerConfirmResponse`), it
// offers to submit that order again, paid from the balance, and then shows the new order; a balance
// still too low leads to another recharge of the order's total.
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kvr {

class PaySuccessViewController : public ui::ViewController, public ui::AlertViewDelegate {
public:
    static constexpr long kSubmitAlertTag = 1001;
    static constexpr long kBalanceTooLowAlertTag = 1002;

    void viewDidLoad() override;

    /// How many times this screen reopened the recharge screen.
    unsigned rechargeCount = 0;
    std::string payMoney;
    /// The pending order's confirm arguments: "god_price", "response_id", "coupon_id", "hours", "paytype".
    nlohmann::json customerConfirmResponseArg = nlohmann::json::object();
    bool isFromCustomerConfirmResponse = false;

    void confirmButtonClick();
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;
    void customerConfirmResponseRequest();
    void showAlertView();
    void showAccountBalanceView();
    void deleteSession();

    const std::shared_ptr<ui::Button>& confirmButton() const { return confirmButton_; }

private:
    std::string confirmArgument(const char* key) const;
    void confirmArrived(const nlohmann::json& reply);
    void hideHuds();
    void forgetPendingRequest();

    std::shared_ptr<ui::View> backgroundView_;
    std::shared_ptr<ui::ImageView> payImg_;
    std::shared_ptr<ui::Label> payLabel_;
    std::shared_ptr<ui::Label> promptLabel_;
    std::shared_ptr<ui::Label> payNumLabel_;
    std::shared_ptr<ui::Button> confirmButton_;
};

} // namespace kvr
