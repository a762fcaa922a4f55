#pragma once
// The wallet.
#include "ui/ViewController.h"

#include <functional>

namespace kvr {

class MyWalletViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    /// A one-shot action: run once the screen has appeared, then forgotten.
    void setJumpToAuthorViewControllerBlock(std::function<void()> block) { jumpToAuthorViewControllerBlock_ = std::move(block); }
    /// Shows the coupon and order marks again.
    void updateNotifyViews() {}

private:
    std::function<void()> jumpToAuthorViewControllerBlock_;
};

} // namespace kvr
