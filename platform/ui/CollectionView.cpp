/*
 * Keeps views only for the items, headers and footers that meet the visible bounds, and passes the
 * rest through reuse pools. The layout turns the data source's counts and the delegate's sizes
 * into frames; placeVisible then compares those frames with the bounds, retires what left and asks
 * the data source for what came in. Reloads, scrolling, resizing and layout passes all end in
 * placeVisible, which does nothing until a first reloadData has run. Selection is held by index
 * path rather than by cell, so it outlives cells that scroll away. Callbacks may release the view,
 * so the longer operations hold a shared pointer to it.
 */
#include "ui/CollectionView.h"

#include "foundation/Log.h"

#include <algorithm>

namespace ui {

// A null layout is replaced by a default one, here and by keeping the old one in setLayout, so
// layout_ is never null and the other methods use it unchecked.
CollectionView::CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame), layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>())
{
}

void CollectionView::setLayout(std::shared_ptr<CollectionViewFlowLayout> layout)
{
    // A null layout keeps the current one, but the reload still happens.
    if (layout)
        layout_ = std::move(layout);
    reloadData();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate)
{
    // Copied first and moved second: the same object answers the collection callbacks through
    // delegate_ and the scroll callbacks through the base class.
    delegate_ = delegate;
    setScrollDelegate(std::move(delegate));
}

void CollectionView::setBackgroundView(std::shared_ptr<View> view)
{
    if (backgroundView_)
        backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        // Index 0 puts it beneath the cells; placeVisible relies on this when it inserts cells at
        // index 1.
        insertSubview(backgroundView_, 0);
        backgroundView_->setFrame(bounds());
    }
}

void CollectionView::registerCell(const std::string& identifier, CellFactory factory) { cells_.registerFactory(identifier, std::move(factory)); }

void CollectionView::registerSupplementaryView(const std::string& kind, const std::string& identifier, SupplementaryFactory factory)
{
    // Kind and identifier together form the pool key, so a header and a footer may share an
    // identifier. Dequeuing and both places that file views away must build the same key.
    supplementaryPool_.registerFactory(kind + "/" + identifier, std::move(factory));
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier, IndexPath)
{
    // Only a cell that was in use before gets prepareForReuse; one made by the registered factory
    // is handed out as built.
    if (auto cell = cells_.take(identifier)) {
        cell->prepareForReuse();
        return cell;
    }
    return cells_.takeOrMake(identifier);
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryView(const std::string& kind, const std::string& identifier, IndexPath)
{
    const std::string key = kind + "/" + identifier;
    if (auto view = supplementaryPool_.take(key)) {
        view->prepareForReuse();
        return view;
    }
    return supplementaryPool_.takeOrMake(key);
}

void CollectionView::recycle(const std::shared_ptr<CollectionViewCell>& cell)
{
    cell->removeFromSuperview();
    // Clears the selected look before pooling, so the cell does not carry it to another item. The
    // item itself stays in selected_, and placeVisible restores the look when it returns.
    cell->setSelected(false);
    cells_.put(cell, cell->reuseIdentifier());
}

void CollectionView::reloadData()
{
    // Data source and delegate callbacks could drop the last owner, so this reference keeps the
    // view alive to the end. It also means the view must already be owned by a shared_ptr, or
    // shared_from_this throws.
    const auto keep = shared_from_this();
    visible_.retireAll([this](const auto& cell) { recycle(cell); });
    for (const auto& [key, view] : supplementary_) {
        view->removeFromSuperview();
        // The view knows only its identifier; the kind comes from the map key (kind, section).
        supplementaryPool_.put(view, key.first + "/" + view->reuseIdentifier());
    }
    supplementary_.clear();
    selected_.clear();
    // Must be set before placeVisible, which returns at once while it is false.
    loaded_ = true;
    // The order matters: prepare computes the frames and the content size that the next two calls
    // read.
    layout_->prepare(*this);
    setContentSize(layout_->contentSize());
    placeVisible();
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItem(IndexPath path) const
{
    const auto frame = frameForItem(path);
    if (!frame)
        return std::nullopt;
    return CollectionViewLayoutAttributes{path, *frame};
}

void CollectionView::relayoutShownCells(const std::function<std::optional<IndexPath>(IndexPath)>& moved)
{
    const auto keep = shared_from_this();
    // Shown cells are refiled under their new paths before the layout is prepared, so placeVisible
    // finds them there and does not ask the data source for them again.
    visible_.remap(moved, [this](const auto& cell) { recycle(cell); });
    selected_.clear();
    // Before the first load there are no frames to update; layoutSubviews will do the full reload.
    if (!loaded_)
        return;
    layout_->prepare(*this);
    setContentSize(layout_->contentSize());
    placeVisible();
}

void CollectionView::deleteItems(const std::vector<IndexPath>& paths)
{
    const std::set<IndexPath> gone(paths.begin(), paths.end());
    relayoutShownCells([&gone](IndexPath path) -> std::optional<IndexPath> {
        if (gone.contains(path))
            return std::nullopt;
        // Each row moves up by the number of deleted rows before it in its own section. With rows
        // 1 and 3 deleted, row 4 becomes row 2, row 2 becomes row 1 and row 0 stays. The set
        // removes duplicate paths, which would otherwise be counted twice.
        const auto before = std::count_if(gone.begin(), gone.end(),
                                          [&path](IndexPath deleted) { return deleted.section == path.section && deleted.row < path.row; });
        return IndexPath{path.section, path.row - static_cast<long>(before)};
    });
}

void CollectionView::moveItem(IndexPath from, IndexPath to)
{
    // A move between sections changes the rows of both, which the one-section shift below does not
    // cover, so everything is reloaded.
    if (from.section != to.section) {
        reloadData();
        return;
    }
    relayoutShownCells([from, to](IndexPath path) -> std::optional<IndexPath> {
        if (path.section != from.section)
            return path;
        if (path.row == from.row)
            return to;
        // Moving down, from row 1 to row 4: rows 2, 3 and 4 become 1, 2 and 3.
        if (from.row < to.row && path.row > from.row && path.row <= to.row)
            return IndexPath{path.section, path.row - 1};
        // Moving up, from row 4 to row 1: rows 1, 2 and 3 become 2, 3 and 4.
        if (to.row < from.row && path.row >= to.row && path.row < from.row)
            return IndexPath{path.section, path.row + 1};
        return path;
    });
}

void CollectionView::placeVisible()
{
    // Callbacks and subview changes below can lead back here; the flag makes such a nested call
    // return instead of altering the cells during the pass.
    if (placing_ || !loaded_)
        return;
    placing_ = true;
    const auto keep = shared_from_this();
    // Item frames are compared with the bounds directly, so both are in content coordinates.
    const Rect visible = bounds();
    std::set<IndexPath> wanted;
    // Every item of every section is tested on each pass, so the cost of a scroll step grows with
    // the whole collection, not just with the visible part.
    for (long section = 0; section < numberOfSections(); ++section) {
        for (long item = 0; item < numberOfItems(section); ++item) {
            const auto frame = layout_->frameForItem({section, item});
            if (frame && frame->intersects(visible))
                wanted.insert({section, item});
        }
    }
    // Retiring comes before filling, so cells that just left can be dequeued for the items that
    // just arrived.
    visible_.retireUnless([&](IndexPath path) { return wanted.contains(path); },
                          [this](const auto& cell) { recycle(cell); });
    const auto source = dataSource_.lock();
    const auto watcher = delegate_.lock();
    for (const auto& path : wanted) {
        auto& cell = visible_.slot(path);
        // An empty slot means the item had no cell until now; only such cells are requested, given
        // their selection state and announced to the delegate.
        const bool fresh = !cell;
        if (fresh) {
            cell = source ? source->cellForItem(*this, path) : nullptr;
            if (!cell) {
                KVR_LOGE("collection data source gave no cell for item {} of section {}", path.row, path.section);
                // A blank cell fills the slot, so the code below has a cell to place and the data
                // source is not asked again on every pass.
                cell = std::make_shared<CollectionViewCell>();
            }
        }
        // Set for kept cells too, since a new layout may have moved them.
        cell->setFrame(*layout_->frameForItem(path));
        if (cell->superview() != this)
            insertSubview(cell, backgroundView_ ? 1 : 0);
        if (fresh) {
            cell->setSelected(selected_.contains(path));
            if (watcher)
                watcher->willDisplayCell(*this, *cell, path);
        }
    }
    for (long section = 0; section < numberOfSections(); ++section) {
        placeSupplementary(CollectionViewDataSource::SectionHeader, section, layout_->frameForHeader(section), visible);
        placeSupplementary(CollectionViewDataSource::SectionFooter, section, layout_->frameForFooter(section), visible);
    }
    placing_ = false;
}

void CollectionView::placeSupplementary(const std::string& kind, long section, const std::optional<Rect>& frame, const Rect& visible)
{
    const auto key = std::make_pair(kind, section);
    auto found = supplementary_.find(key);
    // No frame means the layout has no such view for the section; it is treated like one out of
    // sight, and any shown view goes back to the pool.
    if (!frame || !frame->intersects(visible)) {
        if (found != supplementary_.end()) {
            found->second->removeFromSuperview();
            supplementaryPool_.put(found->second, kind + "/" + found->second->reuseIdentifier());
            supplementary_.erase(found);
        }
        return;
    }
    if (found == supplementary_.end()) {
        const auto source = dataSource_.lock();
        auto view = source ? source->viewForSupplementaryElement(*this, kind, {section, 0}) : nullptr;
        // Nothing is recorded for a null answer, so the data source is asked again on the next
        // pass while the frame is in view.
        if (!view)
            return;
        found = supplementary_.emplace(key, view).first;
        addSubview(view);
    }
    found->second->setFrame(*frame);
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(IndexPath path) const { return visible_.at(path); }

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const { return visible_.cells(); }

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const { return visible_.paths(); }

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const
{
    return visible_.pathOf(cell);
}

void CollectionView::selectItem(std::optional<IndexPath> path, bool, CollectionViewScrollPosition position)
{
    if (!allowsMultipleSelection) {
        // Iterates over a copy because deselectItem erases from selected_. In single selection
        // this runs before the path is checked, so an empty or invalid path clears the selection.
        // The delegate is not told of changes made through this method.
        for (const auto& old : std::set<IndexPath>(selected_))
            deselectItem(old, false);
    }
    if (!path || !isValid(*path))
        return;
    selected_.insert(*path);
    if (auto cell = cellForItem(*path))
        cell->setSelected(true);
    if (position != CollectionViewScrollPosition::None)
        scrollToItem(*path, position, false);
}

void CollectionView::deselectItem(IndexPath path, bool)
{
    selected_.erase(path);
    if (auto cell = cellForItem(path))
        cell->setSelected(false);
}

void CollectionView::scrollToItem(IndexPath path, CollectionViewScrollPosition position, bool animated)
{
    const auto frame = frameForItem(path);
    if (!frame) {
        KVR_LOGW("cannot scroll to item {} of section {}: no such item", path.row, path.section);
        return;
    }
    // Only the axis named by the position changes; the other keeps its current offset.
    Point offset = contentOffset();
    const Size size = bounds().size;
    switch (position) {
    case CollectionViewScrollPosition::Top: offset.y = frame->minY(); break;
    // An item from y 400 to 500 has its middle at 450; in a view 600 high the offset becomes 450 -
    // 300 = 150.
    case CollectionViewScrollPosition::CenteredVertically: offset.y = frame->midY() - size.height / 2; break;
    case CollectionViewScrollPosition::Bottom: offset.y = frame->maxY() - size.height; break;
    case CollectionViewScrollPosition::Left: offset.x = frame->minX(); break;
    case CollectionViewScrollPosition::CenteredHorizontally: offset.x = frame->midX() - size.width / 2; break;
    case CollectionViewScrollPosition::Right: offset.x = frame->maxX() - size.width; break;
    case CollectionViewScrollPosition::None: scrollRectToVisible(*frame, animated); return;
    }
    const Point minimum = minimumContentOffset();
    const Point maximum = maximumContentOffset();
    // Items near the ends cannot always reach the requested position, so the offset stops at the
    // scrollable limits. std::clamp needs each minimum to be no greater than its maximum.
    setContentOffset({std::clamp(offset.x, minimum.x, maximum.x), std::clamp(offset.y, minimum.y, maximum.y)}, animated);
}

void CollectionView::performBatchUpdates(const std::function<void()>& updates, const std::function<void(bool)>& completion)
{
    if (updates)
        updates();
    // Reloads whatever the updates did, even when there were none; completion then runs before
    // this method returns, always with true.
    reloadData();
    if (completion)
        completion(true);
}

bool CollectionView::tapItem(IndexPath path)
{
    if (!isValid(path)) {
        KVR_LOGW("no item {} in section {} to tap", path.row, path.section);
        return false;
    }
    if (!allowsSelection)
        return false;
    const auto keep = shared_from_this();
    // The highlight comes first, as in a real touch; a refusal there ends the tap before
    // shouldSelectItem is asked.
    if (!touchItem(path))
        return false;
    auto watcher = delegate_.lock();
    if (watcher && !watcher->shouldSelectItem(*this, path))
        return false;
    // With multiple selection a second tap deselects, and still returns true because the tap was
    // handled. With single selection a tap on the selected item keeps it and reports didSelectItem
    // again.
    if (allowsMultipleSelection && selected_.contains(path)) {
        deselectItem(path, false);
        if (watcher)
            watcher->didDeselectItem(*this, path);
        return true;
    }
    if (!allowsMultipleSelection) {
        for (const auto& old : std::set<IndexPath>(selected_)) {
            if (old == path)
                continue;
            deselectItem(old, false);
            if (watcher)
                watcher->didDeselectItem(*this, old);
        }
    }
    selected_.insert(path);
    if (auto cell = cellForItem(path))
        cell->setSelected(true);
    // Locked afresh because the earlier callbacks may have replaced the delegate.
    if ((watcher = delegate_.lock()))
        watcher->didSelectItem(*this, path);
    return true;
}

bool CollectionView::touchItem(IndexPath path)
{
    auto watcher = delegate_.lock();
    if (watcher && !watcher->shouldHighlightItem(*this, path))
        return false;
    // Held across the callbacks, so the cell that was highlighted is the one unhighlighted, even
    // if the delegate reloads meanwhile. It is null for an item out of view, which still gets its
    // callbacks.
    const auto cell = cellForItem(path);
    if (cell)
        cell->setHighlighted(true);
    if (watcher)
        watcher->didHighlightItem(*this, path);
    // The finger lifts.
    if (cell)
        cell->setHighlighted(false);
    if ((watcher = delegate_.lock()))
        watcher->didUnhighlightItem(*this, path);
    return true;
}

void CollectionView::contentOffsetDidChange()
{
    ScrollView::contentOffsetDidChange();
    placeVisible();
}

void CollectionView::boundsSizeDidChange(Size oldSize)
{
    ScrollView::boundsSizeDidChange(oldSize);
    if (loaded_) {
        // Line breaks depend on the view's size, so frames are recomputed; unlike reloadData, this
        // keeps shown cells and the selection.
        layout_->prepare(*this);
        setContentSize(layout_->contentSize());
        placeVisible();
    }
}

void CollectionView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    if (backgroundView_)
        backgroundView_->setFrame(bounds());
    // The first layout pass does the initial load, so a data source set before then needs no
    // explicit reloadData.
    if (!loaded_)
        reloadData();
    else
        placeVisible();
}

} // namespace ui
