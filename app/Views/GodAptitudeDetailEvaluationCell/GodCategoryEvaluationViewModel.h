#pragma once
// What one rating row shows of a rating, worked out once: a buyer's rating of a god's category, or a
// rating a buyer received from a god. The rater's name and avatar, whether the rating is anonymous,
// the time ("MM-dd HH:mm" this year, else "yyyy-MM-dd HH:mm"; empty for a time that is no
// "yyyy-MM-dd HH:mm:ss"), the text, the score, and the row's height at the screen's width (a
// received rating's row leaves more room).
#include "Models/BuyerRate.h"
#include "Models/GodModels.h"

#include <memory>
#include <string>

namespace kvr {

struct GodCategoryEvaluationViewModel {
    /// `initWithGodOrderRate:`
    explicit GodCategoryEvaluationViewModel(std::shared_ptr<const GodCategoryEvaluation> rate);
    /// `initWithBuyerRate:`
    explicit GodCategoryEvaluationViewModel(std::shared_ptr<const BuyerRate> rate);

    std::shared_ptr<const GodCategoryEvaluation> godOrderRate;
    std::shared_ptr<const BuyerRate> buyerRate;
    std::string nameText;
    std::string timeText;
    std::string contentText;
    std::string scoreText;
    std::string avatarStr;
    std::string is_hidden;
    double cellHeight = 0;

    /// Whether the rater stays anonymous on screen ("is_hidden" exactly "1").
    bool isAnonymous() const { return is_hidden == "1"; }

private:
    /// Fills the texts from the fields both kinds of rating share.
    template <class Rate>
    void fill(const Rate& rate);
};

} // namespace kvr
