#pragma once
// A row with a grab request's buyer rating: "评价", the buyer's average (the sum of the scores over
// their count) as stars, one started star per 18 pt, and "%@条评价" at the right. The grab detail
// shows the rating inside its customer row instead; this row is kept for a list that wants it.
#include "Models/CompeteOrder.h"
#include "Views/RateScoreRowCell/RateScoreRowCell.h"

#include <string>

namespace kvr {

class CompeteOrderRateTableViewCell : public RateScoreRowCell {
public:
    static constexpr double kStarSide = 18;

    CompeteOrderRateTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    void configureWithCompeteOrder(const CompeteOrder& order);
    /// The average of the order's buyer, drawn as stars.
    void configureRateScoreViewWithCompeteOrder(const CompeteOrder& order);
    /// Lays the row out for the average of the last fill.
    void addConstraintsWithCompeteOrder(const CompeteOrder& order);

    /// The buyer's average score; 0 without ratings.
    double rate_sorce = 0;

    void layoutSubviews() override;
};

} // namespace kvr
