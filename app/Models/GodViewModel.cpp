/*
 * Turns one god into finished row texts in a single pass of the constructor. The helpers decide
 * whether a distance can be shown and which icons are kept; the constructor then fills the fields
 * from its own copy of the god, so later changes to the source do not reach the row.
 */
#include "Models/GodViewModel.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "Models/HomePageViewModel.h"
#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"

#include "foundation/TextValue.h"
#include "services/map/Geo.h"

#include <fmt/format.h>

namespace kvr {
namespace {

// Returns nothing for missing or non-numeric text, so that an unreadable coordinate is not
// mistaken for a real 0.
std::optional<double> godRowDegrees(const std::optional<std::string>& text)
{
    if (!text || ns::TextValue::leadingDecimal(*text).empty())
        return std::nullopt;
    return ns::TextValue::doubleValue(*text);
}

/// "1.3km|" from the device to the god; empty without a GPS city, a device position or a readable
/// position of the god.
std::string godRowDistanceText(const God& god)
{
    const auto& application = AppDelegate::shared();
    const auto& device = application.locationCoordinate2D();
    // Only 0, 0 together counts as no position; a device on the equator or the prime meridian
    // still has one nonzero value.
    const bool located = device.latitude != 0 || device.longitude != 0;
    const auto lat = godRowDegrees(god.lat);
    const auto lng = godRowDegrees(god.lng);
    if (application.gpsCity().empty() || !located || !lat || !lng)
        return "";
    // Metres are divided by 1000, and the trailing bar separates the distance from the activity
    // text the constructor appends.
    return fmt::format("{:.1f}km|", svc::map::distanceMeters(device, {*lat, *lng}) / 1000);
}

// The prefix match is case-sensitive, and relative paths or empty texts are dropped from the icon
// list.
bool isGodIconAddress(const std::string& address)
{
    return address.starts_with("http://") || address.starts_with("https://");
}

} // namespace

GodViewModel::GodViewModel(const God& shown, const GodCityCache&) : god(shown)
{
    for (const auto& icon : god.god_icons) {
        if (isGodIconAddress(icon))
            godIconUrlList.push_back(icon);
    }
    const auto token = god.token.value_or("");
    const auto remark = KvrNestUtility::getAliasNameByUserToken(token);
    // An empty remark counts as none and falls back to the nickname.
    nickNameText = remark && !remark->empty() ? *remark : god.nickname.value_or("");
    // Must be set before orderCountText, which appends it.
    unit = god.unit.value_or("");
    constellationText = constellation::constellationString(god.birthday.value_or(""));
    extraInfoText = godRowDistanceText(god) + (god.times ? *god.times : god.time_hint.value_or(""));
    ageText = constellationAndAgeText(god.birthday);
    avatarImageUrl = god.avatar.value_or("") + kThumbnailSuffix;
    orderCountText = "接单" + god.order_count.value_or("") + unit;
    genderColor = ns::TextValue::intValue(god.gender.value_or("")) != 0 ? ui::Color::hex(0x009BDD) : ui::Color::hex(0xFF88A0);
    comment_rate = commentRateText(god.comment_rate);
}

} // namespace kvr
