#pragma once
// The rows of a category's aptitude page that show one line or block of the category: the game
// position (text at the right, or a row of small icons), the property and the god's value for it,
// and the introduction. Each shows data only, clips to its height (from the view model) and hides
// its separator; each configure replaces the layout of what it fills, so a row can be filled again.
#include "Models/GodCategoryViewModel.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr {

/// A row of the aptitude page: no selection, clipped, the separator pushed out of sight.
class GodAptitudeDetailRowCell : public ui::TableViewCell {
protected:
    GodAptitudeDetailRowCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
};

class GodAptitudeDetailGamePositionCell : public GodAptitudeDetailRowCell {
public:
    /// Icons carry tags from this one up.
    static constexpr long kFirstIconTag = 200;

    GodAptitudeDetailGamePositionCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    void configWithGodCategoryViewModel(const GodCategoryViewModel& model);

    const ui::LabelPtr staticLabel;
    const ui::LabelPtr gamePositionLabel;
};

class GodAptitudeDetailPropertyCell : public GodAptitudeDetailRowCell {
public:
    GodAptitudeDetailPropertyCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    void configWithGodCategoryViewModel(const GodCategoryViewModel& model);

    const ui::LabelPtr propertyNameLabel;
    const ui::LabelPtr propertyValueLabel;
};

class GodAptitudeDetailIntroductionsCell : public GodAptitudeDetailRowCell {
public:
    GodAptitudeDetailIntroductionsCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    void configWithGodCategoryViewModel(const GodCategoryViewModel& model);

    const ui::LabelPtr staticLabel;
    const ui::LabelPtr gameIntroductionsLabel;
};

} // namespace kvr
