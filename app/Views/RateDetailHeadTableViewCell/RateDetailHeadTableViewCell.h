#pragma once
// The header row of a buyer's received ratings: "满意" at the left, one full star and the buyer's
// average score ("%.1f") at the right. The star does not follow the average.
#include "Views/RateScoreRowCell/RateScoreRowCell.h"

#include <string>

namespace kvr {

class RateDetailHeadTableViewCell : public RateScoreRowCell {
public:
    static constexpr const char* kReuseIdentifier = "RateDetailHeadCellID";
    static constexpr double kHeight = 45;

    RateDetailHeadTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    /// Fills the row with the average `rateScore` (a text that is no number shows "0.0").
    void configureWithRateScore(const std::string& rateScore);

    void layoutSubviews() override;
};

} // namespace kvr
