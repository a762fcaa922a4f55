#pragma once
// The buyer's order centre: every order the user placed.
#include "ui/ViewController.h"

namespace kvr {

class OrderCenterViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
