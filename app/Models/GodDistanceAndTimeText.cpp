/*
 * Builds the distance-and-time line in two stages. It first settles whether a distance can be
 * measured at all, then lets the two hide flags pick which halves of the line are replaced.
 */
#include "Models/GodDistanceAndTimeText.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"

#include "foundation/TextValue.h"

#include <fmt/format.h>

namespace kvr {
namespace {

// The presence test comes first because the text is dereferenced right after it.
bool readableCoordinate(const std::optional<std::string>& text)
{
    return text && !ns::TextValue::leadingDecimal(*text).empty();
}

} // namespace

std::string godDistanceAndTimeText(const GodPosition& god)
{
    const auto invisible = localizedString("Invisible");
    const auto time = god.time_hint.value_or("");
    const auto& delegate = AppDelegate::shared();
    // Passing this guard means both coordinates hold a value, which the dereferences below rely
    // on.
    if (delegate.gpsCity().empty() || !delegate.hasLocationFix() || !readableCoordinate(god.lat) || !readableCoordinate(god.lng))
        return god.is_hidden_time == "1" ? invisible : time;

    const auto& device = delegate.locationCoordinate2D();
    const auto metres = KvrNestUtility::distanceFromA(device.latitude, device.longitude,
                                                      ns::TextValue::floatValue(*god.lat),
                                                      ns::TextValue::floatValue(*god.lng));
    // 2540 metres becomes 2.54 and prints as "2.5km".
    const auto distance = fmt::format("{:.1f}km", ns::TextValue::floatValue(metres) / 1000.0F);
    const bool distanceHidden = god.is_hidden_distance == "1";
    const bool timeHidden = god.is_hidden_time == "1";
    // An empty optional equals neither "0" nor "1", so a missing flag matches none of these three
    // branches.
    if (distanceHidden && god.is_hidden_time == "0")
        return fmt::format("{} | {}", invisible, time);
    if (timeHidden && god.is_hidden_distance == "0")
        return fmt::format("{} | {}", distance, invisible);
    if (distanceHidden && timeHidden)
        return invisible;
    return fmt::format("{} | {}", distance, time);
}

} // namespace kvr
