#pragma once
// The black list of the user's contacts. Only its place exists so far: the settings open it.
#include "ui/ViewController.h"

namespace kvr {

class BlackContactViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
