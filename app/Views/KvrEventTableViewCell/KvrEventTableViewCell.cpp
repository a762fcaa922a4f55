/*
 * Supplies a horizontal tile strip with the items of one event, their sizes and the handling of
 * taps. The stored event is the one source of the item list, and the tile size and the strip's
 * spacing follow from that list's length.
 */
#include "Views/KvrEventTableViewCell/KvrEventTableViewCell.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

std::shared_ptr<ui::CollectionViewFlowLayout> eventItemsLayout(double spacing)
{
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->scrollDirection = ui::CollectionViewFlowLayout::ScrollDirection::Horizontal;
    const double inset = KvrEventTableViewCell::kTileInset;
    layout->sectionInset = {inset, inset, inset, inset};
    layout->minimumLineSpacing = spacing;
    layout->minimumInteritemSpacing = spacing;
    return layout;
}

} // namespace

KvrEventTableViewCell::KvrEventTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : EventTileStripCell(style, std::move(reuseIdentifier), eventItemsLayout(kTileInset), ui::Color::clearColor())
{
}

ui::Size KvrEventTableViewCell::tileSize(size_t count, double width)
{
    if (count <= 1)
        return {width - 19, 68};
    // The 27 covers three gaps of 9; at width 375 each tile is 348 / 2 - 1 = 173 wide.
    if (count == 2)
        return {(width - 27) / 2 - 1, 85};
    return {68, 85};
}

void KvrEventTableViewCell::configWithKvrEventMain(std::shared_ptr<KvrEventMain> event)
{
    feedStrip();
    kvrEventMain_ = std::move(event);
    if (items().size() >= 3) {
        // At width 375 the spacing is 81 / 3 = 27, so four tiles, three gaps and both insets take
        // 272 + 81 + 18 = 371.
        collectionView_->setLayout(eventItemsLayout((ui::Screen::main().bounds().width() - 294) / 3));
        collectionView_->setContentOffset({0, 0}, false);
    }
    collectionView_->reloadData();
}

const std::vector<std::shared_ptr<KvrEvent>>& KvrEventTableViewCell::items() const
{
    // Static, so the returned reference stays valid when there is no event.
    static const std::vector<std::shared_ptr<KvrEvent>> none;
    return kvrEventMain_ ? kvrEventMain_->sub_item : none;
}

std::optional<ui::Size> KvrEventTableViewCell::sizeForItem(ui::CollectionView&, ui::IndexPath)
{
    return tileSize(items().size(), ui::Screen::main().bounds().width());
}

void KvrEventTableViewCell::itemSelected(const KvrEvent& item)
{
    if (kvrEventCollectionViewSelectBlock)
        kvrEventCollectionViewSelectBlock(item);
}

} // namespace kvr
