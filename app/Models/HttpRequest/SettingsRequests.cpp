/*
 * Builds the JSON bodies at construction: the optional arguments pass through RequestBody::add,
 * and the finished object is kept in body_, of which requestBody() returns a copy. Changing a
 * caller's variable afterwards therefore does not alter the request. If no argument holds a value,
 * the body is the empty object {} and not null.
 */
#include "Models/HttpRequest/SettingsRequests.h"

#include "Models/HttpRequest/RequestBody.h"
#include "foundation/DateFormatter.h"

namespace kvr {

namespace {

// Passes an absent date on as std::nullopt, so that add() drops the key instead of sending empty
// text.
OptionalText dateTimeText(const std::optional<ns::Date>& date)
{
    if (!date)
        return std::nullopt;
    ns::DateFormatter formatter;
    // Case matters in this pattern: MM is the month and mm the minute, HH the 24-hour clock,
    // giving text like "2024-03-05 14:07:09".
    formatter.setDateFormat("yyyy-MM-dd HH:mm:ss");
    return formatter.stringFromDate(*date);
}

} // namespace

GetSimpleSettingsRequest::GetSimpleSettingsRequest(const OptionalText& vNumber)
    : body_(RequestBody().add("v_num", vNumber))
{
}

GetAppSettingsRequest::GetAppSettingsRequest(const OptionalText& token) : body_(RequestBody().add("token", token)) {}

GetLastVersionRequest::GetLastVersionRequest(const OptionalText& platform)
    : body_(RequestBody().add("platform", platform))
{
}

GetTagsRequest::GetTagsRequest(const OptionalText& token) : body_(RequestBody().add("token", token)) {}

ShowOrderShareInfoRequest::ShowOrderShareInfoRequest(const OptionalText& token)
    : body_(RequestBody().add("token", token))
{
}

GetIncNotifyRequest::GetIncNotifyRequest(const OptionalText& token, const OptionalText& updateTime,
                                         const OptionalText& notify_category)
    : body_(RequestBody().add("token", token).add("update_time", updateTime).add("notify_category", notify_category))
{
}

GetPublicNoticeRequest::GetPublicNoticeRequest(const OptionalText& token, const OptionalText& updateTime)
    : body_(RequestBody().add("token", token).add("update_time", updateTime))
{
}

GetGameListRequest::GetGameListRequest(const OptionalText& token, const std::optional<ns::Date>& updateTime)
    : body_(RequestBody().add("token", token).add("activity_type", dateTimeText(updateTime)))
{
}

} // namespace kvr
