#pragma once
// A row of the order forms: a title on the left and the chosen value (or its prompt) on the right,
// before the accessory arrow the screen sets. RidIroLevelCell, the level row, looks the same.
#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr {

class CreatOrderCell : public ui::TableViewCell {
public:
    CreatOrderCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const ui::LabelPtr& titleLabel() const { return titleLabel_; }
    const ui::LabelPtr& subTitle() const { return subTitle_; }

    void layoutSubviews() override;

private:
    ui::LabelPtr titleLabel_;
    ui::LabelPtr subTitle_;
};

class RidIroLevelCell : public CreatOrderCell {
public:
    using CreatOrderCell::CreatOrderCell;
};

} // namespace kvr
