/*
 * Turns timestamps, accounts and notification content into the Chinese texts shown in a chat. A
 * tip request asks the provider first, then branches on the message type; a notification is
 * dispatched again on its "type" to the team, call or live-room formatter. The formatters read the
 * JSON through small helpers that replace absent or mistyped top-level values with defaults. Names
 * for team events come from the kit's provider, while live-room events carry their own nicknames.
 */
#include "ZazKitUtil.h"

#include "ZazKit.h"

#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "services/im/ChatClient.h"

#include <fmt/format.h>

#include <cmath>

namespace kvr {
namespace {

constexpr const char* kUnknownNotice = "未知系统信息";

// Gives the formatters an object to search even when the message holds no notification or its
// content isn't an object. The result refers either to the static empty object or into the
// message, so it must not outlive the message.
const nlohmann::json& contentOf(const svc::im::Message& message)
{
    static const nlohmann::json empty = nlohmann::json::object();
    const auto* notification = dynamic_cast<const svc::im::NotificationObject*>(message.messageObject.get());
    return notification && notification->content.is_object() ? notification->content : empty;
}

// The fallback covers both a missing key and a value that isn't a number. A fractional number read
// as int loses its fraction.
template <class T>
T numberAt(const nlohmann::json& content, const char* key, T fallback)
{
    const auto found = content.find(key);
    return found != content.end() && found->is_number() ? found->get<T>() : fallback;
}

std::vector<nlohmann::json> listAt(const nlohmann::json& content, const char* key)
{
    const auto found = content.find(key);
    if (found == content.end() || !found->is_array())
        return {};
    return {found->begin(), found->end()};
}

std::string currentAccount() { return svc::im::ChatClient::sharedClient().loginManager().currentAccount(); }

/// "你" for the current account, else the display name in the message's session.
std::string nameOf(const std::string& account, const svc::im::Message& message)
{
    // The empty check matters when no account is logged in and the current account may be empty
    // too: a missing sender must not become "你".
    if (!account.empty() && account == currentAccount())
        return "你";
    return ZazKitUtil::showNick(account, message.session).value_or("");
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    // The comma depends on the text so far, not on the position, so leading empty names add none:
    // "", "A", "B" gives "A,B".
    for (const auto& name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}

std::string teamUpdateText(const nlohmann::json& content, const std::string& source, const std::string& team)
{
    const auto fields = content.find("updatedFields");
    // Only an update of exactly one field has a specific text; a change of two fields at once gets
    // the general notice.
    if (fields == content.end() || !fields->is_object() || fields->size() != 1)
        return kUnknownNotice;
    const auto& tag = fields->begin().key();
    if (tag == "3")
        return source + "更新了" + team + "名称";
    if (tag == "14")
        return source + "更新了" + team + "介绍";
    if (tag == "15")
        return source + "更新了" + team + "公告";
    if (tag == "16")
        return source + "更新了" + team + "验证方式";
    return kUnknownNotice;
}

} // namespace

std::string ZazKitUtil::getPeriodOfTime(int hour, int minute)
{
    // Midnight opens the small hours of its day, as 0:01 does (not the evening of the day before).
    const int minutes = hour * 60 + minute;
    // Both ends are inclusive in whole minutes: 5:00 is 300 and still "凌晨", 5:01 is 301 and "上午";
    // 18:00 is 1080 and "下午", 18:01 is "晚上".
    if (minutes >= 0 && minutes <= 300)
        return "凌晨";
    if (minutes >= 301 && minutes <= 719)
        return "上午";
    if (minutes >= 720 && minutes <= 1080)
        return "下午";
    if (minutes >= 1081 && minutes <= 1439)
        return "晚上";
    return "";
}

std::optional<std::string> ZazKitUtil::weekdayStr(int weekday)
{
    static constexpr const char* kNames[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    if (weekday < 1 || weekday > 7)
        return std::nullopt;
    return kNames[weekday - 1];
}

std::string ZazKitUtil::clockText(int hour, int minute)
{
    // The period is taken from the 24-hour value before the hour is reduced: 15:05 becomes "下午
    // 3:05", and 0:07 stays "凌晨 0:07".
    return fmt::format("{} {}:{:02d}", getPeriodOfTime(hour, minute), hour > 12 ? hour - 12 : hour, minute);
}

std::string ZazKitUtil::showTime(double time, bool showDetail)
{
    const auto calendar = ns::Calendar::currentCalendar();
    const auto now = ns::Date::now();
    const ns::Date date(time);
    const auto today = calendar.components(now);
    const auto then = calendar.components(date);
    const auto clock = clockText(then.hour, then.minute);
    // Negative for a past time, which is why the day count below divides by -86400.
    const double elapsed = time - now.timeIntervalSince1970();
    const auto dateText = [&] {
        return fmt::format("{}-{}-{}", then.year, then.month, then.day) + (showDetail ? " " + clock : "");
    };
    // Must come first: a future time has a positive difference and would otherwise pass the
    // three-day test below.
    if (calendar.daysBetweenDays(now, date) > 0)
        return dateText();
    if (elapsed > -259200) {
        // Counts full 24-hour spans, not calendar days: 30 hours ago is -108000 s, and 108000 /
        // 86400 truncates to 1, giving "昨天".
        const auto days = static_cast<long>(std::trunc(elapsed / -86400));
        if (days == 2)
            return showDetail ? "前天" + clock : "前天";
        // Zero spans can still cross midnight: at 1:00, a message from 23:00 is two hours old but
        // belongs to another day, so it falls through to "昨天".
        if (days == 0 && then.day == today.day)
            return clock;
        return showDetail ? "昨天" + clock : "昨天";
    }
    // Reached only from three days back; at exactly seven days (604800 s) the date form takes
    // over.
    if (now.timeIntervalSince1970() - time < 604800)
        return weekdayStr(then.weekday).value_or("") + (showDetail ? clock : "");
    return dateText();
}

std::optional<std::string> ZazKitUtil::showNick(const std::string& account, const svc::im::Message& message)
{
    if (account.empty())
        return std::nullopt;
    const auto info = ZazKit::sharedKit().infoByUser(account, message);
    return info ? std::optional(info->showName) : std::nullopt;
}

std::optional<std::string> ZazKitUtil::showNick(const std::string& account, const svc::im::Session& session)
{
    if (account.empty())
        return std::nullopt;
    const auto info = ZazKit::sharedKit().infoByUser(account, &session);
    return info ? std::optional(info->showName) : std::nullopt;
}

std::optional<std::string> ZazKitUtil::messageTipContent(const svc::im::Message& message)
{
    // A provider's tip overrides the built-in text for every message type, even when the tip is an
    // empty string; only nullopt falls through.
    if (const auto provider = ZazKit::sharedKit().provider())
        if (auto tip = provider->tipMessage(message))
            return tip;
    if (message.messageType == svc::im::MessageType::Tip)
        return message.text;
    if (message.messageType == svc::im::MessageType::Notification)
        return notificationMessage(message);
    return std::nullopt;
}

int ZazKitUtil::notificationType(const svc::im::Message& message)
{
    const auto& content = contentOf(message);
    const auto found = content.find("type");
    // The range is checked on the JSON value before conversion, so a huge number can't wrap into a
    // valid type. Messages without notification content also end up as 0.
    return found != content.end() && found->is_number_integer() && *found >= 0 && *found <= 3 ? found->get<int>() : 0;
}

std::string ZazKitUtil::notificationMessage(const svc::im::Message& message)
{
    switch (notificationType(message)) {
    case 1: return teamNotificationFormatedMessage(message);
    case 2: return netcallNotificationFormatedMessage(message);
    case 3: return chatroomNotificationFormatedMessage(message);
    default: return "";
    }
}

std::string ZazKitUtil::teamNotificationSourceName(const svc::im::Message& message)
{
    const auto& content = contentOf(message);
    const auto source = content.find("source");
    return nameOf(source != content.end() && source->is_string() ? source->get<std::string>() : "", message);
}

std::vector<std::string> ZazKitUtil::teamNotificationTargetNames(const svc::im::Message& message)
{
    std::vector<std::string> names;
    // A target that isn't a string still adds an empty name, so the list keeps its length for the
    // "等N人" count.
    for (const auto& target : listAt(contentOf(message), "targets"))
        names.push_back(nameOf(target.is_string() ? target.get<std::string>() : "", message));
    return names;
}

std::string ZazKitUtil::teamNotificationTeamShowName(const svc::im::Message& message)
{
    const auto team = svc::im::ChatClient::sharedClient().teamManager().teamById(message.session.sessionId);
    // A team the manager doesn't know is also called "讨论组".
    return team && team->type != svc::im::TeamType::Normal ? "群" : "讨论组";
}

std::string ZazKitUtil::teamNotificationFormatedMessage(const svc::im::Message& message)
{
    const auto& content = contentOf(message);
    if (numberAt(content, "type", 0) != 1)
        return kUnknownNotice;
    const auto source = teamNotificationSourceName(message);
    const auto targets = teamNotificationTargetNames(message);
    const auto first = targets.empty() ? std::string() : targets.front();
    const auto all = targets.size() <= 1 ? first : joined(targets);
    const auto team = teamNotificationTeamShowName(message);
    // The number counts all targets, including the one named: inviting A, B and C gives
    // "邀请A等3人进入了群" after the source's name in an advanced team.
    const auto more = targets.size() >= 2 ? fmt::format("等{}人", targets.size()) : std::string();
    std::string text;
    // The fallback is -1 because 0 is a real operation, the invitation; content without an
    // operation thus ends in the general notice.
    switch (numberAt(content, "operationType", -1)) {
    case 0: text = source + "邀请" + first + more + "进入了" + team; break;
    case 1: text = source + "将" + first + more + "移出了" + team; break;
    case 2: text = source + "离开了" + team; break;
    case 3: text = teamUpdateText(content, source, team); break;
    case 4: text = source + "解散了" + team; break;
    // The names tell the two cases apart: when source and target read the same, the person joined
    // directly; otherwise the source approved the target's request.
    case 5: text = source == all ? source + "进入了" + team : source + "通过了" + all + "的申请"; break;
    case 6: text = source + "转移了群主身份给" + all; break;
    case 7: text = all + "被群主添加为群管理员"; break;
    case 8: text = all + "被群主撤销了群管理员身份"; break;
    case 9: text = source + "接受" + all + "的邀请进群"; break;
    default: break;
    }
    return text.empty() ? kUnknownNotice : text;
}

std::string ZazKitUtil::netcallNotificationFormatedMessage(const svc::im::Message& message)
{
    const auto& content = contentOf(message);
    const bool mine = !message.from.empty() && message.from == currentAccount();
    switch (numberAt(content, "eventType", 0)) {
    case 101: return "未接听";
    case 102: {
        // Fractions of a second are dropped and minutes don't roll over into hours: 75.9 gives
        // "01:15" and 3700 gives "61:40".
        const auto seconds = static_cast<long>(std::trunc(numberAt(content, "duration", 0.0)));
        return std::string(mine ? "通话拨打时长 " : "通话接听时长 ") + fmt::format("{:02d}:{:02d}", seconds / 60, seconds % 60);
    }
    case -1: return mine ? "对方正忙" : "已拒绝";
    case -2: return "未接通，已取消";
    default: return "";
    }
}

std::string ZazKitUtil::chatroomNotificationFormatedMessage(const svc::im::Message& message)
{
    const auto& content = contentOf(message);
    const auto targets = listAt(content, "targets");
    std::vector<std::string> names;
    // Stays true only if the single target is the current account; with several targets, "你"
    // merely appears in the joined list.
    bool onlyMe = targets.size() == 1;
    for (const auto& target : targets) {
        const auto account = target.is_object() ? target.value("account", "") : "";
        const bool me = !account.empty() && account == currentAccount();
        onlyMe = onlyMe && me;
        names.push_back(me ? "你" : target.is_object() ? target.value("nick", "") : "");
    }
    const auto all = joined(names);
    switch (numberAt(content, "eventType", 0)) {
    case 301: return "欢迎" + all + "进入直播间";
    case 302: return all + "离开了直播间";
    case 303: return all + "被管理员拉入黑名单";
    case 304: return all + "被管理员解除拉黑";
    // The list form would read "你被管理员禁言", so a mute of the user alone gets its own sentence.
    case 305: return onlyMe ? "你已被禁言" : all + "被管理员禁言";
    case 306: return all + "被管理员解除禁言";
    case 307: return all + "被任命管理员身份";
    case 308: return all + "被解除管理员身份";
    case 309: return all + "被添加为直播室成员身份";
    case 310: return all + "被解除直播室成员身份";
    case 311: return "直播间已关闭";
    case 312: return "直播间公告已更新";
    case 313: return all + "被管理员移出直播间";
    default: return "";
    }
}

} // namespace kvr
