#pragma once
// A collection view: items placed by a flow layout, asked of a data source, reported to a delegate.
// Only the items in view have cells; cells that scroll out are filed under their reuse identifier.
// Index paths outside the collection and cells the data source cannot give are logged, never a crash.
#include "ui/CollectionViewDataSource.h"
#include "ui/CollectionViewFlowLayout.h"
#include "ui/ReusePool.h"
#include "ui/ScrollView.h"
#include "ui/VisibleCells.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace ui {

enum class CollectionViewScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };

class CollectionView : public ScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>(const std::string& identifier)>;
    using SupplementaryFactory = std::function<std::shared_ptr<CollectionReusableView>(const std::string& identifier)>;

    explicit CollectionView(Rect frame = {}, std::shared_ptr<CollectionViewFlowLayout> layout = nullptr);

    CollectionViewFlowLayout& layout() { return *layout_; }
    const std::shared_ptr<CollectionViewFlowLayout>& layoutPtr() const { return layout_; }
    void setLayout(std::shared_ptr<CollectionViewFlowLayout> layout);
    std::weak_ptr<CollectionViewDataSource> dataSource() const { return dataSource_; }
    void setDataSource(std::weak_ptr<CollectionViewDataSource> source) { dataSource_ = std::move(source); }
    std::weak_ptr<CollectionViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    bool allowsSelection = true;
    bool allowsMultipleSelection = false;

    void registerCell(const std::string& identifier, CellFactory factory);
    template <class Cell>
    void registerCellClass(const std::string& identifier)
    {
        registerCell(identifier, [](const std::string& id) { return std::make_shared<Cell>(id); });
    }
    void registerSupplementaryView(const std::string& kind, const std::string& identifier, SupplementaryFactory factory);
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier, IndexPath path);
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryView(const std::string& kind, const std::string& identifier, IndexPath path);

    void reloadData();
    long numberOfSections() const { return layout_->numberOfSections(); }
    long numberOfItems(long section) const { return layout_->numberOfItems(section); }
    bool isValid(IndexPath path) const { return path.row >= 0 && path.row < numberOfItems(path.section); }
    std::optional<Rect> frameForItem(IndexPath path) const { return layout_->frameForItem(path); }
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(IndexPath path) const;
    std::shared_ptr<CollectionViewCell> cellForItem(IndexPath path) const;
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell) const;

    void selectItem(std::optional<IndexPath> path, bool animated, CollectionViewScrollPosition position);
    void deselectItem(IndexPath path, bool animated);
    std::vector<IndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }
    void scrollToItem(IndexPath path, CollectionViewScrollPosition position, bool animated);

    /// The data source already gives the new counts; the view reloads.
    void insertItems(const std::vector<IndexPath>&) { reloadData(); }
    /// The data source no longer has the items: their cells go, the later items of each section
    /// move up with their cells, the others keep theirs.
    void deleteItems(const std::vector<IndexPath>& paths);
    /// The data source already moved the item: its cell goes along, the items in between shift one
    /// place towards `from` with their cells.
    void moveItem(IndexPath from, IndexPath to);
    void reloadItems(const std::vector<IndexPath>&) { reloadData(); }
    void insertSections(const std::set<long>&) { reloadData(); }
    void deleteSections(const std::set<long>&) { reloadData(); }
    void reloadSections(const std::set<long>&) { reloadData(); }
    void performBatchUpdates(const std::function<void()>& updates, const std::function<void(bool)>& completion);

    /// A tap on the item: highlighted while the finger is down and unhighlighted as it lifts, then
    /// selected and reported; the delegate may refuse the highlight (then nothing is selected) or the
    /// selection.
    bool tapItem(IndexPath path);

    void layoutSubviews() override;

protected:
    void contentOffsetDidChange() override;
    void boundsSizeDidChange(Size oldSize) override;

private:
    /// The finger down and up on the item; false when the delegate refuses the highlight.
    bool touchItem(IndexPath path);
    void recycle(const std::shared_ptr<CollectionViewCell>& cell);
    /// Gives the shown cells the paths `moved` gives them (recycling those it gives none), then lays
    /// the items out again.
    void relayoutShownCells(const std::function<std::optional<IndexPath>(IndexPath)>& moved);
    void placeVisible();
    void placeSupplementary(const std::string& kind, long section, const std::optional<Rect>& frame, const Rect& visible);

    std::shared_ptr<CollectionViewFlowLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
    std::shared_ptr<View> backgroundView_;
    VisibleCells<CollectionViewCell> visible_;
    std::map<std::pair<std::string, long>, std::shared_ptr<CollectionReusableView>> supplementary_;
    std::set<IndexPath> selected_;
    ReusePool<CollectionViewCell> cells_;
    ReusePool<CollectionReusableView> supplementaryPool_;
    bool loaded_ = false;
    bool placing_ = false;
};

using CollectionViewPtr = std::shared_ptr<CollectionView>;

} // namespace ui
