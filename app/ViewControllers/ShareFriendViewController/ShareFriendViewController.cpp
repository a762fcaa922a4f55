#include "ViewControllers/ShareFriendViewController/ShareFriendViewController.h"

#include "ui/NavigationController.h"

namespace kvr {

void ShareFriendViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("选择好友");
    view()->setBackgroundColor(ui::Color::white(0.973));
}

void ShareFriendViewController::chooseFriend(const std::shared_ptr<User>& friendUser)
{
    if (!shareFriendBlock_)
        return;
    // The block may open a question on the chat below: the chooser is gone first.
    const auto block = shareFriendBlock_;
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
    block(friendUser);
}

} // namespace kvr
