// The screens the tab bar opens and the services it calls on other parts of the client.
#include "MainTabBarController.h"

#include "foundation/Log.h"

namespace kvr {

void MainTabBarController::showOrderViewController()
{
    KVR_LOGI("centre button: entry {}", static_cast<int>(orderEntry()));
}

void MainTabBarController::showLoginViewController()
{
    KVR_LOGI("login screen requested");
}

void MainTabBarController::didRemovedFromServer()
{
    KVR_LOGI("account frozen on the server");
}

void MainTabBarController::notifyScreensOfMeTab() {}

void MainTabBarController::notifyScreensOfExplorationTab() {}

std::optional<std::pair<int, nlohmann::json>> MainTabBarController::customNotice(const svc::im::Message&)
{
    return std::nullopt;
}

void MainTabBarController::playNewMessageSound() {}

void MainTabBarController::didReceiveLocalNotification(const ui::LocalNotification& notification)
{
    if (!notification.userInfo.empty())
        openWithNotification(notification.userInfo);
}

void MainTabBarController::openWithNotification(const nlohmann::json&) {}

void MainTabBarController::jumpToChatList(const nlohmann::json&) {}

void MainTabBarController::openMessageViewController(const nlohmann::json&, const std::string&) {}

} // namespace kvr
