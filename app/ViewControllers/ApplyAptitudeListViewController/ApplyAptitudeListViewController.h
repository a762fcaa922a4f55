#pragma once
// The list of aptitudes a user may apply for, one section per category (the god-application
// issue builds its rows; the audit screen pops back to it).
#include "ui/ViewController.h"

namespace kvr {

class ApplyAptitudeListViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
