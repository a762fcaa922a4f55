#pragma once
// A row of the profile editor: the field's title on the left and its value on the right (any
// number of lines, right aligned), or a grey tip when the value is empty, and the warning mark
// "me_need_info" at the right edge when the profile lacks all its optional fields.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class EditingUserTableViewCell : public ui::TableViewCell {
public:
    EditingUserTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, const std::string& reuseIdentifier = {});

    /// `configWithModel:detailLabelText:tipText:warningImageViewHidden:`
    void configWithModel(const std::string& title, const std::string& detailLabelText, const std::string& tipText, bool warningImageViewHidden);

    const std::shared_ptr<ui::Label>& staticLabel() const { return staticLabel_; }
    const std::shared_ptr<ui::Label>& signDetailLabel() const { return signDetailLabel_; }
    const std::shared_ptr<ui::ImageView>& warningImageView() const { return warningImageView_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> staticLabel_;
    std::shared_ptr<ui::Label> signDetailLabel_;
    std::shared_ptr<ui::ImageView> warningImageView_;
};

} // namespace kvr
