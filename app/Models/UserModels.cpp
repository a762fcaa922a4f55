/*
 * Converts fuller user records into list rows and maps a follow-list page from JSON. The row
 * constructors copy matching fields and work out the age from the birthday; fields they do not
 * name stay unset.
 */
#include "Models/UserModels.h"

#include "Models/KvrModelMapper.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"

namespace kvr {

namespace {

/// The age of a birthday text; no birthday gives no age.
std::optional<std::string> ageOfBirthday(const std::optional<std::string>& birthday)
{
    if (!birthday)
        return std::nullopt;
    return kvrage::kvrAge(*birthday);
}

} // namespace

// The record's `token` becomes the row's `user_token`.
User::User(const UserDetail& userDetail)
    : age(ageOfBirthday(userDetail.birthday)),
      avatar(userDetail.avatar),
      createtime(userDetail.createtime),
      distance(userDetail.distance),
      gender(userDetail.gender),
      god_icons(userDetail.god_icons),
      is_god(userDetail.is_god),
      is_v_user(userDetail.is_v_user),
      isbind(userDetail.isbind),
      nickname(userDetail.nickname),
      status(userDetail.status),
      user_token(userDetail.token),
      view_type(userDetail.view_type),
      birthday(userDetail.birthday)
{
}

// Here `is_star` becomes `is_star_friend`. The profile's sign, lat and lng are not carried over.
User::User(const UserProfile& userProfile)
    : age(ageOfBirthday(userProfile.birthday)),
      avatar(userProfile.avatar),
      distance(userProfile.distance),
      gender(userProfile.gender),
      is_god(userProfile.is_god),
      nickname(userProfile.nickname),
      user_token(userProfile.token),
      birthday(userProfile.birthday),
      is_star_friend(userProfile.is_star)
{
}

FavoriteList::FavoriteList(const nlohmann::json& dictionary)
{
    // When mapping gives no model, the members keep their defaults, so the constructor reports no
    // error.
    if (const auto mapped = KvrModelMapper::modelFromJson<FavoriteList>(dictionary))
        *this = *mapped;
}

} // namespace kvr
