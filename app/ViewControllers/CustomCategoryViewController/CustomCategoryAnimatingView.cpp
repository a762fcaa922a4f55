/*
 * Dresses the shared item label in grey as a free-floating pill and stretches it over the view, so
 * moving or resizing the view is enough.
 */
#include "ViewControllers/CustomCategoryViewController/CustomCategoryAnimatingView.h"

#include "ViewControllers/CustomCategoryViewController/CustomCategoryCollectionViewCell.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

namespace kvr {

CustomCategoryAnimatingView::CustomCategoryAnimatingView(ui::Rect frame)
    : ui::View(frame), categoryNameLabel(CustomCategoryCollectionViewCell::makeItemLabel())
{
    setBackgroundColor(ui::Color::clearColor());
    // makeItemLabel sets no background, so the grey has to be given here.
    categoryNameLabel->setBackgroundColor(zv::toColor("C6C6C6"));
    addSubview(categoryNameLabel);
}

void CustomCategoryAnimatingView::layoutSubviews()
{
    ui::View::layoutSubviews();
    categoryNameLabel->setFrame(bounds());
}

} // namespace kvr
