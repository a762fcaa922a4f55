/*
 * Makes the texts of a people-list row once, in the constructor, from the `User` it shares. The
 * remark lookup and the distance line come from helpers used here, the age line from
 * userRowAgeText under the list's rule.
 */
#include "Models/UserRowModel.h"

#include "KvrNestUtility.h"
#include "Models/DistanceAndTimeText.h"
#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "foundation/TextValue.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr int kUserRowShownAgeLimit = 100;
constexpr const char* kUserRowThumbnailSuffix = "?imageView2/0/w/160/h/160";

std::string userRowAgeText(const User& user, UserRowAge rule)
{
    // The cap goes by the integer value: "120" becomes "99" under CappedAt99, while "99" and a
    // missing age stay as they are.
    auto age = user.age.value_or("");
    if (rule == UserRowAge::CappedAt99 && ns::TextValue::intValue(age) >= kUserRowShownAgeLimit)
        age = std::to_string(kUserRowShownAgeLimit - 1);
    return fmt::format("{} {}", constellation::constellationString(user.birthday.value_or("")), age);
}

} // namespace

UserRowModel::UserRowModel(std::shared_ptr<User> rowUser, UserRowAge ageRule) : user(std::move(rowUser))
{
    // The lines below read through `user` unchecked, so a null one is replaced first.
    if (!user)
        user = std::make_shared<User>();
    nickNameText = KvrNestUtility::getAliasNameWithUserToken(user->user_token.value_or(""), user->nickname);
    extraInfoText = distanceAndTimeText(user->distance, user->times);
    ageText = userRowAgeText(*user, ageRule);
    signatureText = user->sign;
    avatarImageUrl = user->avatar.value_or("") + kUserRowThumbnailSuffix;
    gender = user->gender == "0" ? 0 : 1;
    gameIconURLs = user->god_icons;
    is_friend = user->is_friend;
    // Reads `gender`, so it must follow that assignment.
    genderColor = *hexcolor::colorWithHexString(gender == 0 ? "FF88A0" : "009BDD");
}

} // namespace kvr
