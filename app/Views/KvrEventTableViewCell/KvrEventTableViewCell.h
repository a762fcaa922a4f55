#pragma once
// The items of one event as logo tiles on a horizontal strip, the events row's twin: one item takes
// the row's width (68 points high), two share it, from three on the tiles are 68 × 85 and spread
// so that four fill the screen's width. Tiles show the item's name under its logo when there are
// two or more. A tap hands the item to `kvrEventCollectionViewSelectBlock`.
#include "Models/KvrEventMain.h"
#include "Views/KvrEventCollectionViewCell/EventTileStripCell.h"

#include <functional>
#include <memory>

namespace kvr {

class KvrEventTableViewCell : public EventTileStripCell<KvrEvent> {
public:
    static constexpr double kTileInset = 9;

    KvrEventTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    /// The size of each of `count` tiles on a screen `width` points wide.
    static ui::Size tileSize(size_t count, double width);

    /// `configWithKvrEventMain:`: with three or more items the strip spreads its tiles and goes back
    /// to its start.
    void configWithKvrEventMain(std::shared_ptr<KvrEventMain> event);

    std::function<void(const KvrEvent&)> kvrEventCollectionViewSelectBlock;

    const std::shared_ptr<KvrEventMain>& kvrEventMain() const { return kvrEventMain_; }

    std::optional<ui::Size> sizeForItem(ui::CollectionView&, ui::IndexPath) override;

private:
    const std::vector<std::shared_ptr<KvrEvent>>& items() const override;
    void fillTile(KvrEventCollectionViewCell& tile, const KvrEvent& item, bool named) override { tile.configWithKvrEvent(item, named); }
    void itemSelected(const KvrEvent& item) override;

    std::shared_ptr<KvrEventMain> kvrEventMain_;
};

} // namespace kvr
