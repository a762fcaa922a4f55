#pragma once
// One responding god in the map panel (90 points): a white card 5 in from the sides and the bottom
// with the avatar (taps go to `avatarImgTapBlock`), name and distance, the constellation-and-age line
// in the gender's colour followed by the god's 14 x 14 category icons and the total price, the
// signature and the order count. A free request hides the price and the count; an online request or
// a god who hides the distance hides the distance. The icons are made again at every configure, so
// a reused row keeps none of an earlier god's.
#include "Models/ResponseGodViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <vector>

namespace kvr {

class MapSelectGodCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MapSelectGodCellID";
    static constexpr double kRowHeight = 90;
    static constexpr double kIconSide = 14;

    MapSelectGodCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void configureWithResponseGodViewModel(const ResponseGodViewModel& model, bool andIsFreeCat);
    std::function<void()> avatarImgTapBlock;
    void goToUserDetailTap();

    const std::shared_ptr<ui::ImageView>& avatar() const { return avatar_; }
    const ui::LabelPtr& nameLabel() const { return name_; }
    const ui::LabelPtr& ageLabel() const { return age_; }
    const ui::LabelPtr& distanceLabel() const { return distance_; }
    const ui::LabelPtr& signatureLabel() const { return signature_; }
    const ui::LabelPtr& totalPriceLabel() const { return totalPrice_; }
    const ui::LabelPtr& orderCountLabel() const { return orderCount_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& categoryIcons() const { return icons_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> card_;
    std::shared_ptr<ui::ImageView> avatar_;
    ui::LabelPtr name_;
    ui::LabelPtr age_;
    ui::LabelPtr distance_;
    ui::LabelPtr signature_;
    ui::LabelPtr totalPrice_;
    ui::LabelPtr orderCount_;
    std::vector<std::shared_ptr<ui::ImageView>> icons_;
};

} // namespace kvr
