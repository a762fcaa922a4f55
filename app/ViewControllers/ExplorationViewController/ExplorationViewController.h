#pragma once
// The root screen of the Exploration tab. Each time it is about to show, the tab bar's marks are
// brought up to date.
#include "ui/ViewController.h"

namespace kvr {

class ExplorationViewController : public ui::ViewController {
public:
    void viewWillAppear(bool animated) override;
    /// Shows the notify marks again.
    void updateNotifyViews() {}
};

} // namespace kvr
