#pragma once
// The base of the owner's group settings rows: a default-style row without reuse identifier whose
// caption (a string-table key, "A5A4A4", 15 pt) sits 16 points from the left, centred.
#include "ViewControllers/GroupSettingsUserViewController/GroupSettingsUserViewModel.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <string>

namespace kvr {

class GroupSettingCaptionCell : public ui::TableViewCell {
public:
    static constexpr double kSideInset = 16;

    virtual void configWithGroupSettingsUserViewModel(const GroupSettingsUserViewModel& model) = 0;
    void layoutSubviews() override;

protected:
    explicit GroupSettingCaptionCell(std::string captionKey);
    /// A label in the row's 15-point font and `hexColour`.
    static ui::LabelPtr rowLabel(const char* hexColour);
    const ui::LabelPtr& captionLabel() const { return captionLabel_; }

private:
    std::string captionKey_;
    ui::LabelPtr captionLabel_;
};

} // namespace kvr
