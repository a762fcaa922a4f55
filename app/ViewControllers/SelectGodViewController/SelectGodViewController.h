#pragma once
// The responses to the pending published order. Without an order id set by the caller it takes
// the one stored for the session.
#include "Payments/PayingScreen.h"
#include <string>

namespace kvr {

class SelectGodViewController : public PayingViewController {
public:
    void viewDidLoad() override;
    /// The paid order opens as a placed order of type "ridiro".
    void alipaySuccess() override;
    void wxPaySuccess() override { alipaySuccess(); }

    std::string playOrderId;
};

} // namespace kvr
