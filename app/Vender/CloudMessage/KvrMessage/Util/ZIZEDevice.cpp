/*
 * Answers the chat's questions about device and network by asking the system on each call; only
 * the table from radio technology to network type is kept, filled once in the constructor. The
 * network type comes from two steps, first the kind of connection and then, for cellular alone,
 * the table.
 */
#include "ZIZEDevice.h"

#include "Vender/Category/UIKit/UIApplication/UIApplication+ApplicationInfo.h"

#include "net/Reachability.h"
#include "ui/Application.h"
#include "ui/Screen.h"

#include <unistd.h>

namespace kvr {

ZIZEDevice::ZIZEDevice()
    : networkTypes_{{"GPRS", k2G},         {"EDGE", k2G},         {"WCDMA", k3G},        {"HSDPA", k3G},
                    {"HSUPA", k3G},        {"CDMA1x", k3G},       {"CDMAEVDORev0", k3G}, {"CDMAEVDORevA", k3G},
                    {"CDMAEVDORevB", k3G}, {"eHRPD", k3G},        {"LTE", k4G}}
{
}

ZIZEDevice& ZIZEDevice::currentDevice()
{
    static ZIZEDevice device;
    return device;
}

bool ZIZEDevice::isUsingWifi() const
{
    return net::Reachability::shared().status() == net::Reachability::Status::ReachableViaWiFi;
}

bool ZIZEDevice::isInBackground() const
{
    return ui::Application::shared().applicationState() != ui::Application::State::Active;
}

int ZIZEDevice::currentNetworkType() const
{
    const auto& reachability = net::Reachability::shared();
    switch (reachability.status()) {
    case net::Reachability::Status::ReachableViaWiFi: return kWifi;
    case net::Reachability::Status::ReachableViaWWAN: {
        // "EDGE" gives 3 and "LTE" gives 5; a name the table lacks gives 2, so callers can still
        // tell cellular from no network.
        const auto found = networkTypes_.find(reachability.currentRadioAccessTechnology());
        return found == networkTypes_.end() ? kWwan : found->second;
    }
    case net::Reachability::Status::NotReachable: break;
    }
    return kNone;
}

// Counts the configured processors, while isLowDevice() counts those online at the moment, so the
// two can differ.
int ZIZEDevice::cpuCount() const { return static_cast<int>(sysconf(_SC_NPROCESSORS_CONF)); }

// sysconf answers -1 when it cannot tell, which counts as a low device too.
bool ZIZEDevice::isLowDevice() const { return sysconf(_SC_NPROCESSORS_ONLN) < 2; }

bool ZIZEDevice::isIphone() const { return machineName().starts_with("iPhone"); }

std::string ZIZEDevice::machineName() const { return applicationinfo::kvr_deviceModel(); }

double ZIZEDevice::statusBarHeight() const { return ui::Screen::statusBarHeight; }

} // namespace kvr
