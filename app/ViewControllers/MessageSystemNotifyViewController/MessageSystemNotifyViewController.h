#pragma once
// The system-notice channel.
#include "ui/ViewController.h"

namespace kvr {

class MessageSystemNotifyViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
