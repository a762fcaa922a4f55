#pragma once
// The official-notice channel.
#include "ui/ViewController.h"

namespace kvr {

class MessageOfficialNotifyViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
