#pragma once
// Finding a user to add as a friend.
#include "ui/ViewController.h"

namespace kvr {

class AddFriendViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
