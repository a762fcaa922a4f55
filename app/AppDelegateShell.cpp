// The delegate's calls into the tab bar, the IM service and the screens.
#include "AppDelegate.h"

namespace kvr {

std::shared_ptr<ui::ViewController> AppDelegate::makeStartScreen() { return std::make_shared<ui::ViewController>(); }
void AppDelegate::startCloudMessage() {}
void AppDelegate::loginCloudMessage() {}
void AppDelegate::reloadTabBarReplies() {}
void AppDelegate::routeOwnUrl(const std::string& /*url*/) {}
void AppDelegate::weChatPaySucceeded() {}
void AppDelegate::alipayStandbyResult(const nlohmann::json& /*resultDic*/) {}
void AppDelegate::countNotice(const std::string& /*counter*/) {}
void AppDelegate::storeNoticeText(const std::string& /*key*/, const std::string& /*text*/) {}
void AppDelegate::updateTabBarBadge() {}
void AppDelegate::tellReservationScreenClientOpened() {}
void AppDelegate::openFeedMessages() {}
void AppDelegate::openSelectGod() {}
void AppDelegate::openWebPage(const std::string& /*title*/, const std::string& /*url*/, const std::string& /*shareImage*/) {}
void AppDelegate::openNotificationInTabBar(const nlohmann::json& /*payload*/) {}
void AppDelegate::openLocalNotificationInTabBar(const ui::LocalNotification& /*notification*/) {}

} // namespace kvr
