#include "Models/NearUsersListViewModel.h"

#include "KvrNestUtility.h"
#include "Models/DistanceAndTimeText.h"
#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "foundation/TextValue.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr int kShownAgeLimit = 100;

bool given(const std::optional<std::string>& text) { return text && !text->empty(); }

std::string ageTextOf(const User& user)
{
    const auto age = user.age.value_or("");
    const auto shownAge = ns::TextValue::intValue(age) < kShownAgeLimit ? age : std::to_string(kShownAgeLimit - 1);
    return fmt::format("{} {}", constellation::constellationString(user.birthday.value_or("")), shownAge);
}

} // namespace

NearUsersListViewModel::NearUsersListViewModel(std::shared_ptr<User> rowUser) : user(std::move(rowUser))
{
    if (!user)
        user = std::make_shared<User>();
    nickNameText = KvrNestUtility::getAliasNameWithUserToken(user->user_token.value_or(""), user->nickname);
    extraInfoText = distanceAndTimeText(user->distance, user->times);
    if (!given(user->birthday))
        user->birthday = "";
    ageText = ageTextOf(*user);
    avatarImageUrl = user->avatar.value_or("") + "?imageView2/0/w/160/h/160";
    const bool female = user->gender == "0";
    gender = female ? 0 : 1;
    signatureText = user->sign;
    is_friend = user->is_friend;
    gameIconURLs = user->god_icons;
    genderColor = *hexcolor::colorWithHexString(female ? "FF88A0" : "009BDD");
    is_star_friend = user->is_star_friend;
}

} // namespace kvr
