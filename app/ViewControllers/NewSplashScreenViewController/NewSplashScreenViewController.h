#pragma once
// The login screen: phone and password, WeChat and QQ, sign-up and forgotten password.
#include "ui/ViewController.h"

namespace kvr {

class NewSplashScreenViewController : public ui::ViewController {
public:
    void viewDidLoad() override;
};

} // namespace kvr
