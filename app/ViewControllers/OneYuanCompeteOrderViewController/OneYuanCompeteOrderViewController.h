#pragma once
// The one-yuan grab notice channel.
#include "ui/ViewController.h"

namespace kvr {

class OneYuanCompeteOrderViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
