#pragma once
// The root screen of the Exploration tab.
#include "ui/ViewController.h"

namespace kvr {

class ExplorationViewController : public ui::ViewController {
public:
    /// Shows the notify marks again.
    void updateNotifyViews() {}
};

} // namespace kvr
