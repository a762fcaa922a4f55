#pragma once
// Seat holding in the chain's stores near the user.
#include "ui/ViewController.h"

namespace kvr {

class ForthwithPlaceholderZpBViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
