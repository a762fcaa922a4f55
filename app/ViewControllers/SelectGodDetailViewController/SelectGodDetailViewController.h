#pragma once
// One god responding to the pending published order.
#include "ui/ViewController.h"
#include <string>

namespace kvr {

class SelectGodDetailViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    /// The paid order opens as a placed order of type "ridiro".
    void alipaySuccess();
    void wxPaySuccess() { alipaySuccess(); }

    std::string playOrderId;
};

} // namespace kvr
