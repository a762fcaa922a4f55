#pragma once
// The buyer's rating of the god as a read-only row of an order detail: the title ("评价"), the
// stars of "rate_score" with its fraction (3.5 fills half of the fourth star) and the rating's text
// over as many lines as it needs. The list that places the row gives its height.
#include "Views/OrderViews/PlayOrderViewModel.h"
#include "Views/RtStarRating/RtStarRating.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>

namespace kvr {

class PlayOrderDetailRatingTableViewCell : public ui::TableViewCell {
public:
    explicit PlayOrderDetailRatingTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                                std::string reuseIdentifier = {});

    void configWithPlayOrderViewModel(const PlayOrderViewModel& model);

    /// The stars both sides' rating rows show: "star_f.png" only, five, read-only, filled to the
    /// fraction, no margin, 120 × 20.
    static std::shared_ptr<RtStarRating> detailRatingStars();

    const ui::LabelPtr ratingTitleLabel;
    const std::shared_ptr<RtStarRating> ratingStars;
    const ui::LabelPtr ratingContentLabel;
};

} // namespace kvr
