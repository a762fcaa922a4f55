/*
 * Gives the messages screen its title once its view loads.
 */
#include "ViewControllers/FeedMessagesViewController/FeedMessagesViewController.h"

namespace kvr {

void FeedMessagesViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("消息");
}

} // namespace kvr
