#pragma once
// The row of a store in every store list (100 pt high): the store's picture (the default picture
// until it arrives, and for good without one), its name, address and distance. Each configure fills
// every view and remakes its constraints, so a reused row keeps nothing of the store it showed.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <string>

namespace kvr {

class VURNShopViewModel;

class ForthwithPlaceholderTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "cell";
    static constexpr double kRowHeight = 100;

    explicit ForthwithPlaceholderTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                               std::string reuseIdentifier = kReuseIdentifier);

    void configWithReserveModel(const VURNShopViewModel& store);

    const ui::ImageViewPtr& avatarImageView() const { return avatarImageView_; }
    const ui::LabelPtr& nameLabel() const { return nameLabel_; }
    const ui::LabelPtr& locationLabel() const { return locationLabel_; }
    const ui::LabelPtr& disLabel() const { return disLabel_; }

private:
    void placeViews();

    ui::ImageViewPtr avatarImageView_;
    ui::LabelPtr nameLabel_;
    ui::LabelPtr locationLabel_;
    ui::LabelPtr disLabel_;
};

} // namespace kvr
