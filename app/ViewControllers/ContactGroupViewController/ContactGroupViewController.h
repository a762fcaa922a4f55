#pragma once
// The current user's groups, opened from the contacts screen's "群组" row. So far only its place
// exists: a titled, empty screen.
#include "ui/ViewController.h"

namespace kvr {

class ContactGroupViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
