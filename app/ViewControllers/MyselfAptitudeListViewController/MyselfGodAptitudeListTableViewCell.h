#pragma once
// A row of the god's own aptitude list, drawn as a white card on the grey list: the aptitude's
// logo (40 × 40, rounded), its name, and on the right the state of the god's application ("In
// Review", "Reject", or "Aptitude Editing In Review" in the theme colour; an approved aptitude
// and one never applied for show none). Only an approved aptitude keeps a coloured logo: every
// other state shows the loaded logo in monochrome.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <string>

namespace kvr {

class MyselfAptitudeListViewModel;

class MyselfGodAptitudeListTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "MyselfGodAptitudeTableViewCellId";

    explicit MyselfGodAptitudeListTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                                std::string reuseIdentifier = kReuseIdentifier);

    void configWithMyselfAptitudeListViewModel(const MyselfAptitudeListViewModel& viewModel);
    void layoutSubviews() override;

    const ui::ImageViewPtr& logoImageView() const { return logoImageView_; }
    const ui::LabelPtr& nameLabel() const { return nameLabel_; }
    const ui::LabelPtr& statusLabel() const { return statusLabel_; }

private:
    ui::ImageViewPtr logoImageView_;
    ui::LabelPtr nameLabel_;
    ui::LabelPtr statusLabel_;
};

} // namespace kvr
