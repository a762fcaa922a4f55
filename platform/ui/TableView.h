#pragma once
// A table: sections of rows one above the other, with section headers and footers and a header and
// footer view for the whole table. The table asks its data source for counts and cells and its
// delegate for heights; it keeps only the cells in view, and files cells that scroll out under
// their reuse identifier. Counts that change without matching updates, cells the data source
// cannot give and index paths outside the table are logged and never crash.
#include "ui/IndexPath.h"
#include "ui/Label.h"
#include "ui/ReusePool.h"
#include "ui/ScrollView.h"
#include "ui/SectionIndexView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableUpdate.h"
#include "ui/VisibleCells.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace ui {

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewSeparatorStyle { None, SingleLine };

class TableView : public ScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<TableViewCell>(const std::string& identifier)>;

    explicit TableView(Rect frame = {}, TableViewStyle style = TableViewStyle::Plain);

    TableViewStyle style() const { return style_; }
    std::weak_ptr<TableViewDataSource> dataSource() const { return dataSource_; }
    void setDataSource(std::weak_ptr<TableViewDataSource> source);
    std::weak_ptr<TableViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    double rowHeight = 44;
    /// Heights of section headers and footers the delegate does not give.
    double sectionHeaderHeight;
    double sectionFooterHeight;
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    TableViewSeparatorStyle separatorStyle = TableViewSeparatorStyle::SingleLine;
    Color separatorColor = Color::white(0.88);
    std::optional<EdgeInsets> separatorInset;
    bool allowsSelection = true;
    bool allowsMultipleSelection = false;
    /// While editing, taps tick and untick rows one by one and every cell shows its tick.
    bool allowsMultipleSelectionDuringEditing = false;
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);

    // Cells.
    void registerCell(const std::string& identifier, CellFactory factory);
    template <class Cell>
    void registerCellClass(const std::string& identifier)
    {
        registerCell(identifier, [](const std::string& id) { return std::make_shared<Cell>(TableViewCellStyle::Default, id); });
    }
    /// A cell filed under `identifier`, or nothing.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);
    /// A filed cell or a new one from the registered class; nothing when none was registered.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier, IndexPath path);

    // Contents.
    void reloadData();
    long numberOfSections() const { return static_cast<long>(sections_.size()); }
    long numberOfRows(long section) const;
    bool isValid(IndexPath path) const;
    Rect rectForRow(IndexPath path) const;
    Rect rectForHeaderInSection(long section) const;
    Rect rectForFooterInSection(long section) const;
    std::shared_ptr<TableViewCell> cellForRow(IndexPath path) const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;
    std::shared_ptr<View> headerViewForSection(long section) const;
    std::shared_ptr<View> footerViewForSection(long section) const;

    // Selection (in code: the delegate is not told). A row may be selected again from the delegate's
    // didDeselectRow, which keeps it selected.
    void selectRow(std::optional<IndexPath> path, bool animated, TableViewScrollPosition position);
    void deselectRow(IndexPath path, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const { return {selected_.begin(), selected_.end()}; }
    void scrollToRow(IndexPath path, TableViewScrollPosition position, bool animated);

    // Updates: the data source must already give the new counts. Only the rows named (and those of
    // the sections named) are configured again; the other shown cells keep their objects and move.
    // New rows fade in on the clock unless the animation is None. Counts that do not follow from
    // the batch reload everything (one log line).
    void beginUpdates();
    void endUpdates();
    void insertRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void deleteRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void reloadRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void insertSections(const std::set<long>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::set<long>& sections, TableViewRowAnimation animation);
    void reloadSections(const std::set<long>& sections, TableViewRowAnimation animation);

    // What a finger does.
    /// A tap on the row: highlight, select (the delegate may redirect or refuse), report.
    bool tapRow(IndexPath path);
    /// A swipe across the row; the title of its delete button, or nothing when it cannot be deleted.
    std::optional<std::string> swipeToDelete(IndexPath path);
    /// A tap on the delete button the swipe showed.
    bool commitDelete(IndexPath path);
    /// A touch on entry `index` of the section index: the data source names the section, whose
    /// top the table scrolls to. False when there is no such entry.
    bool touchSectionIndex(long index);

    // The section index (titles from the data source, refreshed by reloadData).
    void setSectionIndexColor(Color color);
    void setSectionIndexBackgroundColor(std::optional<Color> color);
    const std::vector<std::string>& sectionIndexTitles() const;

    void layoutSubviews() override;

protected:
    void contentOffsetDidChange() override;
    void boundsSizeDidChange(Size oldSize) override;

private:
    struct SectionGeometry {
        double top = 0;
        double headerHeight = 0;
        std::vector<std::pair<double, double>> rows;  // y and height
        double footerHeight = 0;
        double bottom = 0;
    };

    void measure();
    void placeVisible();
    void placeSectionViews(long section, const Rect& visible);
    std::shared_ptr<TableViewCell> makeCell(IndexPath path);
    void recycle(const std::shared_ptr<TableViewCell>& cell);
    /// One change of a batch (the batch of its own outside beginUpdates / endUpdates).
    void update(const std::function<void(TableUpdate&)>& change, TableViewRowAnimation animation);
    /// Applies the batch collected since beginUpdates.
    void applyUpdate(const TableUpdate& update, TableViewRowAnimation animation);
    double headerHeightFor(long section);
    double footerHeightFor(long section);
    /// Whether selecting a row keeps the others selected.
    bool selectsMany() const { return allowsMultipleSelection || showsSelectionTicks(); }
    bool showsSelectionTicks() const { return editing_ && allowsMultipleSelectionDuringEditing; }

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;
    std::shared_ptr<View> backgroundView_;
    bool editing_ = false;

    std::vector<SectionGeometry> sections_;
    VisibleCells<TableViewCell> visible_;
    std::map<long, std::shared_ptr<View>> headers_;
    std::map<long, std::shared_ptr<View>> footers_;
    std::set<IndexPath> selected_;
    ReusePool<TableViewCell> pool_;
    int updateDepth_ = 0;
    TableUpdate pending_;
    TableViewRowAnimation pendingAnimation_ = TableViewRowAnimation::None;
    bool placing_ = false;
    bool loaded_ = false;
    std::shared_ptr<SectionIndexView> sectionIndex_ = std::make_shared<SectionIndexView>();
    void placeSectionIndex();
};

using TableViewPtr = std::shared_ptr<TableView>;

} // namespace ui
