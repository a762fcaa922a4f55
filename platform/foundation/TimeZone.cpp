/*
 * Wraps ICU zones as values and keeps one replaceable default zone for the process. The factories
 * build an ICU zone, check it where a lookup can fail, and hand it to the private constructor,
 * which reads the name from it once. Copies share the same const ICU zone, while equality compares
 * names.
 */
#include "foundation/TimeZone.h"

#include "foundation/Log.h"
#include "foundation/Overridable.h"
#include "foundation/Utf16.h"

namespace ns {
namespace {

Overridable<TimeZone>& defaultZone()
{
    static Overridable<TimeZone> instance(&TimeZone::systemTimeZone);
    return instance;
}

} // namespace

TimeZone::TimeZone(std::unique_ptr<icu::TimeZone> zone) : zone_(std::move(zone))
{
    icu::UnicodeString id;
    zone_->getID(id);
    name_ = utf16::toUtf8(id);
}

std::optional<TimeZone> TimeZone::timeZoneWithName(std::string_view identifier)
{
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(utf16::fromUtf8(identifier)));
    // ICU answers an unknown identifier with its "unknown" zone, not with null, so both have to be
    // tested.
    if (!zone || *zone == icu::TimeZone::getUnknown())
        return std::nullopt;
    return TimeZone(std::move(zone));
}

TimeZone TimeZone::utc() { return TimeZone(std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone("UTC"))); }

TimeZone TimeZone::systemTimeZone()
{
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    if (!zone || *zone == icu::TimeZone::getUnknown()) {
        KVR_LOGW("the machine's time zone is unknown; using UTC");
        return utc();
    }
    return TimeZone(std::move(zone));
}

TimeZone TimeZone::defaultTimeZone() { return defaultZone().get(); }
void TimeZone::setDefaultTimeZone(const TimeZone& zone) { defaultZone().set(zone); }
void TimeZone::resetDefaultTimeZone() { defaultZone().reset(); }

} // namespace ns
