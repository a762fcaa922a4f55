#pragma once
// The root screen of the Me tab. Each time it has come on screen, the tab bar's marks are brought up
// to date.
#include "ui/ViewController.h"

namespace kvr {

class AboutMeViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    /// Shows the wallet, companion and god marks again.
    void updateNotifyViews() {}
};

} // namespace kvr
