#pragma once
// The base of the rows that sum up a buyer's ratings: a black title at the left in the body font,
// a view of stars, and a grey right-aligned count or score. The rows place them themselves.
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class RateScoreRowCell : public ui::TableViewCell {
public:
    RateScoreRowCell(ui::TableViewCellStyle style, std::string reuseIdentifier, const std::string& title, const ui::Font& countFont);

    const ui::LabelPtr& rateTitleLabel() const { return rateTitleLabel_; }
    const std::shared_ptr<ui::View>& rateScoreView() const { return rateScoreView_; }
    const ui::LabelPtr& rateCountLabel() const { return rateCountLabel_; }

protected:
    /// Places the title at `left`, centred vertically, and the count from `countLeft` to `right`
    /// points in from the right edge, right-aligned (a drawn text a hair wider than measured is not cut).
    void placeTitleAndCount(double left, double countLeft, double right);

private:
    ui::LabelPtr rateTitleLabel_;
    std::shared_ptr<ui::View> rateScoreView_;
    ui::LabelPtr rateCountLabel_;
};

} // namespace kvr
