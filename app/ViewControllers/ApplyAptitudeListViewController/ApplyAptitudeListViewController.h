#pragma once
// The aptitudes a user can apply for, one section per game category; the audit screen pops back
// to it.
#include "ui/ViewController.h"

namespace kvr {

class ApplyAptitudeListViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
