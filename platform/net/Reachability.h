#pragma once
// Whether the internet is reachable, and how: not at all, over Wi-Fi or over the cellular network,
// with the cellular radio's access technology. The device has no radio: tests and the shell set
// the state, and every change posts kReachabilityChangedNotification (object none). Wi-Fi until
// told otherwise.
#include <string>
#include <string_view>

namespace net {

class Reachability {
public:
    enum class Status { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

    static constexpr const char* kReachabilityChangedNotification = "kReachabilityChangedNotification";
    /// The access technologies a cellular radio reports.
    static constexpr const char* kTechnologies[] = {"GPRS", "EDGE", "WCDMA", "HSDPA", "HSUPA", "CDMA1x", "CDMAEVDORev0",
                                                    "CDMAEVDORevA", "CDMAEVDORevB", "eHRPD", "LTE"};

    static Reachability& shared();

    Status status() const;
    /// The cellular radio's access technology; empty when it has none.
    std::string currentRadioAccessTechnology() const;

    /// Sets the state; posts the change notice when it differs from the last one.
    void set(Status status, std::string technology = {});
    /// Back to Wi-Fi without a radio technology, without a notice (tests).
    void reset();
    /// The status named "none", "wifi" or "cellular"; nothing for another word.
    static bool statusNamed(std::string_view name, Status& status);

private:
    Status status_ = Status::ReachableViaWiFi;
    std::string technology_;
};

} // namespace net
