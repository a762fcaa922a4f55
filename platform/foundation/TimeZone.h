#pragma once
// Time zones by identifier ("Asia/Shanghai", "UTC") on ICU's zone data. The default zone, which
// new formatters and calendars take, is the machine's own unless a caller (a test) replaces it.
#include <unicode/timezone.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ns {

class TimeZone {
public:
    /// The zone of that identifier, or nothing for an identifier ICU does not know.
    static std::optional<TimeZone> timeZoneWithName(std::string_view identifier);
    static TimeZone utc();
    /// The machine's zone.
    static TimeZone systemTimeZone();

    /// The zone used where none is given; the machine's zone until set.
    static TimeZone defaultTimeZone();
    static void setDefaultTimeZone(const TimeZone& zone);
    static void resetDefaultTimeZone();

    const std::string& name() const { return name_; }

    const icu::TimeZone& icuZone() const { return *zone_; }

    bool operator==(const TimeZone& other) const { return name_ == other.name_; }

private:
    explicit TimeZone(std::unique_ptr<icu::TimeZone> zone);

    std::shared_ptr<const icu::TimeZone> zone_;
    std::string name_;
};

} // namespace ns
