#pragma once
// The placeholder picture of an empty collection view.
#include <string>

namespace ui {
class CollectionView;
} // namespace ui

namespace kvr::dataempty {

/// With 0 items: the named picture, centred at its own size, as the collection view's background.
/// Otherwise: no background. Unlike the table's form, it leaves everything else alone.
void collectionViewDisplayPlaceholdImageViewWithImageName(ui::CollectionView& collection, const std::string& imageName,
                                                          long rowCount);

} // namespace kvr::dataempty
