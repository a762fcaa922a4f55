#pragma once
// The card of one of a god's categories: the big picture, the category's icon, name and level, the
// order count, the price (none for a free category), the score and, on the category page (type 1),
// the description. A tap on the picture runs the type's block: type 1 `showBigImageBlock` with the
// picture, type 0 `categoryDetailImageViewTapActionBlock`.
#include "Models/CategoryDetailViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>

namespace kvr {

class UserProfileGodCategoryListCell : public ui::TableViewCell {
public:
    static constexpr double kPictureHeight = 150;

    /// `initWithStyle:reuseIdentifier:type:`
    UserProfileGodCategoryListCell(ui::TableViewCellStyle style, std::string reuseIdentifier, int type);

    void configWithCategoryDetailViewModel(const CategoryDetailViewModel& model, bool showShadow);
    void layoutSubviews() override;

    std::function<void(const std::shared_ptr<ui::ImageView>&)> showBigImageBlock;
    std::function<void()> categoryDetailImageViewTapActionBlock;

    int type() const { return type_; }
    const std::shared_ptr<ui::ImageView>& bigImageView() const { return bigImageView_; }
    const ui::LabelPtr& nameLabel() const { return nameLabel_; }
    const ui::LabelPtr& priceLabel() const { return priceLabel_; }
    const ui::LabelPtr& descriptionLabel() const { return descriptionLabel_; }
    bool showsShadow() const { return showShadow_; }

private:
    void pictureTapped();

    int type_;
    bool showShadow_ = false;
    std::shared_ptr<ui::ImageView> bigImageView_;
    std::shared_ptr<ui::ImageView> iconImageView_;
    ui::LabelPtr nameLabel_;
    ui::LabelPtr levelLabel_;
    ui::LabelPtr orderCountLabel_;
    ui::LabelPtr priceLabel_;
    ui::LabelPtr scoreLabel_;
    ui::LabelPtr descriptionLabel_;
};

} // namespace kvr
