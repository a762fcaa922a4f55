#pragma once
// Every category of the displayed city.
#include "ui/ViewController.h"

namespace kvr {

class AllCategoryViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
