#pragma once
// Ordering an event.
#include "ui/ViewController.h"
#include <string>

namespace kvr {

class OrderKvrEventViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    /// Pushes, animated, the detail of the ordered event.
    void alipaySuccess();
    void wxPaySuccess() { alipaySuccess(); }

    std::string orderID;
};

} // namespace kvr
