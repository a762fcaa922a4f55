#pragma once
// The god's grab list.
#include "ui/ViewController.h"

namespace kvr {

class CompeteOrderViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
