#pragma once
// The detail of a play order that is not finished yet.
#include "ui/ViewController.h"
#include <memory>
#include <string>

namespace kvr {

class UnfinishedOrderDetailViewController : public ui::ViewController {
public:
    UnfinishedOrderDetailViewController(std::string orderId, std::string type);
    /// After a payment: pushes, animated, the detail of `orderId` opened as a placed order.
    static void pushPaidOrder(ui::ViewController& from, std::string orderId, std::string type);

    const std::string& orderId() const { return orderId_; }
    const std::string& type() const { return type_; }
    bool isFromPlaceOrder = false;
    /// How many recharges the pay-success screen needed before the order was paid.
    unsigned rechargeCount() const { return rechargeCount_; }
    void setRechargeCount(unsigned count) { rechargeCount_ = count; }
    void viewDidLoad() override;

private:
    std::string orderId_;
    std::string type_;
    unsigned rechargeCount_ = 0;
};

} // namespace kvr
