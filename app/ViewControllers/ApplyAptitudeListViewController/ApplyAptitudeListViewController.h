#pragma once
// The aptitudes a user can apply for, one per game category.
#include "ui/ViewController.h"

namespace kvr {

class ApplyAptitudeListViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
