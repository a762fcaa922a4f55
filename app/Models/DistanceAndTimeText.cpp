/*
 * Joins distance and last-seen time into one line, treating a missing text and an empty one alike.
 */
#include "Models/DistanceAndTimeText.h"

#include "Resources/LocalizedString.h"

#include "foundation/TextValue.h"

#include <fmt/format.h>

namespace kvr {
namespace {

bool isGiven(const std::optional<std::string>& text) { return text && !text->empty(); }

} // namespace

std::string distanceAndTimeText(const std::optional<std::string>& distanceMetres,
                                const std::optional<std::string>& timeHint)
{
    const auto invisible = localizedString("Invisible");
    // Leaves before the conversion, so no "km" appears without a distance. A "0" counts as given
    // and reads "0.0km".
    if (!isGiven(distanceMetres))
        return isGiven(timeHint) ? fmt::format("{}|{}", invisible, *timeHint) : invisible;
    // Rounding happens only in the format: "960" becomes 0.96 and is shown as "1.0km".
    const float kilometres = ns::TextValue::floatValue(*distanceMetres) / 1000.0F;
    return fmt::format("{:.1f}km|{}", kilometres, isGiven(timeHint) ? *timeHint : invisible);
}

} // namespace kvr
