#include "ViewControllers/ForthwithPlaceholderZpBViewController/ForthwithPlaceholderZpBViewController.h"

namespace kvr {

void ForthwithPlaceholderZpBViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("即时占座");
}

} // namespace kvr
