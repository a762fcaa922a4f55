/*
 * Checks the collection view with its flow layout: where items are placed, which taps select, and
 * which cells survive moves and deletions. Photos acts as data source and delegate, and the tests
 * change its item count before telling the view about it. Frames are compared with positions
 * worked out by hand from item sizes, spacing and insets.
 */
#include "ui/CollectionView.h"

#include "support/UiTest.h"

namespace {

using ui::IndexPath;
using ui::Rect;

// The count is a plain field so that a test can change the data between two calls on the view.
// Accepted selections are recorded in order.
class Photos : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    long items = 10;
    std::vector<IndexPath> selected;

    long numberOfItems(ui::CollectionView&, long) override { return items; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view, IndexPath path) override
    {
        return view.dequeueReusableCell("photo", path);
    }
    std::optional<ui::Size> sizeForItem(ui::CollectionView&, IndexPath path) override
    {
        // Row 9 is taller than the rest, so the last line of the grid holds items of two heights.
        return path.row == 9 ? ui::Size{76, 100} : ui::Size{76, 76};
    }
    // Refuses the first item, which gives the tap test a case where the item exists but may not be
    // selected.
    bool shouldSelectItem(ui::CollectionView&, IndexPath path) override { return path.row != 0; }
    void didSelectItem(ui::CollectionView&, IndexPath path) override { selected.push_back(path); }
};

class CollectionViewTest : public kvr::test::UiTest {};

TEST_F(CollectionViewTest, FlowLayoutFillsLinesAndSelectsThroughTheDelegate)
{
    auto screen = std::make_shared<ui::ViewController>();
    auto window = show(screen);
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->minimumInteritemSpacing = 2;
    layout->minimumLineSpacing = 2;
    layout->sectionInset = {10, 0, 10, 0};
    auto grid = std::make_shared<ui::CollectionView>(Rect{0, 0, 316, 200}, layout);
    auto photos = std::make_shared<Photos>();
    grid->registerCellClass<ui::CollectionViewCell>("photo");
    grid->setDataSource(photos);
    grid->setDelegate(photos);
    screen->view()->addSubview(grid);
    runUntilIdle();

    // Four 76-point items to a 316-point line; the 12 spare points open the gaps to 4.
    EXPECT_EQ(grid->frameForItem({0, 1}), (Rect{80, 10, 76, 76}));
    // The second line starts below the top inset, one item and one line gap: 10 + 76 + 2 = 88.
    EXPECT_EQ(grid->frameForItem({0, 4}), (Rect{0, 88, 76, 76}));
    // The last line: two items at its ends, the shorter centred across the taller.
    EXPECT_EQ(grid->frameForItem({0, 8}), (Rect{0, 178, 76, 76}));
    EXPECT_EQ(grid->frameForItem({0, 9}), (Rect{240, 166, 76, 100}));
    // The third line starts at 88 + 76 + 2 = 166 and is 100 tall; the bottom inset of 10 makes
    // 276.
    EXPECT_EQ(grid->contentSize(), (ui::Size{316, 276}));
    EXPECT_EQ(grid->frameForItem({0, 10}), std::nullopt);
    EXPECT_EQ(grid->visibleCells().size(), 10U);  // rows meeting the first 200 points

    EXPECT_FALSE(grid->tapItem({0, 0}));
    EXPECT_TRUE(grid->tapItem({0, 5}));
    EXPECT_TRUE(grid->cellForItem({0, 5})->isSelected());
    // There is no section 3, so the tap fails without reaching the list of selected items.
    EXPECT_FALSE(grid->tapItem({3, 0}));
    EXPECT_EQ(photos->selected, (std::vector<IndexPath>{{0, 5}}));

    // A negative count from the data source is treated as an empty section.
    photos->items = -3;
    grid->reloadData();
    EXPECT_EQ(grid->numberOfItems(0), 0);
    EXPECT_TRUE(grid->visibleCells().empty());
}

TEST_F(CollectionViewTest, HorizontalLayoutRunsColumnsAcross)
{
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->scrollDirection = ui::CollectionViewFlowLayout::ScrollDirection::Horizontal;
    layout->itemSize = {60, 44};
    layout->minimumLineSpacing = 0;
    auto strip = std::make_shared<ui::CollectionView>(Rect{0, 0, 200, 44}, layout);
    auto photos = std::make_shared<Photos>();
    strip->registerCellClass<ui::CollectionViewCell>("photo");
    // No delegate is set here, and the layout's itemSize of 60 by 44 decides the size. The view is
    // 44 high, so each column holds one item: item 3 starts at 3 × 60 = 180 and ten items make
    // 600.
    strip->setDataSource(photos);
    strip->reloadData();
    EXPECT_EQ(strip->frameForItem({0, 3}), (Rect{180, 0, 60, 44}));
    EXPECT_EQ(strip->contentSize(), (ui::Size{600, 44}));
    strip->scrollToItem({0, 9}, ui::CollectionViewScrollPosition::Right, false);
    // Item 9 ends at 600, and its right edge meets that of the 200-point view at an offset of 400.
    EXPECT_EQ(strip->contentOffset().x, 400);
}

TEST_F(CollectionViewTest, MovedAndDeletedItemsKeepTheirCells)
{
    auto screen = std::make_shared<ui::ViewController>();
    auto window = show(screen);
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->minimumInteritemSpacing = 0;
    layout->minimumLineSpacing = 0;
    auto grid = std::make_shared<ui::CollectionView>(Rect{0, 0, 380, 400}, layout);
    auto photos = std::make_shared<Photos>();
    photos->items = 6;
    grid->registerCellClass<ui::CollectionViewCell>("photo");
    grid->setDataSource(photos);
    grid->setDelegate(photos);
    screen->view()->addSubview(grid);
    runUntilIdle();
    // Plain pointers, used only to compare identity: they show that a cell was moved and not
    // replaced by another one.
    std::vector<ui::CollectionViewCell*> cells;
    for (long row = 0; row < 6; ++row)
        cells.push_back(grid->cellForItem({0, row}).get());

    // 1 to 4: the cells in between shift one place back; each cell lies in its new slot.
    grid->moveItem({0, 1}, {0, 4});
    // Indexed by the new row, giving the row the cell had at first.
    const std::vector<size_t> afterMove = {0, 2, 3, 4, 1, 5};
    for (long row = 0; row < 6; ++row) {
        EXPECT_EQ(grid->cellForItem({0, row}).get(), cells[afterMove[static_cast<size_t>(row)]]) << row;
        EXPECT_EQ(grid->cellForItem({0, row})->frame(), grid->layoutAttributesForItem({0, row})->frame) << row;
    }
    EXPECT_EQ(grid->layoutAttributesForItem({0, 2})->center(), grid->frameForItem({0, 2})->center());
    EXPECT_EQ(grid->layoutAttributesForItem({0, 6}), std::nullopt);

    // The data source drops what was at 0 and 4: the rest move up with their cells.
    photos->items = 4;
    // Both paths count from the state before the deletion. They take away the cells first at 0 and
    // 1, the latter having been moved to 4; applied one after the other, the second would hit the
    // wrong cell.
    grid->deleteItems({{0, 0}, {0, 4}});
    const std::vector<size_t> afterDelete = {2, 3, 4, 5};
    for (long row = 0; row < 4; ++row)
        EXPECT_EQ(grid->cellForItem({0, row}).get(), cells[afterDelete[static_cast<size_t>(row)]]) << row;
    EXPECT_EQ(grid->visibleCells().size(), 4U);
}

} // namespace
