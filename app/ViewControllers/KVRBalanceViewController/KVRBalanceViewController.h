#pragma once
// The app account's page: its balance and what it was spent on.
#include "ui/ViewController.h"

namespace kvr {

class KVRBalanceViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
