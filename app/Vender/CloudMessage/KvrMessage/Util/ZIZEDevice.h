#pragma once
// Device and network values of the chat: picture limits, Wi-Fi or the cellular network's type (by
// the radio's access technology, from net::Reachability), processors, the application's state and
// the hardware model. One shared instance, made on first use.
#include <map>
#include <string>

namespace kvr {

class ZIZEDevice {
public:
    /// 0 no network, 1 Wi-Fi, 2 a cellular technology the table lacks, 3 2G, 4 3G, 5 4G.
    enum NetworkType { kNone = 0, kWifi = 1, kWwan = 2, k2G = 3, k3G = 4, k4G = 5 };

    static ZIZEDevice& currentDevice();

    double suggestImagePixels() const { return 1228800; } ///< 1280 x 960
    double compressQuality() const { return 0.5; }
    bool isUsingWifi() const;
    /// Whether the application is anything but active.
    bool isInBackground() const;
    int currentNetworkType() const;
    int cpuCount() const;
    bool isLowDevice() const;
    bool isIphone() const;
    /// The hardware model identifier ("iPhone7,2").
    std::string machineName() const;
    double statusBarHeight() const;

    /// Radio access technology -> network type.
    const std::map<std::string, int>& networkTypes() const { return networkTypes_; }

private:
    ZIZEDevice();
    std::map<std::string, int> networkTypes_;
};

} // namespace kvr
