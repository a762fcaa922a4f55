#pragma once
// One of a god's categories on the god's profile: the category's picture on the left of a white
// card, then its name, the god's level in a pill, the unit price and how many orders the god took.
// The row reports a tap on the picture; a tap elsewhere is the table's selection.
#include "Models/CategoryDetailViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class GodCategoryAptitudeCell : public ui::TableViewCell {
public:
    GodCategoryAptitudeCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<ui::View>& containerView() const { return containerView_; }
    const ui::ImageViewPtr& avatarImageView() const { return avatarImageView_; }
    const ui::LabelPtr& categoryNameLabel() const { return categoryNameLabel_; }
    const ui::LabelPtr& categoryLevelLabel() const { return categoryLevelLabel_; }
    const ui::LabelPtr& categoryOrderCountLabel() const { return categoryOrderCountLabel_; }
    const ui::LabelPtr& categoryPriceLabel() const { return categoryPriceLabel_; }

    /// Run with the picture when it is tapped.
    std::function<void(const ui::ImageViewPtr&)> avatarImageViewTapBlock;

    /// Every text, picture, width and hidden flag anew, so nothing of a row shown before stays.
    void configWithCategoryDetailViewModel(const CategoryDetailViewModel& model);
    /// The card turns light grey while the row is highlighted (over 0.1 s), white otherwise.
    void setHighlighted(bool highlighted, bool animated) override;
    void layoutSubviews() override;

private:
    void avatarImageViewTapAction();

    std::shared_ptr<ui::View> containerView_;
    ui::ImageViewPtr avatarImageView_;
    ui::LabelPtr categoryNameLabel_;
    ui::LabelPtr categoryLevelLabel_;
    ui::LabelPtr categoryOrderCountLabel_;
    ui::LabelPtr categoryPriceLabel_;
    double levelWidth_ = 0;
    double priceWidth_ = 0;
};

} // namespace kvr
