#pragma once
// The root screen of the Me tab. Each time it has come on screen, the tab bar's marks are brought up
// to date.
#include "ui/ViewController.h"

#include <functional>

namespace kvr {

class AboutMeViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    /// A one-shot action: run the next time the screen is about to appear, then forgotten.
    void setJumpToSettingViewControllerBlock(std::function<void()> block) { jumpToSettingViewControllerBlock_ = std::move(block); }
    /// Shows the wallet, companion and god marks again.
    void updateNotifyViews() {}

private:
    std::function<void()> jumpToSettingViewControllerBlock_;
};

} // namespace kvr
