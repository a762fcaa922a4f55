#pragma once
// The texts, colour and picture addresses of one response row, worked out once from a
// `ResponseGod` when the row's model is made and archived whole with it: a restored model shows what
// it showed when it was archived, nothing is worked out again.
//
// - name: the session user's remark for the god when set and not empty, else "nickname";
// - gender 0 only for exactly "0"; the colour reads "gender" as a whole number, so a missing gender
//   is 1 but pink;
// - distance from the device's position when the model is made, "%0.1fkm";
// - total "cat_price" x "hours" computed exactly, "%@元" without trailing zeros ("60元", "37.5元");
// - icon addresses that are not URL text are left out.
#include "Models/KvrModel.h"
#include "Models/ResponseGod.h"

#include "ui/Color.h"
#include "ui/ColorArchiving.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct ResponseGodViewModel {
    static constexpr const char* kMaleColor = "009BDD";
    static constexpr const char* kFemaleColor = "FF88A0";

    std::shared_ptr<ResponseGod> responseGod;
    std::string avatarImageURL;
    std::string nickNameText;
    std::uint64_t gender = 1; // 0 female
    ui::Color genderColor;
    std::string hotText;
    std::string ageText;
    std::string birthdayText; // the star sign
    std::string signatureText;
    std::string distanceText;
    bool isShowDistance = false;
    std::string totalPriceText;
    std::string totalPriceUnitText;
    std::string priceInfoText;
    std::vector<std::string> godCategoryIconsArray;
    std::string is_online;
    std::string cat_level;
    std::string comment_rate;

    /// Empty; what decoding starts from.
    ResponseGodViewModel() = default;
    explicit ResponseGodViewModel(std::shared_ptr<ResponseGod> response);
};
KVR_DESCRIBE_STRUCT(ResponseGodViewModel, (),
                    (responseGod, avatarImageURL, nickNameText, gender, genderColor, hotText, ageText, birthdayText,
                     signatureText, distanceText, isShowDistance, totalPriceText, totalPriceUnitText, priceInfoText,
                     godCategoryIconsArray, is_online, cat_level, comment_rate))

/// Whether `text` can stand as a URL: not empty, only the characters a URL may carry, and every "%"
/// followed by two hex digits.
bool isUrlText(std::string_view text);

} // namespace kvr
