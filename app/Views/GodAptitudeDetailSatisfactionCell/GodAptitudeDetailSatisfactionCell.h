#pragma once
// The header of a god's rating list: "全部评价 (n次)" at the left, one full star and the
// satisfaction score at the right. Shows data only.
#include "Models/GodCategoryViewModel.h"
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewModel.h"
#include "Views/RtStarRating/RtStarRating.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

namespace kvr {

class GodAptitudeDetailSatisfactionCell : public ui::TableViewCell {
public:
    GodAptitudeDetailSatisfactionCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                      std::string reuseIdentifier = {});

    /// The model's rating header, one star, and its category's "comment_rate" as it came.
    void configWithSelectGodDetailViewModel(const SelectGodDetailViewModel& model);
    /// The model's rating header, one star, and its average score ("%.1f").
    void configWithGodCategoryViewModel(const GodCategoryViewModel& model);

    const ui::LabelPtr satisfactionStaticLabel;
    const std::shared_ptr<RtStarRating> rtStarRating;
    const ui::LabelPtr satisfactionLabel;
};

} // namespace kvr
