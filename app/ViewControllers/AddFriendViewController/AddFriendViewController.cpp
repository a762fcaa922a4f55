#include "ViewControllers/AddFriendViewController/AddFriendViewController.h"

namespace kvr {

void AddFriendViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle("添加好友");
}

} // namespace kvr
