/*
 * Records usage as JSON lines in a local log file. Events, page views and the start itself all
 * pass through append(), which drops entries until startWithAppkey() has been called, adds the app
 * version and writes one line. Page views are timed between begin and end by a map of open pages.
 */
#include "services/analytics/AnalyticsClient.h"

#include "dispatch/MainQueue.h"
#include "foundation/DataRoot.h"
#include "foundation/Files.h"
#include "foundation/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace svc::analytics {
namespace {

std::unique_ptr<AnalyticsClient>& sharedInstance()
{
    static std::unique_ptr<AnalyticsClient> instance;
    return instance;
}

bool appendLine(const std::filesystem::path& path, const std::string& line)
{
    // O_NOFOLLOW makes the open fail when the log's name is a symbolic link, and a new file is
    // readable by its owner only.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const auto written = ::write(fd, line.data(), line.size());
    const bool closed = ::close(fd) == 0;
    // The line goes out in one write at the end of the file; a short write counts as failure and
    // is not continued.
    return written == static_cast<ssize_t>(line.size()) && closed;
}

} // namespace

AnalyticsClient& AnalyticsClient::shared()
{
    auto& instance = sharedInstance();
    if (!instance)
        instance = std::make_unique<AnalyticsClient>();
    return *instance;
}

void AnalyticsClient::resetShared() { sharedInstance().reset(); }

std::filesystem::path AnalyticsClient::logPath() { return ns::DataRoot::privateFolder() / "analytics.log"; }

void AnalyticsClient::startWithAppkey(const std::string& appKey, ReportPolicy policy, const std::string& channelId)
{
    // Must be set before append() below, which would otherwise drop the start entry. That entry
    // carries the version known by now, so setAppVersion() belongs before this call.
    started_ = true;
    appKey_ = appKey;
    policy_ = policy;
    channelId_ = channelId;
    append({{"kind", "start"}, {"channel", channelId_}});
}

void AnalyticsClient::event(const std::string& eventId, const nlohmann::json& attributes)
{
    append({{"kind", "event"}, {"event", eventId}, {"attributes", attributes}});
}

void AnalyticsClient::beginLogPageView(const std::string& pageName)
{
    // A second begin for the same page overwrites the first: begins at 10 and 15 with an end at 18
    // log 3 seconds.
    openPages_[pageName] = gcd::mainQueue().now();
}

void AnalyticsClient::endLogPageView(const std::string& pageName)
{
    const auto found = openPages_.find(pageName);
    if (found == openPages_.end()) {
        KVR_LOGW("page view {} ended without a begin", pageName);
        return;
    }
    const double seconds = gcd::mainQueue().now() - found->second;
    // Removing the page makes a second end without a new begin take the warning path above.
    openPages_.erase(found);
    append({{"kind", "page"}, {"page", pageName}, {"seconds", seconds}});
}

void AnalyticsClient::append(nlohmann::json entry)
{
    if (!started_) {
        KVR_LOGW("analytics not started; entry dropped");
        return;
    }
    entry["version"] = appVersion_;
    const auto path = logPath();
    // Indent -1 keeps the object on one line. The replace handler substitutes invalid UTF-8, on
    // which dump() would throw by default.
    if (!appendLine(path, entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"))
        KVR_LOGE("cannot append to {}: {}", path.string(), std::strerror(errno));
}

} // namespace svc::analytics
