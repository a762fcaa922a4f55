#include "Models/Settings/ApplicationSettings.h"

#include "KvrNestCacheManager.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/SettingsRequests.h"
#include "Models/KvrModelMapper.h"

#include "foundation/Calendar.h"
#include "foundation/DataRoot.h"
#include "foundation/DateFormatter.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <memory>

namespace kvr {
namespace {

constexpr int kSunday = 1;
constexpr int kMonday = 2;

std::filesystem::path fetchDayPath() { return ns::DataRoot::documents() / ApplicationSettings::kFetchDayArchiveFile; }

std::optional<std::string> lastFetchDay()
{
    const auto path = fetchDayPath();
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    return ns::KeyedArchiver::unarchiveObjectWithFile<std::string>(path);
}

} // namespace

bool ApplicationSettings::isWithdrawalAllowedOnWeekday(int weekday) const
{
    if (withdraw_time.empty())
        return weekday == kMonday;
    return std::any_of(withdraw_time.begin(), withdraw_time.end(), [&](const std::string& value) {
        if (value == "7")
            return weekday == kSunday;
        return value.size() == 1 && value[0] >= '1' && value[0] <= '6' && weekday == value[0] - '0' + 1;
    });
}

bool ApplicationSettings::isWithdrawalAllowedOn(ns::Date date) const
{
    return isWithdrawalAllowedOnWeekday(ns::Calendar::currentCalendar().components(date).weekday);
}

void ApplicationSettings::fetchOncePerDay(const std::optional<std::string>& token,
                                          std::function<void(const ApplicationSettings&)> onFetched)
{
    const auto today = ns::DateFormatter("yyyy-MM-dd").stringFromDate(ns::Date::now());
    if (lastFetchDay() == today)
        return;
    auto request = std::make_shared<GetAppSettingsRequest>(token);
    request->start(
        [today, onFetched = std::move(onFetched)](const std::shared_ptr<net::Request>& done) {
            const auto reply = KvrResult::of(*done);
            if (!reply.succeeded()) {
                KVR_LOGI("application settings not fetched: code {}", reply.code);
                return;
            }
            const auto settings = KvrModelMapper::modelFromJson<ApplicationSettings>(reply.result);
            if (!settings) {
                KVR_LOGW("application settings reply holds no settings object");
                return;
            }
            ns::KeyedArchiver::archiveRootObject(today, fetchDayPath());
            KvrNestCacheManager::defaultManager().archiveApplicationSettings(*settings);
            if (onFetched)
                onFetched(*settings);
        },
        [](const std::shared_ptr<net::Request>&) { KVR_LOGI("application settings not fetched: network failure"); });
}

} // namespace kvr
