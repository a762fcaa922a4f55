#pragma once
// The root screen of the Home tab.
#include "ui/ViewController.h"

namespace kvr {

class HomePageViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
