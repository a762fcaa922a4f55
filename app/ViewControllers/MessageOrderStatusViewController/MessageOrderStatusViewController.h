#pragma once
// The order-status notice channel.
#include "ui/ViewController.h"

namespace kvr {

class MessageOrderStatusViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
