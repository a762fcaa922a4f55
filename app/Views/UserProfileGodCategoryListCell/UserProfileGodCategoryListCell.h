#pragma once
// The card of one of a god's categories: on a white panel the wide picture, the category's icon and
// name with a tag of the god's property, a row of three equal columns (the unit price, none for a
// free category; the orders taken; the score with a star) with short separators, and a line under
// them. Type 1, the head of a category's page, adds the description below and reports a tap on the
// picture through `showBigImageBlock`; type 0, a list card 10 points below its row's top with a
// drop shadow, reports it through `categoryDetailImageViewTapActionBlock`. Filling sets every part
// anew, so a reused card keeps nothing of its previous category; the host gives the row the view
// model's `categoryCellHeight`.
#include "Models/CategoryDetailViewModel.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace kvr {

class UserProfileGodCategoryListCell : public ui::TableViewCell {
public:
    using PictureTapBlock = std::function<void(const std::shared_ptr<ui::ImageView>&)>;
    static constexpr double kPictureHeight = 166;

    /// `initWithStyle:reuseIdentifier:type:` (0 the list card, 1 the detail card).
    UserProfileGodCategoryListCell(ui::TableViewCellStyle style, std::string reuseIdentifier, uint64_t type);

    /// `configWithCategoryDetailViewModel:showShadow:`: `showShadow` shows the strip along the bottom.
    void configWithCategoryDetailViewModel(const CategoryDetailViewModel& model, bool showShadow);
    void layoutSubviews() override;

    /// The width of the property tag for `propertyName`: "%@  " in the 11-point system font, plus 10.
    static double categoryLevelWidth(const std::string& propertyName);

    uint64_t currentType() const { return currentType_; }
    PictureTapBlock categoryDetailImageViewTapActionBlock;
    PictureTapBlock showBigImageBlock;

    const std::shared_ptr<ui::View> categoryDetailView;
    const std::shared_ptr<ui::ImageView> categoryDetailImageView;
    const std::shared_ptr<ui::ImageView> categoryIconImageView;
    const ui::LabelPtr categoryNameLabel;
    const ui::LabelPtr categoryLevelLabel;
    const ui::LabelPtr categoryPriceLabel;
    const ui::LabelPtr categoryOrderCountLabel;
    const std::shared_ptr<ui::Button> categoryStarScoreBtn;
    const std::shared_ptr<ui::View> lineView_0;
    const std::shared_ptr<ui::View> lineView_1;
    const std::shared_ptr<ui::View> lineView_2;
    const ui::LabelPtr descriptionLabel;
    const std::shared_ptr<ui::View> layerView;

private:
    void pictureTapped();

    uint64_t currentType_;
};

} // namespace kvr
