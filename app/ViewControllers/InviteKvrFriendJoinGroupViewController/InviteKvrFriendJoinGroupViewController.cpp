#include "ViewControllers/InviteKvrFriendJoinGroupViewController/InviteKvrFriendJoinGroupViewController.h"

namespace kvr {

void InviteKvrFriendJoinGroupViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle("邀请好友加群");
}

} // namespace kvr
