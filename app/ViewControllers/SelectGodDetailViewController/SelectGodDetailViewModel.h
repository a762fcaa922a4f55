#pragma once
// Everything the page of one god who responded to the buyer's order request shows and passes on,
// worked out once from the page's first "GetSelectGodInfo" reply: the god's profile texts and
// pictures, the god's offer in the order's category, the category's rating summary and the
// ratings, to which later pages are appended (`tableViewFooterRefresh`). The page sets `hours` and
// `response_id` of the response right after making it; the confirm-and-pay sheet takes the fee
// (`price` of `godCategory` x `hours`), the response and the god's identity from it.
//
// - `ageText`: star sign and age of "birthday", two spaces between;
// - `genderColor`: "009BDD" unless "gender" reads as the whole number 0 (also for no number);
// - `godCategoryPriceText`: the whole-number part of the price ("50.8" gives "单价50元/小时");
// - `godCategoryRateHeaderText`: "全部评论 (12次)" with "(12次)" in grey 13-pt.
#include "Models/GodModels.h"
#include "Models/UserModels.h"
#include "Views/GodAptitudeDetailEvaluationCell/GodCategoryEvaluationViewModel.h"

#include "ui/Color.h"
#include "ui/TextStyle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class SelectGodDetailViewModel {
public:
    static constexpr double kCategoryDetailCellHeight = 232;
    /// Appended to a picture's address for its small copy.
    static constexpr char kThumbnailSuffix[] = "?imageView2/0/w/160/h/160";

    /// `initWithGodId:categoryId:userDetail:godCategory:rateListArray:`
    SelectGodDetailViewModel(std::string godId, std::string categoryId, std::shared_ptr<const UserDetail> userDetail,
                             std::shared_ptr<const GodCategory> godCategory,
                             const std::vector<std::shared_ptr<GodCategoryEvaluation>>& rateListArray);

    /// Appends the ratings of a further page.
    void tableViewFooterRefresh(const std::vector<std::shared_ptr<GodCategoryEvaluation>>& rateListArray);

    void setHours(std::string value) { hours = std::move(value); }
    void setResponse_id(std::string value) { response_id = std::move(value); }

    // Given.
    std::string godId;
    std::string categoryId;
    std::shared_ptr<const UserDetail> userDetail;
    std::shared_ptr<const GodCategory> godCategory;
    std::string hours;
    std::string response_id;

    // Worked out at creation.
    std::string cover_image_url;
    std::string avatar_image_url;
    std::string nickName;
    std::string signText;
    std::string ageText;
    ui::Color genderColor;
    std::string distanceAndTimeText;
    /// The same line, under the name the profile pages read.
    const std::string& extraInfoText() const { return distanceAndTimeText; }
    /// The first picture of the god's offer; none when it has no pictures.
    std::optional<std::string> category_image_url;
    std::vector<std::string> godCategoryImageURLs;
    std::string godCategoryLevelText;
    std::string godCategoryOrderCountText;
    std::string godCategoryPriceText;
    ui::AttributedString godCategoryRateHeaderText;
    std::vector<std::shared_ptr<GodCategoryEvaluationViewModel>> godCategoryEvaluationViewModelList;
    double godAptitudeDetailSatisfactionCellHeight = 0;
    double godCategoryCategoryDetailCellHeight = kCategoryDetailCellHeight;
    /// The avatar, then each of the god's photos, as small copies.
    std::vector<std::string> photoURLArray;
    double selectGodDetailphotoListCellPhotoWidth = 0;
    double selectGodDetailphotoListCellGapWidth = 0;
    bool isLoved = false;
};

} // namespace kvr
