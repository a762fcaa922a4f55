/*
 * Looks up the remark names the signed-in account has given to other users, and builds the
 * distance and time text shown for a user. Remarks are looked up by a pair of tokens, the
 * account's own and the other user's. The distance text depends on location permission, on a
 * location fix and on two hiding flags, checked in that order.
 */
#include "KvrNestUtility.h"

#include "AliasManagerMethod.h"
#include "AppDelegate.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"

#include "foundation/TextValue.h"
#include "services/map/Geo.h"
#include "services/map/LocationManager.h"

#include <fmt/format.h>

namespace kvr {

std::optional<std::string> KvrNestUtility::getAliasNameWithUserToken(const std::string& userToken,
                                                                     const std::optional<std::string>& nickname)
{
    return AliasManagerMethod::getAliasNameWithUserToken(MySelfSingleton::sharedInstance().token(), userToken, nickname);
}

std::optional<std::string> KvrNestUtility::getAliasNameByUserToken(const std::string& userToken)
{
    auto remark = AliasManagerMethod::getAliasNameFormAliasPlistFile(MySelfSingleton::sharedInstance().token(), userToken);
    // An empty remark counts as none, which lets showAliasNameByUserToken fall back to the
    // nickname instead of showing a blank name.
    if (remark && remark->empty())
        return std::nullopt;
    return remark;
}

std::string KvrNestUtility::showAliasNameByUserToken(const std::string& userToken, const std::string& userNickName)
{
    return getAliasNameByUserToken(userToken).value_or(userNickName);
}

std::string KvrNestUtility::distanceFromA(double latitudeA, double longitudeA, double latitudeB, double longitudeB)
{
    // The distance is returned as bare digits in metres, without a unit; distanceAndTimeText
    // parses it back into a number.
    return fmt::format("{}", svc::map::distanceMeters({latitudeA, longitudeA}, {latitudeB, longitudeB}));
}

std::string KvrNestUtility::distanceAndTimeText(const std::optional<std::string>& latitude,
                                                const std::optional<std::string>& longitude, bool distanceHidden,
                                                bool timeHidden, const std::string& timeText)
{
    const auto invisible = localizedString("Invisible");
    const auto status = svc::map::LocationManager::authorizationStatus();
    const bool authorised = status == svc::map::AuthorizationStatus::AuthorizedAlways ||
                            status == svc::map::AuthorizationStatus::AuthorizedWhenInUse;
    const auto device = AppDelegate::shared().locationCoordinate2D();
    // Without permission or a fix there is no distance to give, so the text is the time part
    // alone, with no separator, and distanceHidden has no effect.
    if (!authorised || !AppDelegate::shared().hasLocationFix())
        return timeHidden ? invisible : timeText;
    // When both parts are hidden the word appears once, not on each side of the separator.
    if (distanceHidden)
        return timeHidden ? invisible : fmt::format("{}|{}", invisible, timeText);
    const float userLatitude = ns::TextValue::floatValue(latitude.value_or(""));
    const float userLongitude = ns::TextValue::floatValue(longitude.value_or(""));
    const auto metres = distanceFromA(userLatitude, userLongitude, device.latitude, device.longitude);
    const float kilometres = ns::TextValue::floatValue(metres) / 1000.0F;
    // For 1234 metres the first part is "1.2km". A hidden time still fills its place after the
    // separator.
    return fmt::format("{:.1f}km|{}", kilometres, timeHidden ? invisible : timeText);
}

} // namespace kvr
