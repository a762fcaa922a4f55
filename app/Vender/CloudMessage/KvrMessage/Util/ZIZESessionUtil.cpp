/*
 * Turns chat data into what the screens show: time texts, names and picture sizes, and also starts
 * video exports and reads JSON objects. The functions keep nothing between calls; the time
 * functions split moments with the current calendar, and the word tables come from ZazKitUtil.
 */
#include "ZIZESessionUtil.h"

#include "Vender/CloudMessage/ZazKit/ZazKit.h"
#include "Vender/CloudMessage/ZazKit/ZazKitUtil.h"

#include "foundation/Date.h"
#include "foundation/JsonReader.h"
#include "foundation/Log.h"
#include "media/VideoAsset.h"
#include "services/im/ChatClient.h"

#include <fmt/format.h>

namespace kvr {
namespace {

/// Whole-number division; a division by 0 gives 0.
long divided(long numerator, long denominator) { return denominator == 0 ? 0 : numerator / denominator; }

} // namespace

std::string ZIZESessionUtil::getPeriodOfTime(int hour, int minute) { return ZazKitUtil::getPeriodOfTime(hour, minute); }

std::optional<std::string> ZIZESessionUtil::weekdayStr(int weekday) { return ZazKitUtil::weekdayStr(weekday); }

std::string ZIZESessionUtil::showTime(double time, bool showDetail)
{
    const auto calendar = ns::Calendar::currentCalendar();
    const auto now = ns::Date::now();
    const ns::Date date(time);
    const auto then = calendar.components(date);
    const auto clock = ZazKitUtil::clockText(then.hour, then.minute);
    // The day count is negative for past days: -1 is yesterday even if only an hour has gone by
    // since 23:30. Later days and anything older than two days fall through to the weekday or
    // date.
    switch (calendar.daysBetweenDays(now, date)) {
    case 0: return clock;
    case -1: return showDetail ? "昨天" + clock : "昨天";
    case -2: return showDetail ? "前天" + clock : "前天";
    default: break;
    }
    // This limit counts elapsed seconds, not calendar days: 604799 seconds ago still gives a
    // weekday, 604800 gives the date. A future time makes the difference negative and so gets a
    // weekday too. An unknown weekday leaves the text empty.
    const auto day = now.timeIntervalSince1970() - time < 7 * 86400 ? weekdayStr(then.weekday).value_or("")
                                                                    : fmt::format("{}-{}-{}", then.year, then.month, then.day);
    return showDetail ? day + clock : day;
}

std::string ZIZESessionUtil::showNick(const std::string& account, const svc::im::Session* session)
{
    if (session && session->sessionType == svc::im::SessionType::Team) {
        const auto team = svc::im::ChatClient::sharedClient().teamManager().teamById(session->sessionId);
        // An unknown team yields an empty list. The conditional produces a temporary vector that
        // the loop keeps alive. A member with an empty nickname is passed over, so the kit's name
        // below is used.
        for (const auto& member : team ? team->members : std::vector<svc::im::TeamMember>{})
            if (member.userId == account && !member.nickname.empty())
                return member.nickname;
    }
    const auto info = ZazKit::sharedKit().infoByUser(account);
    return info ? info->showName : "";
}

bool ZIZESessionUtil::isTheSameDay(double secondsFromNow, const ns::DateComponents& components)
{
    const auto day = ns::Calendar::currentCalendar().components(ns::Date(ns::Date::now().timeIntervalSince1970() + secondsFromNow));
    // Year and month are compared as well, since the day number alone repeats every month.
    return day.year == components.year && day.month == components.month && day.day == components.day;
}

// Returns date components rather than text, in the form `isTheSameDay` takes.
ns::DateComponents ZIZESessionUtil::stringFromTimeInterval(double time)
{
    return ns::Calendar::currentCalendar().components(ns::Date(time));
}

ui::Size ZIZESessionUtil::getImageSizeWithImageOriginSize(ui::Size origin, ui::Size minSize, ui::Size maxSize)
{
    // Fractions are cut off before the sides are compared, so 100.9 x 100.2 counts as a square.
    const auto w = static_cast<long>(origin.width);
    const auto h = static_cast<long>(origin.height);
    const auto minW = static_cast<long>(minSize.width);
    const auto minH = static_cast<long>(minSize.height);
    const auto maxW = static_cast<long>(maxSize.width);
    const auto maxH = static_cast<long>(maxSize.height);
    long width = 0;
    long height = 0;
    if (w > h) {
        height = minH;
        // With a smallest size of 50 x 50, a 300 x 200 picture becomes 75 x 50. At 1000 x 200 the
        // width would be 250; a largest width of 150 cuts it to 150 while the height stays 50, so
        // the proportions change.
        width = divided(minH * w, h);
        if (width > maxW)
            width = maxW;
    } else if (w < h) {
        width = minW;
        height = divided(minW * h, w);
        if (height > maxH)
            height = maxH;
    } else if (w > maxW) {
        // A square is measured against the widths alone, yet takes both sides of the chosen limit,
        // so the result is square only if that limit is. An origin of 0 x 0 ends up at the
        // smallest size.
        width = maxW;
        height = maxH;
    } else if (w > minW) {
        width = w;
        height = h;
    } else {
        width = minW;
        height = minH;
    }
    return {static_cast<double>(width), static_cast<double>(height)};
}

void ZIZESessionUtil::sessionWithInputURL(const std::filesystem::path& input, const std::filesystem::path& output,
                                          std::function<void(const std::shared_ptr<media::AssetExportSession>&)> handler)
{
    const media::VideoAsset asset(input);
    const auto session = media::AssetExportSession::create(asset, media::kAssetExportPresetMediumQuality);
    session->outputURL = output;
    // The range covers the whole video from 0, counted in the asset's own timescale; an invalid
    // duration falls back to a timescale of 1.
    session->timeRange = {media::MediaTime::make(0, asset.duration().isValid() ? asset.duration().timescale : 1), asset.duration()};
    session->outputFileType = media::kFileTypeMPEG4;
    // The callback holds the session, which keeps the exporter alive until the export ends and
    // lets the handler receive it.
    session->exportAsynchronously([session, handler = std::move(handler)] {
        if (handler)
            handler(session);
    });
}

std::optional<nlohmann::json> ZIZESessionUtil::dictByJsonData(std::string_view data)
{
    const auto read = ns::JsonReader::read(data);
    if (!read) {
        KVR_LOGE("dictByJsonData failed: {} bytes, {}", data.size(), read.reason());
        return std::nullopt;
    }
    // Valid JSON that is not an object, such as `[1,2]`, gives nothing and logs nothing.
    return read.value.is_object() ? std::optional(read.value) : std::nullopt;
}

std::optional<nlohmann::json> ZIZESessionUtil::dictByJsonString(std::string_view text)
{
    // Empty text returns before the parser is called, so it leaves no error in the log.
    return text.empty() ? std::nullopt : dictByJsonData(text);
}

} // namespace kvr
