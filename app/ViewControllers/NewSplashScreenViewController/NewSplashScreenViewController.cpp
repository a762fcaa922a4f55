#include "ViewControllers/NewSplashScreenViewController/NewSplashScreenViewController.h"

namespace kvr {

void NewSplashScreenViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("登录");
}

} // namespace kvr
