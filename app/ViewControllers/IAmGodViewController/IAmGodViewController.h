#pragma once
// The god's hub.
#include "ui/ViewController.h"

namespace kvr {

class IAmGodViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    /// Shows the god mark again.
    void updateNotifyViews() {}
};

} // namespace kvr
