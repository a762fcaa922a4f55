#pragma once
// What one rating row shows of a buyer's rating of a god's category, worked out once: the rater's
// name and avatar, whether the rating is anonymous, the time ("MM-dd HH:mm" this year, else
// "yyyy-MM-dd HH:mm"; empty for a time that is no "yyyy-MM-dd HH:mm:ss"), the text, the score, and
// the row's height at the screen's width.
#include "Models/GodModels.h"

#include <memory>
#include <string>

namespace kvr {

struct GodCategoryEvaluationViewModel {
    /// `initWithGodOrderRate:`
    explicit GodCategoryEvaluationViewModel(std::shared_ptr<const GodCategoryEvaluation> rate);

    std::shared_ptr<const GodCategoryEvaluation> godOrderRate;
    std::string nameText;
    std::string timeText;
    std::string contentText;
    std::string scoreText;
    std::string avatarStr;
    std::string is_hidden;
    double cellHeight = 0;

    /// Whether the rater stays anonymous on screen ("is_hidden" exactly "1").
    bool isAnonymous() const { return is_hidden == "1"; }
};

} // namespace kvr
