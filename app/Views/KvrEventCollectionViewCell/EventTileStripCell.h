#pragma once
// A table row holding one horizontal strip of event tiles (`KvrEventCollectionViewCell`) that
// neither bounces nor scrolls to the top, as wide and high as the row, shared by the home tab's
// events row and an event's items row. A tile shows its item's name when the strip has two or more;
// a tap on a tile of an item hands the item to `itemSelected`.
#include "Views/KvrEventCollectionViewCell/KvrEventCollectionViewCell.h"

#include "ui/CollectionView.h"
#include "ui/CollectionViewDataSource.h"
#include "ui/CollectionViewFlowLayout.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

template <class Item>
class EventTileStripCell : public ui::TableViewCell, public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    void layoutSubviews() override
    {
        ui::TableViewCell::layoutSubviews();
        collectionView_->setFrame(contentView()->bounds());
    }

    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }

    long numberOfItems(ui::CollectionView&, long) override { return static_cast<long>(items().size()); }

    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view, ui::IndexPath path) override
    {
        auto tile = std::static_pointer_cast<KvrEventCollectionViewCell>(
            view.dequeueReusableCell(KvrEventCollectionViewCell::kReuseIdentifier, path));
        if (const auto& item = items()[static_cast<size_t>(path.item())])
            fillTile(*tile, *item, items().size() > 1);
        return tile;
    }

    void didSelectItem(ui::CollectionView&, ui::IndexPath path) override
    {
        const auto& list = items();
        if (path.item() < 0 || static_cast<size_t>(path.item()) >= list.size() || !list[static_cast<size_t>(path.item())])
            return;
        itemSelected(*list[static_cast<size_t>(path.item())]);
    }

protected:
    EventTileStripCell(ui::TableViewCellStyle style, std::string reuseIdentifier, std::shared_ptr<ui::CollectionViewFlowLayout> layout,
                       ui::Color background)
        : ui::TableViewCell(style, std::move(reuseIdentifier)), collectionView_(std::make_shared<ui::CollectionView>(ui::Rect{}, std::move(layout)))
    {
        collectionView_->setBackgroundColor(background);
        collectionView_->showsHorizontalScrollIndicator = false;
        collectionView_->scrollsToTop = false;
        collectionView_->bounces = false;
        collectionView_->registerCellClass<KvrEventCollectionViewCell>(KvrEventCollectionViewCell::kReuseIdentifier);
        contentView()->addSubview(collectionView_);
    }

    /// Makes this row the strip's data source and delegate; the row must be held by then.
    void feedStrip()
    {
        const auto self = std::static_pointer_cast<EventTileStripCell>(shared_from_this());
        collectionView_->setDataSource(self);
        collectionView_->setDelegate(self);
    }

    virtual const std::vector<std::shared_ptr<Item>>& items() const = 0;
    virtual void fillTile(KvrEventCollectionViewCell& tile, const Item& item, bool named) = 0;
    virtual void itemSelected(const Item& item) = 0;

    std::shared_ptr<ui::CollectionView> collectionView_;
};

} // namespace kvr
