#pragma once
// What the detail page of a god responding to the pending order shows of the god: picture
// addresses and texts as that page works them out. The profile header reads it too.
#include "Models/UserModels.h"

#include "ui/Color.h"

#include <memory>
#include <string>

namespace kvr {

struct SelectGodDetailViewModel {
    /// The god's record; `is_auth` "1" when the god is verified.
    std::shared_ptr<UserDetail> userDetail;
    std::string cover_image_url;
    std::string avatar_image_url;
    std::string nickName;
    std::string signText;
    std::string distanceAndTimeText;
    /// The zodiac sign and the age, shown as they stand.
    std::string ageText;
    /// Blue for a man, pink for a woman.
    ui::Color genderColor;
};

} // namespace kvr
