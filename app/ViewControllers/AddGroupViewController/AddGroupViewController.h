#pragma once
// Finding a group to join.
#include "ui/ViewController.h"

namespace kvr {

class AddGroupViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
