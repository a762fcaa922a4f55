#pragma once
// What the application tells its delegate: launch, the changes of its state, URLs handed over by
// other apps, and local notifications that were opened. Every operation is optional.
#include "ui/LocalNotification.h"

#include <nlohmann/json.hpp>

#include <string>

namespace ui {

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool didFinishLaunching(const nlohmann::json& /*launchOptions*/) { return true; }
    virtual void willResignActive() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    virtual void didBecomeActive() {}
    virtual void willTerminate() {}
    /// A URL another app opened us with; true when it was handled.
    virtual bool openURL(const std::string& /*url*/, const std::string& /*sourceApplication*/) { return false; }
    virtual void didReceiveLocalNotification(const LocalNotification&) {}
};

} // namespace ui
