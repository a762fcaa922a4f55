#pragma once
// A row of the god's income journal: the other party's avatar, name and the time on the left, the
// signed amount and the deal's description on the right. Each configure fills every label and
// places the views anew, so a reused row shows nothing of the record it showed before.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <string>

namespace kvr {

class MyselfGodIncomeViewModel;

class IncomeOfGodTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "IncomeOfGodTableViewCellId";

    explicit IncomeOfGodTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                      std::string reuseIdentifier = kReuseIdentifier);

    /// "+<amount>" for money in ("1"), "-<amount>" for money out ("2"), the amount unsigned for
    /// any other direction; the amount as the journal sent it.
    static std::string amountText(const MyselfGodIncomeViewModel& viewModel);

    void configWithMyselfGodIncomeViewModel(const MyselfGodIncomeViewModel& viewModel);

    const ui::ImageViewPtr& avatarImageView() const { return avatarImageView_; }
    const ui::LabelPtr& userNameLabel() const { return userNameLabel_; }
    const ui::LabelPtr& timeLabel() const { return timeLabel_; }
    const ui::LabelPtr& moneyLabel() const { return moneyLabel_; }
    const ui::LabelPtr& dealLabel() const { return dealLabel_; }

private:
    void placeViews();

    ui::ImageViewPtr avatarImageView_;
    ui::LabelPtr userNameLabel_;
    ui::LabelPtr timeLabel_;
    ui::LabelPtr moneyLabel_;
    ui::LabelPtr dealLabel_;
};

} // namespace kvr
