#pragma once
// The god's own rating of the buyer as a read-only row of an order detail: the title "评价" and,
// for a finished order the god has rated, his whole stars (the fraction of "god_rate_score"
// dropped) and his text. A finished order he has not rated shows the title alone; an order in
// any other state leaves the row as it was. The list that places the row gives its height.
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "Views/RtStarRating/RtStarRating.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>

namespace kvr {

class GodPlayOrderDetailRatingTableViewCell : public ui::TableViewCell {
public:
    explicit GodPlayOrderDetailRatingTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                                   std::string reuseIdentifier = {});

    void configWithGodPlayOrderViewModel(const GodPlayOrderViewModel& model);

    const ui::LabelPtr ratingTitleLabel;
    /// The stars and the text, shown for a rated order.
    const std::shared_ptr<ui::View> godRatingView;
    const std::shared_ptr<RtStarRating> ratingStars;
    const ui::LabelPtr godRatingContentLabel;
};

} // namespace kvr
