#pragma once
// A row with a title on the left and a value on the right: the value is right-aligned, takes as
// many lines as it needs and starts level with the title. The aptitude screens use one for the
// level and one for the description; the hosts set the accessory and the row heights (51 for the
// level, rowHeight for the description). Each configure sets both texts and places both labels
// anew.
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class ApplyAptitudeViewModel;
class ModifyMyselfAptitudeViewModel;

class MyselfGodCategoryDescriptionCell : public ui::TableViewCell {
public:
    /// Room the row leaves beside the value: the title's 15 and 20, the value's 15, the accessory's 22.5.
    static constexpr double kValueInsets = 15 + 20 + 15 + 22.5;

    explicit MyselfGodCategoryDescriptionCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                              std::string reuseIdentifier = "");

    /// The height of a row showing `title` and `value` in the body font on the main screen:
    /// twice the title's padding in a 50-pt row, the taller of the wrapped value and the title
    /// wrapped at its own width, and 1 for the separator; never below 0.
    static double rowHeight(const std::string& title, const std::string& value);

    void configWithModifyMyselfAptitudeViewModel(const ModifyMyselfAptitudeViewModel& viewModel);
    void configWithApplyAptitudeViewModel(const ApplyAptitudeViewModel& viewModel);
    void configWithLevel(const std::optional<std::string>& level);

    const ui::LabelPtr& staticLabel() const { return staticLabel_; }
    const ui::LabelPtr& descriptionLabel() const { return descriptionLabel_; }

private:
    void show(const std::string& title, const std::string& value);

    ui::LabelPtr staticLabel_;
    ui::LabelPtr descriptionLabel_;
};

} // namespace kvr
