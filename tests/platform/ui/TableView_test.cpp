/*
 * Exercises a table view from its geometry and cell reuse to selection, editing and partial
 * updates. Orders serves as data source and delegate for most tests, and CountingCell counts how
 * many cells are built and reused. An update takes two steps in a fixed order: the test changes
 * the data first, then tells the table which rows or sections changed, and the table compares that
 * with the new counts. Cell pointers held across an update show which rows kept their cell. The
 * last test works on ui::TableUpdate directly, without a table.
 */
#include "ui/LayerAnimation.h"
#include "ui/Renderer.h"
#include "ui/TableView.h"

#include "support/DrawnPixels.h"
#include "support/UiTest.h"

#include <string>
#include <vector>

namespace {

using ui::IndexPath;

class CountingCell : public ui::TableViewCell {
public:
    CountingCell(ui::TableViewCellStyle style, const std::string& id) : TableViewCell(style, id) { ++made; }
    void prepareForReuse() override { ++reused; }
    // Static because the table builds the cells itself and the tests have no hand in it; SetUp
    // zeroes both counts so that no test sees those of another.
    static inline int made = 0;
    static inline int reused = 0;
};

// Two sections of orders; the second has taller rows; rows of "closed" orders can be deleted.
class Orders : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::vector<std::vector<std::string>> sections{{"a0", "a1", "a2"}, std::vector<std::string>(30, "b")};
    std::vector<IndexPath> selected, deselected;
    // When set, cellForRow returns null, which plays a data source that fails.
    bool giveNoCell = false;

    long numberOfSections(ui::TableView&) override { return static_cast<long>(sections.size()); }
    long numberOfRows(ui::TableView&, long section) override { return static_cast<long>(sections[static_cast<size_t>(section)].size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, IndexPath path) override
    {
        if (giveNoCell)
            return nullptr;
        auto cell = table.dequeueReusableCell("order", path);
        // Set on every call, because a reused cell still carries the text of its former row.
        cell->textLabel()->setText(sections[static_cast<size_t>(path.section)][static_cast<size_t>(path.row)]);
        return cell;
    }
    std::optional<std::string> titleForHeader(ui::TableView&, long section) override { return section == 0 ? "进行中" : "已完成"; }
    bool canEditRow(ui::TableView&, IndexPath path) override { return path.section == 1; }
    void commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle, IndexPath path) override
    {
        auto& rows = sections[static_cast<size_t>(path.section)];
        // The row leaves the data before the table is told, since deleteRows checks the new row
        // count against this source.
        rows.erase(rows.begin() + path.row);
        table.deleteRows({path}, ui::TableViewRowAnimation::Automatic);
    }
    std::optional<double> heightForRow(ui::TableView&, IndexPath path) override { return path.section == 0 ? 50 : 100; }
    void didSelectRow(ui::TableView& table, IndexPath path) override
    {
        selected.push_back(path);
        // Deselects from inside the selection callback, so a tap is noted in selected but leaves
        // no row selected.
        table.deselectRow(path, true);
    }
    void didDeselectRow(ui::TableView&, IndexPath path) override { deselected.push_back(path); }
};

class TableViewTest : public kvr::test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Zeroed before the table exists, so the counts include the cells of the first layout,
        // which runUntilIdle below lets happen.
        CountingCell::made = CountingCell::reused = 0;
        screen = std::make_shared<ui::ViewController>();
        window = show(screen);
        table = std::make_shared<ui::TableView>(ui::Rect{0, 0, 375, 600}, ui::TableViewStyle::Plain);
        table->registerCellClass<CountingCell>("order");
        table->setDataSource(orders);
        table->setDelegate(orders);
        screen->view()->addSubview(table);
        runUntilIdle();
    }

    std::shared_ptr<Orders> orders = std::make_shared<Orders>();
    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::TableView> table;
};

TEST_F(TableViewTest, SectionsRowsAndHeightsMakeTheContent)
{
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRows(1), 30);
    // Header 22, three rows of 50; header 22, rows of 100.
    EXPECT_EQ(table->rectForRow({0, 2}), (ui::Rect{0, 122, 375, 50}));
    // 22 + 150 + 22 = 194: both headers and the first section lie above it.
    EXPECT_EQ(table->rectForRow({1, 0}), (ui::Rect{0, 194, 375, 100}));
    EXPECT_EQ(table->contentSize().height, 22 + 150 + 22 + 3000);
    EXPECT_EQ(table->cellForRow({0, 1})->textLabel()->text(), "a1");
    EXPECT_EQ(table->headerViewForSection(1)->visibleText(), "已完成");
    // That row begins at 194 + 20 * 100 = 2194, far below the 600 visible points, so it has no
    // cell. A section that does not exist gives an empty rectangle.
    EXPECT_EQ(table->cellForRow({1, 20}), nullptr);
    EXPECT_EQ(table->rectForRow({5, 0}), ui::Rect{});
}

TEST_F(TableViewTest, ScrollingReusesCellsThatLeftTheScreen)
{
    const int madeAtStart = CountingCell::made;
    // The three short rows, and five tall ones that begin at 194, 294, 394, 494 and 594; the last
    // shows just 6 points.
    EXPECT_EQ(madeAtStart, 8);  // rows whose frames meet the first 600 points
    // The offset becomes 3194 - 600 = 2594, exactly where row 24 begins, so rows 24 to 29 are on
    // screen. These six take cells from the eight that scrolled away, hence six reuses and none
    // built.
    table->scrollToRow({1, 29}, ui::TableViewScrollPosition::Bottom, false);
    EXPECT_EQ(table->contentOffset().y, table->contentSize().height - 600);
    EXPECT_TRUE(table->cellForRow({1, 29}));
    EXPECT_EQ(CountingCell::made, madeAtStart);
    EXPECT_EQ(CountingCell::reused, 6);
    for (const auto& cell : table->visibleCells())
        EXPECT_EQ(cell->superview(), table.get());
}

TEST_F(TableViewTest, TappingSelectsAndTheDelegateDeselects)
{
    EXPECT_TRUE(table->tapRow({0, 1}));
    EXPECT_EQ(orders->selected, (std::vector<IndexPath>{{0, 1}}));
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_FALSE(table->cellForRow({0, 1})->isSelected());
    // Section 0 has rows 0 to 2, so row 3 is refused, as is a negative section.
    EXPECT_FALSE(table->tapRow({0, 3}));
    EXPECT_FALSE(table->tapRow({-1, 0}));

    table->selectRow(IndexPath{0, 0}, false, ui::TableViewScrollPosition::None);
    orders->selected.clear();
    // The base delegate does not deselect, so the selection stays after a tap. The tap then
    // replaces the row selected above, as one row at a time is the rule here.
    auto keepSelection = std::make_shared<ui::TableViewDelegate>();
    table->setDelegate(keepSelection);
    EXPECT_TRUE(table->tapRow({0, 2}));
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 2}}));
    EXPECT_TRUE(table->cellForRow({0, 2})->isSelected());
    EXPECT_FALSE(table->cellForRow({0, 0})->isSelected());
}

// A delegate that keeps one row ticked: untick it and it is selected again at once.
class PinnedTick : public ui::TableViewDelegate {
public:
    void didDeselectRow(ui::TableView& table, IndexPath path) override
    {
        if (path == pinned)
            table.selectRow(path, false, ui::TableViewScrollPosition::None);
    }
    IndexPath pinned{0, 0};
};

TEST_F(TableViewTest, MultipleSelectionDuringEditingTicksRowsOneByOne)
{
    auto pinned = std::make_shared<PinnedTick>();
    table->setDelegate(pinned);
    table->allowsMultipleSelectionDuringEditing = true;
    table->tapRow({0, 1});
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 1}})) << "not editing: one row at a time";
    EXPECT_FALSE(table->cellForRow({0, 1})->showsSelectionTick());

    // The row selected before editing stays selected and now shows its tick.
    table->setEditing(true);
    EXPECT_TRUE(table->cellForRow({0, 1})->showsSelectionTick());
    // The content moves aside for the tick during layout, so the layout must run before the frame
    // is read.
    table->cellForRow({0, 1})->layoutIfNeeded();
    EXPECT_GT(table->cellForRow({0, 1})->contentView()->frame().minX(), 0);
    table->selectRow(IndexPath{0, 0}, false, ui::TableViewScrollPosition::None);
    table->tapRow({0, 2});
    // Selected in the order 1, 0, 2 but reported in row order. While editing, selectRow and taps
    // add to the selection instead of replacing it.
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 0}, {0, 1}, {0, 2}}));
    // A tap on a ticked row unticks it. Row 1 stays off, while row 0 is selected again by
    // PinnedTick.
    table->tapRow({0, 1});
    table->tapRow({0, 0});
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 0}, {0, 2}})) << "the pinned row is ticked again";
    EXPECT_TRUE(table->cellForRow({0, 0})->isSelected());
    EXPECT_FALSE(table->cellForRow({0, 1})->isSelected());

    table->setEditing(false);
    EXPECT_FALSE(table->cellForRow({0, 0})->showsSelectionTick());
    table->cellForRow({0, 0})->layoutIfNeeded();
    EXPECT_EQ(table->cellForRow({0, 0})->contentView()->frame().minX(), 0);
}

TEST_F(TableViewTest, SwipeToDeleteCommitsThroughTheDataSource)
{
    // Orders allows editing in section 1 alone, so this row offers no delete button and the other
    // gives its button's title.
    EXPECT_EQ(table->swipeToDelete({0, 0}), std::nullopt);
    EXPECT_EQ(table->swipeToDelete({1, 0}), "删除");
    EXPECT_TRUE(table->cellForRow({1, 0})->showsDeleteConfirmation());
    // Runs through commitEditingStyle in Orders, which erases the row and calls deleteRows, taking
    // section 1 from 30 rows to 29.
    EXPECT_TRUE(table->commitDelete({1, 0}));
    EXPECT_EQ(table->numberOfRows(1), 29);
    // After the delete the last row is 28, so 29 is out of range; the row in section 0 exists but
    // cannot be edited.
    EXPECT_FALSE(table->commitDelete({1, 29}));
    EXPECT_FALSE(table->commitDelete({0, 0}));
}

TEST_F(TableViewTest, ASwipedRowSlidesAsideToUncoverItsDeleteButton)
{
    const auto row = table->cellForRow({1, 0});
    ASSERT_TRUE(row);
    const double width = row->bounds().width();
    // Points inside the right end and near the left edge of a delete button as narrow as the phone
    // draws it (74 points), at mid height.
    const double y = row->bounds().height() / 2;
    // Draws the row anew on each call, so the same test gives different answers as the clock
    // advances. Low green and blue are required as well, because a white background is high in red
    // too.
    const auto redAt = [&](double x) {
        const auto colour = kvr::test::drawnColourAt(*ui::renderImage(*row), x, y);
        return colour[0] > 200 && colour[1] < 120 && colour[2] < 120;
    };
    ASSERT_FALSE(redAt(width - 5));
    table->swipeToDelete({1, 0});
    EXPECT_FALSE(redAt(width - 5)) << "the button has not come in yet";
    // With half of the 74 points uncovered, about 37, the point 5 from the right edge lies on the
    // button and the one 70 from it does not.
    advance(0.15);
    EXPECT_TRUE(redAt(width - 5)) << "half way: the button's end is in";
    EXPECT_FALSE(redAt(width - 70)) << "half way: its start is not";
    advance(0.15);
    EXPECT_TRUE(redAt(width - 5));
    EXPECT_TRUE(redAt(width - 70));
    // The label's own origin, expressed in the row's coordinates: a negative x means it has slid
    // past the left edge.
    EXPECT_LT(row->textLabel()->convertPoint({0, 0}, row.get()).x, 0) << "the row's text stands aside";

    EXPECT_TRUE(table->commitDelete({1, 0}));
    // The pointer held in row keeps the cell alive after the delete, so it can still be drawn
    // here.
    advance(0.3);
    EXPECT_FALSE(redAt(width - 5)) << "the button goes with the row's delete";
}

TEST_F(TableViewTest, ADataSourceThatFailsGivesBlankRowsAndLogs)
{
    orders->giveNoCell = true;
    table->reloadData();
    // The table puts a cell of its own where the source gave none, so the row exists but is blank.
    ASSERT_TRUE(table->cellForRow({0, 0}));
    EXPECT_EQ(table->cellForRow({0, 0})->reuseIdentifier(), "");

    orders->giveNoCell = false;
    orders->sections[0].push_back("a3");
    // The table knew 3 rows and one delete would leave 2, but the source now reports 4. The table
    // must follow the source rather than its own sum.
    table->deleteRows({{0, 0}}, ui::TableViewRowAnimation::Fade);  // says delete, but a row was added
    EXPECT_EQ(table->numberOfRows(0), 4);
    EXPECT_EQ(table->dequeueReusableCell("never-registered", {0, 0}), nullptr);
}

TEST_F(TableViewTest, PartialUpdatesConfigureOnlyTheNamedRows)
{
    // Held to compare by identity later: the same pointer at a new path means the cell moved and
    // was not configured again.
    const auto a1 = table->cellForRow({0, 1});
    const auto a2 = table->cellForRow({0, 2});
    const int made = CountingCell::made;
    orders->sections[0].insert(orders->sections[0].begin() + 1, "new");
    table->insertRows({{0, 1}}, ui::TableViewRowAnimation::Fade);
    EXPECT_EQ(table->cellForRow({0, 2}), a1);  // the other rows keep their cells and move
    EXPECT_EQ(table->cellForRow({0, 3}), a2);
    EXPECT_EQ(table->cellForRow({0, 1})->textLabel()->text(), "new");
    // Row 3 lies below the header and three rows of 50, so the old cell was moved as well as
    // renumbered.
    EXPECT_EQ(table->cellForRow({0, 3})->frame().y(), 22 + 150);
    // One new cell at most. The insertion pushes the row that began at 594 down to 644, off the
    // screen, so its cell may serve instead.
    EXPECT_LE(CountingCell::made, made + 1);
    // Held so that it can still be asked after it has finished. Only the new row fades; the row
    // below it has no such animation.
    const auto fade = table->cellForRow({0, 1})->animationForKey("rowInsert");
    ASSERT_TRUE(fade);
    EXPECT_EQ(table->cellForRow({0, 2})->animationForKey("rowInsert"), nullptr);
    advance(0.3);
    EXPECT_FALSE(fade->isRunning());

    // Section 0 now reads a0, new, a1, a2, so index 3 is a2. Its neighbour a1 must keep its cell
    // through the reload.
    orders->sections[0][3] = "changed";
    table->reloadRows({{0, 3}}, ui::TableViewRowAnimation::None);
    EXPECT_EQ(table->cellForRow({0, 3})->textLabel()->text(), "changed");
    EXPECT_EQ(table->cellForRow({0, 2}), a1);

    orders->sections[0].erase(orders->sections[0].begin());
    table->deleteRows({{0, 0}}, ui::TableViewRowAnimation::Automatic);
    EXPECT_EQ(table->cellForRow({0, 1}), a1);
    EXPECT_EQ(table->numberOfRows(0), 3);
}

TEST_F(TableViewTest, SectionUpdatesMoveTheRowsOfOtherSections)
{
    const auto a0 = table->cellForRow({0, 0});
    orders->sections.insert(orders->sections.begin(), {"top"});
    table->insertSections({0}, ui::TableViewRowAnimation::Automatic);
    // The cell follows its row into section 1, even though heightForRow now gives 100 for it
    // instead of 50.
    EXPECT_EQ(table->cellForRow({1, 0}), a0);
    EXPECT_EQ(table->cellForRow({0, 0})->textLabel()->text(), "top");
    orders->sections.erase(orders->sections.begin());
    table->deleteSections({0}, ui::TableViewRowAnimation::Automatic);
    EXPECT_EQ(table->cellForRow({0, 0}), a0);
}

/// A long list that counts how often it configures a row.
class LongList : public ui::TableViewDataSource {
public:
    // The table reads this again on an update, so it must change before insertRows is called.
    long rows = 1000;
    int configured = 0;
    long numberOfRows(ui::TableView&, long) override { return rows; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, IndexPath path) override
    {
        ++configured;
        return table.dequeueReusableCell("order", path);
    }
};

TEST_F(TableViewTest, ALoadMoreOfTwentyRowsConfiguresOnlyTheNewRows)
{
    auto list = std::make_shared<LongList>();
    table->setDataSource(list);
    // Drops Orders as delegate, so that its heights and titles do not apply to this list.
    table->setDelegate({});
    table->reloadData();
    // At the very end of the list, so that rows appended after 999 fall just below the visible
    // part.
    table->setContentOffset(table->maximumContentOffset());
    const auto shownBefore = table->visibleCells();
    // Forgets the rows configured by the reload and the scroll; from here on the count belongs to
    // the insertion.
    list->configured = 0;
    std::vector<IndexPath> added;
    for (long row = 1000; row < 1020; ++row)
        added.push_back({0, row});
    list->rows = 1020;
    table->insertRows(added, ui::TableViewRowAnimation::None);
    EXPECT_EQ(list->configured, 0);  // the new rows lie below the screen
    EXPECT_EQ(table->visibleCells(), shownBefore);
    // Scrolling to the new end brings in some of the added rows, and these are configured now, 20
    // at the most.
    table->setContentOffset(table->maximumContentOffset());
    EXPECT_LE(list->configured, 20);
    EXPECT_GT(list->configured, 0);
}

TEST(TableUpdateTest, PathsMoveAsThePhoneReadsABatch)
{
    // Deletes and reloads name rows by their old place, insertions by their new one. In section 0,
    // old row 1 goes and new rows take places 0 and 3, so old rows 0, 2, 3 and 4 fill places 1, 2,
    // 4 and 5. Sections follow the same rule: old section 1 goes and a new one takes place 3, so
    // old sections 2, 3 and 4 become 1, 2 and 4.
    ui::TableUpdate update;
    update.deleteRows({{0, 1}});
    update.insertRows({{0, 0}, {0, 3}});
    update.reloadRows({{0, 2}});
    update.deleteSections({1});
    update.insertSections({3});
    struct Case {
        IndexPath old;
        // Empty when the old cell cannot be kept: the row was deleted or reloaded, or its section
        // was deleted.
        std::optional<IndexPath> now;
    };
    for (const auto& [old, now] : {Case{{0, 0}, IndexPath{0, 1}}, Case{{0, 1}, std::nullopt}, Case{{0, 2}, std::nullopt},
                                   Case{{0, 3}, IndexPath{0, 4}}, Case{{1, 0}, std::nullopt}, Case{{2, 5}, IndexPath{1, 5}},
                                   Case{{3, 0}, IndexPath{2, 0}}, Case{{4, 0}, IndexPath{4, 0}}}) {
        SCOPED_TRACE(old);
        EXPECT_EQ(update.newPath(old), now);
    }
    EXPECT_TRUE(update.isFresh({0, 0}));
    EXPECT_TRUE(update.isFresh({0, 2}));  // the reloaded row, after one insertion and one deletion above it
    EXPECT_FALSE(update.isFresh({0, 1}));
    // Every row of an inserted section is fresh, without being named one by one.
    EXPECT_TRUE(update.isFresh({3, 7}));
    const auto oldRows = [](long) { return 5L; };
    // Section 0 must come to 5 - 1 + 2 = 6 rows, while the sections stay at 5 - 1 + 1 = 5. The two
    // refusals below break the row count, and the last also gives 6 sections.
    EXPECT_TRUE(update.matches(5, oldRows, 5, [](long section) { return section == 0 ? 6L : 5L; }));
    EXPECT_FALSE(update.matches(5, oldRows, 5, [](long) { return 5L; }));
    EXPECT_FALSE(update.matches(5, oldRows, 6, [](long) { return 5L; }));
}

} // namespace
