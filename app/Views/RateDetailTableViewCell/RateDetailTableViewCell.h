#pragma once
// A plain row of one rating a buyer received: the rater's name ("匿名" for a hidden rater) and the
// time as the server sent it on the first line, the rating text below, all in the body font.
#include "Models/BuyerRate.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr {

class RateDetailTableViewCell : public ui::TableViewCell {
public:
    RateDetailTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    /// `configureWithBuyerRate:`
    void configureWithBuyerRate(const BuyerRate& rate);

    const ui::LabelPtr nickNameLabel;
    const ui::LabelPtr contentLabel;
    const ui::LabelPtr timeLabel;
};

} // namespace kvr
