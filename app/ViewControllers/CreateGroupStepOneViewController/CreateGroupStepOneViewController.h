#pragma once
// The first step of creating a group.
#include "ui/ViewController.h"

namespace kvr {

class CreateGroupStepOneViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
