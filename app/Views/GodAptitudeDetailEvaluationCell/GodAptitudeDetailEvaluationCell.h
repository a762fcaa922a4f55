#pragma once
// One buyer's rating in a god's rating list: the rater's avatar (the anonymous one for a hidden
// rater), the score as lit stars (rounded up), the rating text and its time. Its height is the
// model's `cellHeight`. A reused row is filled anew, layout included.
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

    const ui::LabelPtr timeLabel;
    const ui::LabelPtr contentLabel;
    const ui::ImageViewPtr avatarImageView;
    const std::shared_ptr<RtStarRating> rtStarRating;
};

} // namespace kvr
