/*
 * Turns the first reply's user detail and category offer into ready-made texts, colours, picture
 * addresses and sizes, so the page only has to read fields. The constructor does this once, from
 * top to bottom, then hands the first ratings to the same append method that later pages use.
 * Nothing is worked out again afterwards: only the ratings list grows, while a change to the
 * source models would not reach the texts.
 */
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewModel.h"

#include "KvrNestUtility.h"
#include "Models/GodCategoryViewModel.h"
#include "Models/DistanceAndTimeText.h"
#include "Models/ResponseGodViewModel.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"
#include "Vender/Category/Foundation/NSString/NSString+KvrAge.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

#include "foundation/TextValue.h"
#include "ui/Screen.h"

#include <fmt/format.h>

namespace kvr {
namespace {

/// The photo list's photo side and gap by screen: 4.7-inch, 5.5-inch, any other.
std::pair<double, double> photoSizes()
{
    const double width = ui::Screen::main().bounds().size.width;
    if (width == 375)
        return {80, 11};
    if (width == 414)
        return {86, 14};
    return {70, 8};
}

} // namespace

SelectGodDetailViewModel::SelectGodDetailViewModel(std::string god, std::string category,
                                                   std::shared_ptr<const UserDetail> detail,
                                                   std::shared_ptr<const GodCategory> offer,
                                                   const std::vector<std::shared_ptr<GodCategoryEvaluation>>& rateListArray)
    : godId(std::move(god)),
      categoryId(std::move(category)),
      userDetail(detail ? std::move(detail) : std::make_shared<UserDetail>()),
      godCategory(offer ? std::move(offer) : std::make_shared<GodCategory>())
{
    // A null detail or offer was replaced by an empty model in the initialiser list, so both can
    // be dereferenced here and missing values become empty texts.
    const auto& user = *userDetail;
    cover_image_url = user.cover_image.value_or("");
    avatar_image_url = user.avatar.value_or("");
    nickName = user.nickname.value_or("");
    signText = user.sign.value_or("");
    const auto birthday = user.birthday.value_or("");
    ageText = fmt::format("{}  {}", constellation::constellationString(birthday), kvrage::kvrAge(birthday));
    genderColor = zv::toColor(ns::TextValue::intValue(user.gender.value_or("")) != 0 ? ResponseGodViewModel::kMaleColor
                                                                                 : ResponseGodViewModel::kFemaleColor);
    distanceAndTimeText = kvr::distanceAndTimeText(user.distance, user.time_hint);
    // The avatar takes index 0, which puts the god's photo n at index n + 1.
    photoURLArray.push_back(avatar_image_url + kThumbnailSuffix);
    for (const auto& photo : user.photo_urls)
        photoURLArray.push_back(photo + kThumbnailSuffix);
    // The pair is side first, then gap: a 375-point screen gives 80 and 11.
    std::tie(selectGodDetailphotoListCellPhotoWidth, selectGodDetailphotoListCellGapWidth) = photoSizes();
    isLoved = user.is_loved == "1";

    const auto& offerShown = *godCategory;
    godCategoryImageURLs = offerShown.img_urls;
    // front() on an empty vector is undefined, so without pictures the optional stays unset.
    if (!godCategoryImageURLs.empty())
        category_image_url = godCategoryImageURLs.front();
    godCategoryLevelText = offerShown.play_level.value_or("");
    godCategoryOrderCountText = fmt::format("接单{}{}", offerShown.order_count.value_or(""), offerShown.unit.value_or(""));
    godCategoryPriceText = fmt::format("单价{}元/{}", ns::TextValue::longLongValue(offerShown.price.value_or("")),
                                       offerShown.unit.value_or(""));
    godCategoryRateHeaderText = kvr::godCategoryRateHeaderText(offerShown.rate_count.value_or(""));
    // Measured from the localized text across the full screen width, with 16 added, so the height
    // follows the language.
    godAptitudeDetailSatisfactionCellHeight =
        KvrNestUtility::sizeForString(localizedString("Satisfaction"), ui::Screen::main().bounds().size.width, 16).height + 16;
    tableViewFooterRefresh(rateListArray);
}

void SelectGodDetailViewModel::tableViewFooterRefresh(const std::vector<std::shared_ptr<GodCategoryEvaluation>>& rateListArray)
{
    // Null ratings are skipped, so the list can end up shorter than the page. Nothing is cleared
    // or compared, so a page handed in twice would appear twice.
    for (const auto& rate : rateListArray)
        if (rate)
            godCategoryEvaluationViewModelList.push_back(std::make_shared<GodCategoryEvaluationViewModel>(rate));
}

} // namespace kvr
