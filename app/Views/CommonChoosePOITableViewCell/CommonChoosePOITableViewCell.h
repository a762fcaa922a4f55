#pragma once
// A row of the order's place picker: the place's name (with the "tuijian" badge after it for a
// store of the chain), its address and distance, and a star button on the right that shows
// "favourite_local" for a favourite and "unfavourite_local" otherwise. The row only reports a tap
// on the star; its owner sends the request and turns the star.
#include "Models/KVRMapPOIViewModel.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>

namespace kvr {

class CommonChoosePOITableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CommonChoosePOICellId";
    static constexpr double kHeight = 55;
    static constexpr const char* kFavouriteImage = "favourite_local";
    static constexpr const char* kUnfavouriteImage = "unfavourite_local";

    CommonChoosePOITableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const ui::LabelPtr& poiNameLabel() const { return poiNameLabel_; }
    const ui::LabelPtr& poiAddressLabel() const { return poiAddressLabel_; }
    const ui::LabelPtr& poiDistanceLabel() const { return poiDistanceLabel_; }
    const std::shared_ptr<ui::ImageView>& recommendedImageView() const { return recommendedImageView_; }
    const ui::ButtonPtr& favouriteButton() const { return favouriteButton_; }
    std::function<void(ui::Button&)> selectFavoriteBlock;

    void configWithKVRMapPOIViewModel(const KVRMapPOIViewModel& place);
    void favouriteButtonAction(ui::Button& button);

    void layoutSubviews() override;

private:
    ui::LabelPtr poiNameLabel_;
    ui::LabelPtr poiAddressLabel_;
    ui::LabelPtr poiDistanceLabel_;
    std::shared_ptr<ui::ImageView> recommendedImageView_;
    ui::ButtonPtr favouriteButton_;
};

} // namespace kvr
