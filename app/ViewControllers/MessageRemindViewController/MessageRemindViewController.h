#pragma once
// The message-notification settings (push, sound, vibration, do not disturb). Only its place
// exists so far: the settings open it.
#include "ui/ViewController.h"

namespace kvr {

class MessageRemindViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
