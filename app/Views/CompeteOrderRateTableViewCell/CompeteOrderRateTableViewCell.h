#pragma once
// A row with a grab request's buyer rating: "评价", the buyer's average (the sum of the scores over
// their count) as stars, one started star per 18 pt, and "%@条评价" at the right. The grab detail
// shows the rating inside its customer row instead; this row is kept for a list that wants it.
#include "Models/CompeteOrder.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class CompeteOrderRateTableViewCell : public ui::TableViewCell {
public:
    static constexpr double kStarSide = 18;

    CompeteOrderRateTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    void configureWithCompeteOrder(const CompeteOrder& order);

    /// The buyer's average score; 0 without ratings.
    double rate_sorce = 0;

    const ui::LabelPtr& rateTitleLabel() const { return rateTitleLabel_; }
    const std::shared_ptr<ui::View>& rateScoreView() const { return rateScoreView_; }
    const ui::LabelPtr& rateCountLabel() const { return rateCountLabel_; }

    void layoutSubviews() override;

private:
    ui::LabelPtr rateTitleLabel_;
    std::shared_ptr<ui::View> rateScoreView_;
    ui::LabelPtr rateCountLabel_;
};

} // namespace kvr
