#pragma once
// The items of one event as logo tiles on a horizontal strip, the events row's twin: one item takes
// the row's width (68 points high), two share it, from three on the tiles are 68 × 85 and spread
// so that four fill the screen's width. Tiles show the item's name under its logo when there are
// two or more. A tap hands the item to `kvrEventCollectionViewSelectBlock`.
#include "Models/KvrEventMain.h"

#include "ui/CollectionView.h"
#include "ui/CollectionViewDataSource.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>

namespace kvr {

class KvrEventTableViewCell : public ui::TableViewCell, public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    static constexpr double kTileInset = 9;

    KvrEventTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    /// The size of each of `count` tiles on a screen `width` points wide.
    static ui::Size tileSize(size_t count, double width);

    /// `configWithKvrEventMain:`: with three or more items the strip spreads its tiles and goes back
    /// to its start.
    void configWithKvrEventMain(std::shared_ptr<KvrEventMain> event);
    void layoutSubviews() override;

    std::function<void(const KvrEvent&)> kvrEventCollectionViewSelectBlock;

    const std::shared_ptr<KvrEventMain>& kvrEventMain() const { return kvrEventMain_; }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }

    long numberOfItems(ui::CollectionView&, long section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view, ui::IndexPath path) override;
    std::optional<ui::Size> sizeForItem(ui::CollectionView&, ui::IndexPath) override;
    void didSelectItem(ui::CollectionView&, ui::IndexPath path) override;

private:
    const std::vector<std::shared_ptr<KvrEvent>>& items() const;

    std::shared_ptr<KvrEventMain> kvrEventMain_;
    std::shared_ptr<ui::CollectionView> collectionView_;
};

} // namespace kvr
