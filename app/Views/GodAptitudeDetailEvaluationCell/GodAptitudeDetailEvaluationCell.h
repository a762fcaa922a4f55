#pragma once
// One buyer's rating in a god's rating list: the rater's avatar (the anonymous one for a hidden
// rater), the score as lit stars (rounded up, 0 to 5), the rater's name ("匿名" for a hidden rater)
// on the stars' line, the rating text and its time. Its height is the model's `cellHeight`. A
// reused row is filled anew, layout included.
#include "Views/GodAptitudeDetailEvaluationCell/GodCategoryEvaluationViewModel.h"
#include "Views/RtStarRating/RtStarRating.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr {

class GodAptitudeDetailEvaluationCell : public ui::TableViewCell {
public:
    GodAptitudeDetailEvaluationCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void configWithGodOrderRateViewModel(const GodCategoryEvaluationViewModel& model);

    /// The lit stars of a score text: rounded up, 0 for one that is no number, at most 5.
    static int starCount(const std::string& scoreText);

    const ui::LabelPtr timeLabel;
    const ui::LabelPtr contentLabel;
    const ui::ImageViewPtr avatarImageView;
    const std::shared_ptr<RtStarRating> rtStarRating;
    const ui::LabelPtr nameLabel;
};

} // namespace kvr
