#pragma once
// The chat kit's texts: the time text of a time row, the day-period word and weekday name, display
// names, the tip text of a message and the texts of notification messages (team, call and
// live-room events). No state; times are read in the default time zone against ns::Date::now().
//
// Notification content (svc::im::NotificationObject) is read by these keys: "type" (1 team, 2 net
// call, 3 live room); team: "operationType" 0-9, "source", "targets" [accounts], "updatedFields"
// {"<tag>": value}; net call: "eventType" 101, 102, -1, -2 and "duration" in seconds; live room:
// "eventType" 301-313 and "targets" [{"account", "nick"}].
#include "services/im/Message.h"

#include <optional>
#include <string>
#include <vector>

namespace kvr {

class ZazKitUtil {
public:
    /// The time row's text for `time` (seconds since 1970): the clock today, "昨天"/"前天" within
    /// three days, the weekday within a week, else the date; `showDetail` adds the clock. A time on
    /// a later calendar day than today shows the date form.
    static std::string showTime(double time, bool showDetail);
    /// "凌晨" from midnight to 300 minutes after it, "上午" to 719, "下午" to 1080, "晚上" after.
    static std::string getPeriodOfTime(int hour, int minute);
    /// "星期日" for 1 to "星期六" for 7; nothing for another number.
    static std::optional<std::string> weekdayStr(int weekday);
    /// "<period> <hour on a 12-hour dial, 0 and 12 kept>:<minute, 2 digits>" ("下午 3:05").
    static std::string clockText(int hour, int minute);

    /// The display name the kit's information provider gives; nothing for an empty account or
    /// without a provider (never the account id).
    static std::optional<std::string> showNick(const std::string& account, const svc::im::Message& message);
    static std::optional<std::string> showNick(const std::string& account, const svc::im::Session& session);

    /// The provider's tip; else a tip message's text, a notification's text, or nothing.
    static std::optional<std::string> messageTipContent(const svc::im::Message& message);
    /// A notification message's type: 1 team, 2 net call, 3 chat room; 0 for none.
    static int notificationType(const svc::im::Message& message);
    /// By the notification's type: team, net call or live room; "" otherwise.
    static std::string notificationMessage(const svc::im::Message& message);
    static std::string teamNotificationFormatedMessage(const svc::im::Message& message);
    static std::string netcallNotificationFormatedMessage(const svc::im::Message& message);
    static std::string chatroomNotificationFormatedMessage(const svc::im::Message& message);
    /// "你" for the current account, else its display name (empty when there is none).
    static std::string teamNotificationSourceName(const svc::im::Message& message);
    static std::vector<std::string> teamNotificationTargetNames(const svc::im::Message& message);
    /// "群" for an advanced team, "讨论组" otherwise.
    static std::string teamNotificationTeamShowName(const svc::im::Message& message);
};

} // namespace kvr
