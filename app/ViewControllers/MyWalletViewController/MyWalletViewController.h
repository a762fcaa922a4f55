#pragma once
// The wallet.
#include "ui/ViewController.h"

namespace kvr {

class MyWalletViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    /// Shows the coupon and order marks again.
    void updateNotifyViews() {}
};

} // namespace kvr
