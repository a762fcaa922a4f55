#include "Views/KvrEventTableViewCell/KvrEventTableViewCell.h"

#include "Views/KvrEventCollectionViewCell/KvrEventCollectionViewCell.h"

#include "ui/CollectionViewFlowLayout.h"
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
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      collectionView_(std::make_shared<ui::CollectionView>(ui::Rect{}, eventItemsLayout(kTileInset)))
{
    collectionView_->setBackgroundColor(ui::Color::clearColor());
    collectionView_->showsHorizontalScrollIndicator = false;
    collectionView_->scrollsToTop = false;
    collectionView_->bounces = false;
    collectionView_->registerCellClass<KvrEventCollectionViewCell>(KvrEventCollectionViewCell::kReuseIdentifier);
    contentView()->addSubview(collectionView_);
}

ui::Size KvrEventTableViewCell::tileSize(size_t count, double width)
{
    if (count <= 1)
        return {width - 19, 68};
    if (count == 2)
        return {(width - 27) / 2 - 1, 85};
    return {68, 85};
}

void KvrEventTableViewCell::configWithKvrEventMain(std::shared_ptr<KvrEventMain> event)
{
    auto self = std::static_pointer_cast<KvrEventTableViewCell>(shared_from_this());
    collectionView_->setDataSource(self);
    collectionView_->setDelegate(self);
    kvrEventMain_ = std::move(event);
    if (items().size() >= 3) {
        collectionView_->setLayout(eventItemsLayout((ui::Screen::main().bounds().width() - 294) / 3));
        collectionView_->setContentOffset({0, 0}, false);
    }
    collectionView_->reloadData();
}

void KvrEventTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    collectionView_->setFrame(contentView()->bounds());
}

const std::vector<std::shared_ptr<KvrEvent>>& KvrEventTableViewCell::items() const
{
    static const std::vector<std::shared_ptr<KvrEvent>> none;
    return kvrEventMain_ ? kvrEventMain_->sub_item : none;
}

long KvrEventTableViewCell::numberOfItems(ui::CollectionView&, long) { return static_cast<long>(items().size()); }

std::shared_ptr<ui::CollectionViewCell> KvrEventTableViewCell::cellForItem(ui::CollectionView& view, ui::IndexPath path)
{
    auto tile = std::static_pointer_cast<KvrEventCollectionViewCell>(view.dequeueReusableCell(KvrEventCollectionViewCell::kReuseIdentifier, path));
    if (const auto& item = items()[static_cast<size_t>(path.item())])
        tile->configWithKvrEvent(*item, items().size() > 1);
    return tile;
}

std::optional<ui::Size> KvrEventTableViewCell::sizeForItem(ui::CollectionView&, ui::IndexPath)
{
    return tileSize(items().size(), ui::Screen::main().bounds().width());
}

void KvrEventTableViewCell::didSelectItem(ui::CollectionView&, ui::IndexPath path)
{
    const auto& list = items();
    if (path.item() < 0 || static_cast<size_t>(path.item()) >= list.size() || !list[static_cast<size_t>(path.item())])
        return;
    if (kvrEventCollectionViewSelectBlock)
        kvrEventCollectionViewSelectBlock(*list[static_cast<size_t>(path.item())]);
}

} // namespace kvr
