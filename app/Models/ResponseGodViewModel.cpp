#include "Models/ResponseGodViewModel.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "Money.h"
#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "foundation/TextValue.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace kvr {
namespace {

/// Empty while the device's position is unknown.
std::string distanceText(const GodInfoInResponseInfo& god)
{
    if (!AppDelegate::shared().hasLocationFix())
        return "";
    const auto& here = AppDelegate::shared().locationCoordinate2D();
    const double metres = ns::TextValue::floatValue(
        KvrNestUtility::distanceFromA(here.latitude, here.longitude, ns::TextValue::floatValue(god.lat.value_or("")),
                                      ns::TextValue::floatValue(god.lng.value_or(""))));
    char buffer[32];
    // One decimal of a kilometre: 1500 metres gives "1.5km".
    std::snprintf(buffer, sizeof buffer, "%0.1fkm", metres / 1000);
    return buffer;
}

bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

} // namespace

bool isUrlText(std::string_view url)
{
    static constexpr const char* kAllowed = "-._~:/?#[]@!$&'()*+,;=";
    if (url.empty())
        return false;
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        if (c == '%') {
            // Both digits must lie inside the text: in "a%4" the percent is at 1 and 1 + 2 reaches
            // the size 3, so it fails before url[i + 2] is read.
            if (i + 2 >= url.size() || !isHexDigit(url[i + 1]) || !isHexDigit(url[i + 2]))
                return false;
            // Skips the two digits just checked; the loop's own step then passes the percent.
            i += 2;
        } else if (!std::isalnum(static_cast<unsigned char>(c)) && std::strchr(kAllowed, c) == nullptr) {
            return false;
        }
    }
    return true;
}

ResponseGodViewModel::ResponseGodViewModel(std::shared_ptr<ResponseGod> response) : responseGod(std::move(response))
{
    // Static, so the reference below stays valid when it is bound to this empty god.
    static const GodInfoInResponseInfo kNobody;
    const auto& god = responseGod && responseGod->god_info_in_response ? *responseGod->god_info_in_response : kNobody;
    avatarImageURL = god.avatar.value_or("");
    nickNameText = KvrNestUtility::getAliasNameByUserToken(god.god_token.value_or("")).value_or(god.nickname.value_or(""));
    gender = god.gender == "0" ? 0 : 1;
    genderColor = zv::toColor(ns::TextValue::intValue(god.gender.value_or("")) != 0 ? kMaleColor : kFemaleColor);
    hotText = god.cat_score.value_or("");
    ageText = kvrage::kvrAge(god.birthday.value_or(""));
    birthdayText = constellation::constellationString(god.birthday.value_or(""));
    signatureText = god.sign.value_or("");
    // Qualified because the member of the same name hides the function here. The text can be empty
    // while isShowDistance is true, since that flag comes from the server alone.
    distanceText = kvr::distanceText(god);
    isShowDistance = god.is_show_distance == "1";
    const auto hours = responseGod ? responseGod->hours : std::nullopt;
    totalPriceText = (Money::fromText(god.cat_price) * Money::fromText(hours)).shortText() + "元";
    totalPriceUnitText = "元";
    priceInfoText = "接单" + god.cat_order_count.value_or("") + god.unit.value_or("");
    for (const auto& icon : god.god_icons) {
        if (isUrlText(icon))
            godCategoryIconsArray.push_back(icon);
    }
    is_online = responseGod ? responseGod->is_online.value_or("") : "";
    cat_level = god.cat_level.value_or("");
    comment_rate = god.comment_rate.value_or("");
}

} // namespace kvr
