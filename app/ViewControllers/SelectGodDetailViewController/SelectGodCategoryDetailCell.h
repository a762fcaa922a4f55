#pragma once
// The first row of a responding god's page: a white card with the cover picture of the god's offer
// in the order's category and, under it, the god's level, how many orders the god has taken and
// the unit price, side by side. 232 high; draws no separator (its inset takes the whole width). A tap on the cover goes to
// `godCategoryDetailImageTapActionBlock` with the cover view.
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>

namespace kvr {

class SelectGodCategoryDetailCell : public ui::TableViewCell {
public:
    SelectGodCategoryDetailCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                std::string reuseIdentifier = {});

    void configWithSelectGodDetailViewModel(const SelectGodDetailViewModel& model);
    void setGodCategoryDetailImageTapActionBlock(std::function<void(const ui::ImageViewPtr&)> block)
    {
        godCategoryDetailImageTapActionBlock_ = std::move(block);
    }

    void layoutSubviews() override;

    const std::shared_ptr<ui::View> categoryDetailView;
    const ui::ImageViewPtr categoryCoverImageView;
    const ui::LabelPtr categoryLevelLabel;
    const ui::LabelPtr categoryOrderCountLabel;
    const ui::LabelPtr categoryPriceLabel;
    const std::shared_ptr<ui::View> lineView_0;
    const std::shared_ptr<ui::View> lineView_1;

private:
    std::function<void(const ui::ImageViewPtr&)> godCategoryDetailImageTapActionBlock_;
};

} // namespace kvr
