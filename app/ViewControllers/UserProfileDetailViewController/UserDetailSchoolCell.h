#pragma once
// A row with a user's school beside the "School" caption, both on the row's vertical middle; a long
// school wraps over several lines. No selection colour and no separator line.
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class UserDetailSchoolCell : public ui::TableViewCell {
public:
    UserDetailSchoolCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const ui::LabelPtr& staticLabel() const { return staticLabel_; }
    const ui::LabelPtr& schoolLabel() const { return schoolLabel_; }

    /// Any display model with a `schoolText`.
    template <class Model>
    void configWithUserDetailViewModel(const Model& model)
    {
        showSchool(model.schoolText);
    }
    void layoutSubviews() override;

private:
    void showSchool(const std::string& school);

    ui::LabelPtr staticLabel_;
    ui::LabelPtr schoolLabel_;
};

} // namespace kvr
