#pragma once
// The analytics client: started with an application key, a batch reporting interval and the app's
// version; events and page views are appended, one JSON object a line, to a private log file
// under the data root. Nothing leaves the machine.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

namespace svc::analytics {

enum class ReportPolicy { Batch, SendInterval };

class AnalyticsClient {
public:
    static AnalyticsClient& shared();
    static void resetShared();

    void startWithAppkey(const std::string& appKey, ReportPolicy policy, const std::string& channelId);
    void setLogSendInterval(double seconds) { sendInterval_ = seconds; }
    void setAppVersion(const std::string& version) { appVersion_ = version; }

    void event(const std::string& eventId, const nlohmann::json& attributes = nlohmann::json::object());
    void beginLogPageView(const std::string& pageName);
    /// Logs the page with the seconds since its begin; an end without a begin is dropped.
    void endLogPageView(const std::string& pageName);

    bool isStarted() const { return started_; }
    const std::string& appKey() const { return appKey_; }
    ReportPolicy policy() const { return policy_; }
    double sendInterval() const { return sendInterval_; }
    static std::filesystem::path logPath();

private:
    void append(nlohmann::json entry);

    bool started_ = false;
    std::string appKey_;
    ReportPolicy policy_ = ReportPolicy::Batch;
    std::string channelId_;
    double sendInterval_ = 0;
    std::string appVersion_;
    std::map<std::string, double> openPages_;
};

} // namespace svc::analytics
