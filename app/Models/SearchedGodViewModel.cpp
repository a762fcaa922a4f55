/*
 * Builds the texts of a god found by search in the constructor, with searchedGodExtraInfo joining
 * distance and time into one line. A null god is replaced by an empty one, so the member can be
 * dereferenced throughout.
 */
#include "Models/SearchedGodViewModel.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "Models/HomePageViewModel.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "foundation/TextValue.h"

#include <fmt/format.h>

namespace kvr {
namespace {

bool searchedGodGiven(const std::optional<std::string>& text) { return text && !text->empty(); }

std::string searchedGodExtraInfo(const God& god)
{
    const auto invisible = localizedString("Invisible");
    const std::string distance =
        AppDelegate::shared().gpsCity().empty()
            ? std::string()
            : fmt::format("{:0.1f}km", ns::TextValue::floatValue(god.distance.value_or("")) / 1000.0F);
    // Only the text is chosen here; whether a time is shown at all depends on time_hint below.
    const std::string time = god.times ? *god.times : god.time_hint.value_or("");
    const bool hasDistance = searchedGodGiven(god.distance);
    const bool hasTime = searchedGodGiven(god.time_hint);
    // With both missing the word stands once, without a bar; with only the time present it takes
    // the distance's place, as in "Invisible|time".
    if (!hasDistance)
        return hasTime ? fmt::format("{}|{}", invisible, time) : invisible;
    return fmt::format("{}|{}", distance, hasTime ? time : invisible);
}

} // namespace

SearchedGodViewModel::SearchedGodViewModel(std::shared_ptr<God> found) : god(found ? std::move(found) : std::make_shared<God>())
{
    nickNameText = KvrNestUtility::getAliasNameByUserToken(god->token.value_or("")).value_or(god->nickname.value_or(""));
    extraInfoText = searchedGodExtraInfo(*god);
    gender = god->gender == "0" ? 0 : 1;
    // Needs gender set first. A missing gender is 1 and so takes the male colour here.
    genderColor = *hexcolor::colorWithHexString(gender == 1 ? "009BDD" : "FF88A0");
    ageText = constellationAndAgeText(god->birthday);
    avatarImageUrl = god->avatar.value_or("") + kThumbnailSuffix;
    orderCountText = fmt::format("接单{}次", god->order_count.value_or(""));
    gameIconURLs = god->god_icons;
}

} // namespace kvr
