#pragma once
// The responses to the pending published order. Without an order id set by the caller it takes
// the one stored for the session.
#include "ui/ViewController.h"
#include <string>

namespace kvr {

class SelectGodViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    /// The paid order opens as a placed order of type "ridiro".
    void alipaySuccess();
    void wxPaySuccess() { alipaySuccess(); }

    std::string playOrderId;
};

} // namespace kvr
