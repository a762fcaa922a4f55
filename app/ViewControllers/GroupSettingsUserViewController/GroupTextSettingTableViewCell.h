#pragma once
// The base of the name, tag, address and description rows: the caption and, 16 points from the
// right and centred, the value ("6B6B6B", 15 pt). A fixed value is as wide as the view model's
// value width and right-aligned, on one line or wrapping; a natural one as wide as its text.
#include "ViewControllers/GroupSettingsUserViewController/GroupSettingCaptionCell.h"

#include <string>

namespace kvr {

class GroupTextSettingTableViewCell : public GroupSettingCaptionCell {
public:
    enum class ValueWidth { Natural, OneLineFixed, WrappingFixed };

    void layoutSubviews() override;

protected:
    /// A fixed value beside the row's arrow (its accessory view) is narrower by the arrow.
    GroupTextSettingTableViewCell(std::string captionKey, ValueWidth width);
    const ui::LabelPtr& valueLabel() const { return valueLabel_; }

private:
    ValueWidth width_;
    ui::LabelPtr valueLabel_;
};

} // namespace kvr
