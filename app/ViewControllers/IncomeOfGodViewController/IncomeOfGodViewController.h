#pragma once
// The god's income.
#include "ui/ViewController.h"

namespace kvr {

class IncomeOfGodViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
