#pragma once
// Chat helpers: time texts, display names, the display size of a picture, the video export of the
// chat camera and JSON read from data. No state; times are read in the default time zone against
// ns::Date::now().
#include "foundation/Calendar.h"
#include "media/AssetExportSession.h"
#include "services/im/ChatTypes.h"
#include "ui/Geometry.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kvr {

class ZIZESessionUtil {
public:
    /// By calendar day: today the clock ("下午 3:05"), then "昨天", "前天", the weekday within seven
    /// days (a later day too), else "2016-5-3"; `showDetail` appends the clock (with a blank after
    /// 昨天/前天's period form, directly after a weekday or date).
    static std::string showTime(double time, bool showDetail);
    /// The day-period word (ZazKitUtil's table).
    static std::string getPeriodOfTime(int hour, int minute);
    /// The weekday name (ZazKitUtil's table).
    static std::optional<std::string> weekdayStr(int weekday);

    /// The member's nickname in a team session when it has one, else the kit's display name; empty
    /// when neither is known (never the account).
    static std::string showNick(const std::string& account, const svc::im::Session* session);
    /// Whether the moment `secondsFromNow` from now falls on the day of `components`.
    static bool isTheSameDay(double secondsFromNow, const ns::DateComponents& components);
    static ns::DateComponents stringFromTimeInterval(double time);

    /// The display size of a picture between a smallest and a largest size, in whole numbers (a
    /// division by 0 gives 0): the short side takes the smallest length and the other follows,
    /// capped by the largest; a square keeps its side between the two.
    static ui::Size getImageSizeWithImageOriginSize(ui::Size origin, ui::Size minSize, ui::Size maxSize);

    /// Exports the video at `input` to `output` as MPEG-4 at medium quality; `handler` gets the
    /// exporter on the export's queue when it ends (Completed, Failed or Cancelled).
    static void sessionWithInputURL(const std::filesystem::path& input, const std::filesystem::path& output,
                                    std::function<void(const std::shared_ptr<media::AssetExportSession>&)> handler);

    /// The JSON object in the bytes, or nothing; a parse error logs its reason and the byte count.
    static std::optional<nlohmann::json> dictByJsonData(std::string_view data);
    /// Nothing for an empty text, else dictByJsonData of its bytes.
    static std::optional<nlohmann::json> dictByJsonString(std::string_view text);
};

} // namespace kvr
