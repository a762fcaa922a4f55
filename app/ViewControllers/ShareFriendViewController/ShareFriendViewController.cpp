#include "ViewControllers/ShareFriendViewController/ShareFriendViewController.h"

namespace kvr {

void ShareFriendViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("选择好友");
    view()->setBackgroundColor(ui::Color::white(0.973));
}

} // namespace kvr
