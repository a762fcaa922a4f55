#pragma once
// The user's contacts.
#include "ui/ViewController.h"

namespace kvr {

class ContactNewViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
