#pragma once
// What the aptitude page of one of a god's categories shows, worked out once from the category at
// the screen's width: the category's name, icon, property, introduction, pictures and rating
// header, the average score (`rate_score` over `rate_count`, in single precision; 0 without
// ratings) and every row's height. The game name, level and position are not derived: their texts
// stay empty and their rows 0 points high.
#include "Models/GodModels.h"

#include "ui/TextStyle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// "全部<Comment> (<count>次)", its first "(<count>次)" in the 13-point system font and grey; the
/// rest takes the font and colour of the label that shows it.
ui::AttributedString godCategoryRateHeaderText(const std::string& rateCount);

struct GodCategoryViewModel {
    /// `initWithGodCategory:`
    explicit GodCategoryViewModel(std::shared_ptr<const GodCategory> category);

    std::shared_ptr<const GodCategory> godCategory;
    std::string godCategoryName;
    /// The icon's address; none for an empty text.
    std::optional<std::string> godCategoryGameIcon;
    std::string godCategoryGameNameStaticText;
    std::string godCategoryGameGradeStaticText;
    std::optional<std::string> godCategoryGameGradeImageURL;
    std::string godCategoryGamePositionStaticText;
    std::string godCategoryPropertyStaticText;
    std::string godCategoryIntroductionsStaticText;
    std::string godCategoryGameNameText;
    std::string godCategoryGameGradeText;
    std::string godCategoryGamePositionText;
    std::vector<std::string> godCategoryGamePositionImageURLs;
    std::string godCategoryPropertyText;
    std::string godCategoryIntroductionsText;
    ui::AttributedString godCategoryRateHeaderText;
    std::vector<std::string> godCategoryImageURLs;
    double godCategorySatisfaction = 0;
    double godCategoryGameNameCellHeight = 0;
    double godCategoryGameLevelCellHeight = 0;
    double godCategoryGamePositionCellHeight = 0;
    double godCategoryPropertyCellHeight = 0;
    double godCategoryIntroductionsCellHeight = 0;
    double godCategoryImagesCellHeight = 0;
    double godCategorySatisfactionCellHeight = 0;
    double godCategoryRateHeaderCellHeight = 0;
};

} // namespace kvr
