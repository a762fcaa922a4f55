#pragma once
// One god responding to the pending published order.
#include "Payments/PayingScreen.h"
#include <string>

namespace kvr {

class SelectGodDetailViewController : public PayingViewController {
public:
    void viewDidLoad() override;
    /// The paid order opens as a placed order of type "ridiro".
    void alipaySuccess() override;
    void wxPaySuccess() override { alipaySuccess(); }

    std::string playOrderId;
};

} // namespace kvr
