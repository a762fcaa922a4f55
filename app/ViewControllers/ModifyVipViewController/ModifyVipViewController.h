#pragma once
// Binding the member card of the café chain.
#include "ui/ViewController.h"

namespace kvr {

class ModifyVipViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
