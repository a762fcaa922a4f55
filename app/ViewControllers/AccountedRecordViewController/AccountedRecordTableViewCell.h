#pragma once
// A row of the seat reservation records (92 pt): the begin time, the store's name and address, the
// state ("In the seat" for status 1, else "Completed"), the area and the seat number. A held seat
// shows its state, area and number in the theme colour; everything else is grey. Each fill remakes
// the constraints; the address gives way before the seat number.
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <string>

namespace kvr {

class ReserveViewModel;

class AccountedRecordTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "AccountedRecordTableViewCell";
    static constexpr double kRowHeight = 92;

    explicit AccountedRecordTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                          std::string reuseIdentifier = kReuseIdentifier);

    void configWithReserveViewModel(const ReserveViewModel& reserve);

    const ui::LabelPtr& dateLabel() const { return dateLabel_; }
    const ui::LabelPtr& nameLabel() const { return nameLabel_; }
    const ui::LabelPtr& addressLabel() const { return addressLabel_; }
    const ui::LabelPtr& stateLabel() const { return stateLabel_; }
    const ui::LabelPtr& barStateLabel() const { return barStateLabel_; }
    const ui::LabelPtr& numLabel() const { return numLabel_; }

private:
    void placeViews();

    ui::LabelPtr dateLabel_;
    ui::LabelPtr nameLabel_;
    ui::LabelPtr addressLabel_;
    ui::LabelPtr stateLabel_;
    ui::LabelPtr barStateLabel_;
    ui::LabelPtr numLabel_;
};

} // namespace kvr
