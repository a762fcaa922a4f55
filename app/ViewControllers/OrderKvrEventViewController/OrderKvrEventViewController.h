#pragma once
// Ordering an event.
#include "Payments/PayingScreen.h"
#include <string>

namespace kvr {

class OrderKvrEventViewController : public PayingViewController {
public:
    void viewDidLoad() override;
    /// Pushes, animated, the detail of the ordered event.
    void alipaySuccess() override;
    void wxPaySuccess() override { alipaySuccess(); }

    std::string orderID;
};

} // namespace kvr
