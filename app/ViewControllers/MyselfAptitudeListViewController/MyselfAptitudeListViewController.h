#pragma once
// The god's own aptitudes (the god-hub issue builds its rows; the audit screen pops back to it).
#include "ui/ViewController.h"

namespace kvr {

class MyselfAptitudeListViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
