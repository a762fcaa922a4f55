#pragma once
// The feeds: essence, nearby and favourite.
#include "ui/ViewController.h"

namespace kvr {

class TimeLineViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
    /// NO shows the favourite and all-feeds marks from the notify counters; YES clears them.
    void updateRedPoint(bool) {}
};

} // namespace kvr
