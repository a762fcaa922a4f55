#pragma once
// The first row of the loved-me list: how many people loved the god, centred near its top.
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <string>

namespace kvr {

class UserLovedMeHeaderCellTableViewCell : public ui::TableViewCell {
public:
    UserLovedMeHeaderCellTableViewCell();

    const ui::LabelPtr& label() const { return label_; }
    void layoutSubviews() override;

private:
    ui::LabelPtr label_;
};

} // namespace kvr
