#pragma once
// The header row of a buyer's received ratings: "满意" at the left, one full star and the buyer's
// average score ("%.1f") at the right. The star does not follow the average.
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class RateDetailHeadTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "RateDetailHeadCellID";
    static constexpr double kHeight = 45;

    RateDetailHeadTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    /// Fills the row with the average `rateScore` (a text that is no number shows "0.0").
    void configureWithRateScore(const std::string& rateScore);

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
