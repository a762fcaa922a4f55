/*
 * Shows or removes a placeholder picture behind a collection view according to the row count it is
 * given; the view is not asked for its own count, so the result holds only until the data changes.
 */
#include "UICollectionView+DataEmpty.h"

#include "ui/CollectionView.h"
#include "ui/ImageView.h"

namespace kvr::dataempty {

void collectionViewDisplayPlaceholdImageViewWithImageName(ui::CollectionView& collection, const std::string& imageName,
                                                          long rowCount)
{
    if (rowCount > 0) {
        collection.setBackgroundView(nullptr);
        return;
    }
    auto placeholder = std::make_shared<ui::ImageView>(ui::Image::named(imageName));
    placeholder->setContentMode(ui::ContentMode::Center);
    placeholder->sizeToFit();
    collection.setBackgroundView(placeholder);
}

} // namespace kvr::dataempty
