#pragma once
// A summary panel of one of a god's categories, built and placed but filled by whoever shows it:
// the round category picture with the name under it and an orders-taken badge beside the name, the
// price and level badges side by side, a memo of up to two lines, and four pictures along the
// bottom. The pictures' side follows the screen (81 points on 4.7-inch screens, 86 on 5.5-inch, 69
// on all others) with five equal gaps across a panel W − 22 points wide.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <array>
#include <memory>

namespace kvr {

class GodCategoryCustomView : public ui::View {
public:
    explicit GodCategoryCustomView(ui::Rect frame = {});

    /// The pictures' side on the main screen.
    static double pictureSide();
    /// The gap between the pictures on a screen `screenWidth` wide with pictures `side` wide.
    static double pictureGap(double screenWidth, double side);

    const std::shared_ptr<ui::ImageView> categoryImageView;
    const ui::LabelPtr categoryNameLabel;
    const ui::LabelPtr orderCountLabel;
    const ui::LabelPtr priceLabel;
    const ui::LabelPtr levelLabel;
    const ui::LabelPtr memoLabel;
    const std::shared_ptr<ui::ImageView> godCategoryImage_0;
    const std::shared_ptr<ui::ImageView> godCategoryImage_1;
    const std::shared_ptr<ui::ImageView> godCategoryImage_2;
    const std::shared_ptr<ui::ImageView> godCategoryImage_3;
    const std::array<std::shared_ptr<ui::ImageView>, 4>& godCategoryImageArray() const { return godCategoryImageArray_; }

private:
    std::array<std::shared_ptr<ui::ImageView>, 4> godCategoryImageArray_;
};

} // namespace kvr
