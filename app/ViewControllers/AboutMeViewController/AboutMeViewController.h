#pragma once
// The root screen of the Me tab.
#include "ui/ViewController.h"

namespace kvr {

class AboutMeViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    /// Shows the wallet, companion and god marks again.
    void updateNotifyViews() {}
};

} // namespace kvr
