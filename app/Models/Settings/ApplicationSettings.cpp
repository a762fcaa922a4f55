/*
 * Decides on which weekdays withdrawal is open and refreshes the settings at most once a day.
 * fetchOncePerDay asks the day marker first, then sends the request; a usable reply goes to the
 * marker, the cache archive and the caller's callback, in that order. Failures are only logged and
 * leave the marker alone.
 */
#include "Models/Settings/ApplicationSettings.h"

#include "KvrNestCacheManager.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/SettingsRequests.h"
#include "Models/KvrModelMapper.h"
#include "Models/Settings/DailyFetchMarker.h"

#include "foundation/Calendar.h"
#include "foundation/Log.h"

#include <algorithm>
#include <memory>

namespace kvr {
namespace {

constexpr int kSunday = 1;
constexpr int kMonday = 2;

} // namespace

bool ApplicationSettings::isWithdrawalAllowedOnWeekday(int weekday) const
{
    // This default covers only an empty list: a list whose entries are all unusable opens no day.
    if (withdraw_time.empty())
        return weekday == kMonday;
    return std::any_of(withdraw_time.begin(), withdraw_time.end(), [&](const std::string& value) {
        if (value == "7")
            return weekday == kSunday;
        // "1" gives 1 + 1 = 2, Monday, and "6" gives 7, Saturday. Texts such as "", "0" or "10"
        // match no day.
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
    const DailyFetchMarker marker(kFetchDayArchiveFile);
    // Taken once and captured, so a reply arriving after midnight marks the day the request was
    // made and the new day still gets its own fetch.
    const auto today = DailyFetchMarker::today();
    if (marker.holds(today))
        return;
    auto request = std::make_shared<GetAppSettingsRequest>(token);
    request->start(
        [marker, today, onFetched = std::move(onFetched)](const std::shared_ptr<net::Request>& done) {
            const auto reply = KvrResult::of(*done);
            if (!reply.succeeded()) {
                KVR_LOGI("application settings not fetched: code {}", reply.code);
                return;
            }
            // A success code alone is not enough: without a settings object the day stays
            // unmarked.
            const auto settings = KvrModelMapper::modelFromJson<ApplicationSettings>(reply.result);
            if (!settings) {
                KVR_LOGW("application settings reply holds no settings object");
                return;
            }
            marker.mark(today);
            KvrNestCacheManager::defaultManager().archiveApplicationSettings(*settings);
            if (onFetched)
                onFetched(*settings);
        },
        [](const std::shared_ptr<net::Request>&) { KVR_LOGI("application settings not fetched: network failure"); });
}

} // namespace kvr
