#pragma once
// A row of the list of aptitudes to apply for: the aptitude's logo (28 × 28) and name, and on the
// right the state of the user's own application; an approved aptitude without a change in review
// and one never applied for show no state.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <string>

namespace kvr {

class ApplyAptitudeListViewModel;

class ApplyAptitudeTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "ApplyGodStepTwoTableViewCellId";

    explicit ApplyAptitudeTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                        std::string reuseIdentifier = kReuseIdentifier);

    void configWithApplyGodStepTwoViewModel(const ApplyAptitudeListViewModel& viewModel);

    const ui::ImageViewPtr& logoImageView() const { return logoImageView_; }
    const ui::LabelPtr& nameLabel() const { return nameLabel_; }
    const ui::LabelPtr& statusLabel() const { return statusLabel_; }

private:
    ui::ImageViewPtr logoImageView_;
    ui::LabelPtr nameLabel_;
    ui::LabelPtr statusLabel_;
};

} // namespace kvr
