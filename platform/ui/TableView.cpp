/*
 * Turns the data source's counts and the delegate's heights into stored geometry, and keeps cells
 * just for the rows that cross the bounds. measure() asks for every height and fills sections_;
 * placeVisible() works from that store, so a change of counts, heights or width needs measure()
 * first. Scrolling runs placeVisible() alone, which passes cells through pool_. Edits gather in
 * pending_ until the outermost endUpdates, when applyUpdate renumbers the shown cells and
 * selected_ or falls back to reloadData. The selection is kept as paths, so it outlasts the cells
 * that display it.
 */
#include "ui/TableView.h"

#include "ui/LayerAnimation.h"

#include "foundation/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {
namespace {

// No screen lists more than this; a data source that claims more is wrong.
constexpr long MostRows = 1'000'000;
constexpr double kRowAnimationDuration = 0.3;

// No answer takes the fallback; NaN, infinite, zero or negative heights become 0. One NaN would
// otherwise spread into the position of every row after it.
double sane(std::optional<double> height, double fallback)
{
    const double value = height.value_or(fallback);
    return std::isfinite(value) && value > 0 ? value : 0;
}

// The limit also bounds the loops in measure(), which store an entry for each row.
long saneCount(long count, const char* what)
{
    if (count < 0 || count > MostRows) {
        KVR_LOGE("table data source gave {} {}; using none", count, what);
        return 0;
    }
    return count;
}

} // namespace

TableView::TableView(Rect frame, TableViewStyle style)
    : ScrollView(frame), sectionHeaderHeight(style == TableViewStyle::Grouped ? 18 : 22),
      sectionFooterHeight(style == TableViewStyle::Grouped ? 18 : 22), style_(style)
{
    setBackgroundColor(style == TableViewStyle::Grouped ? Color::rgb(239, 239, 244) : Color::whiteColor());
    alwaysBounceVertical = true;
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> source) { dataSource_ = std::move(source); }

// The same object receives the scroll callbacks, so this replaces any scroll delegate set before.
void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate)
{
    delegate_ = delegate;
    setScrollDelegate(std::move(delegate));
}

// The view keeps its own height while measure() sets its position and width. Resizing it later
// does not shift the rows until the table is measured again.
void TableView::setTableHeaderView(std::shared_ptr<View> view)
{
    if (tableHeaderView_)
        tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_)
        addSubview(tableHeaderView_);
    measure();
    placeVisible();
}

void TableView::setTableFooterView(std::shared_ptr<View> view)
{
    if (tableFooterView_)
        tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_)
        addSubview(tableFooterView_);
    measure();
    placeVisible();
}

void TableView::setBackgroundView(std::shared_ptr<View> view)
{
    if (backgroundView_)
        backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        // Index 0 puts it behind everything; placeVisible then inserts cells at index 1 to keep
        // them in front of it.
        insertSubview(backgroundView_, 0);
        backgroundView_->setFrame(bounds());
    }
}

void TableView::setEditing(bool editing, bool)
{
    editing_ = editing;
    // Reaches the cells now on show; placeVisible sets the tick on those that come into view
    // later.
    for (const auto& cell : visible_.cells()) {
        cell->setDeleteConfirmation(std::nullopt);
        cell->setShowsSelectionTick(showsSelectionTicks());
    }
}

// Cells -------------------------------------------------------------------------------------------

void TableView::registerCell(const std::string& identifier, CellFactory factory) { pool_.registerFactory(identifier, std::move(factory)); }

// Returns null when the pool has no cell for the identifier, so callers of this overload must be
// ready to create one. The overload with a path goes on to the registered factory instead.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier)
{
    auto cell = pool_.take(identifier);
    if (cell)
        cell->prepareForReuse();
    return cell;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier, IndexPath)
{
    if (auto cell = dequeueReusableCell(identifier))
        return cell;
    return pool_.takeOrMake(identifier);
}

// Clears the delete button and the selected look so that the next row to use the cell does not
// inherit them. selected_ is left alone, which lets the row regain its look when it scrolls back.
void TableView::recycle(const std::shared_ptr<TableViewCell>& cell)
{
    cell->removeFromSuperview();
    cell->setDeleteConfirmation(std::nullopt);
    cell->setSelected(false, false);
    pool_.put(cell, cell->reuseIdentifier());
}

std::shared_ptr<TableViewCell> TableView::makeCell(IndexPath path)
{
    std::shared_ptr<TableViewCell> cell;
    if (auto source = dataSource_.lock())
        cell = source->cellForRow(*this, path);
    if (!cell) {
        KVR_LOGE("table data source gave no cell for row {} of section {}", path.row, path.section);
        // A blank cell stands in, because placeVisible uses the result without a null check.
        cell = std::make_shared<TableViewCell>();
    }
    return cell;
}

// Geometry ----------------------------------------------------------------------------------------

double TableView::headerHeightFor(long section)
{
    const auto watcher = delegate_.lock();
    if (watcher) {
        // An answer of 0 hides the header, while no answer passes the choice on to the style's
        // rule below.
        if (auto height = watcher->heightForHeader(*this, section))
            return sane(height, 0);
    }
    // Grouped tables reserve this space even for a section without a title; plain ones need a
    // title or a view.
    if (style_ == TableViewStyle::Grouped)
        return sane(sectionHeaderHeight, 0);
    const auto source = dataSource_.lock();
    // The view is requested just to learn whether there is one and is then dropped;
    // placeSectionViews asks again when it needs to show it.
    const bool hasHeader = (source && source->titleForHeader(*this, section)) || (watcher && watcher->viewForHeader(*this, section));
    return hasHeader ? sane(sectionHeaderHeight, 0) : 0;
}

// Follows the same order as the header: the delegate's height, then the grouped default, then
// whether a title or view exists.
double TableView::footerHeightFor(long section)
{
    const auto watcher = delegate_.lock();
    if (watcher) {
        if (auto height = watcher->heightForFooter(*this, section))
            return sane(height, 0);
    }
    if (style_ == TableViewStyle::Grouped)
        return sane(sectionFooterHeight, 0);
    const auto source = dataSource_.lock();
    const bool hasFooter = (source && source->titleForFooter(*this, section)) || (watcher && watcher->viewForFooter(*this, section));
    return hasFooter ? sane(sectionFooterHeight, 0) : 0;
}

// Stacks everything from the top down. With a 50-point table header, a 22-point section header,
// two 44-point rows and a 22-point footer, the rows start at 72 and 116 and the section ends at
// 182.
void TableView::measure()
{
    // The callbacks below may release the last outside reference to the table. This also means the
    // table must already be owned by a shared_ptr.
    const auto keep = shared_from_this();
    const auto source = dataSource_.lock();
    const auto watcher = delegate_.lock();
    const double width = bounds().width();
    double y = 0;
    if (tableHeaderView_) {
        tableHeaderView_->setFrame({0, 0, width, tableHeaderView_->bounds().height()});
        y = tableHeaderView_->bounds().height();
    }
    // From here until the loop ends, sections_ holds just the sections already measured, so a
    // delegate callback cannot rely on the rects of later ones.
    sections_.clear();
    const long count = source ? saneCount(source->numberOfSections(*this), "sections") : 0;
    for (long section = 0; section < count; ++section) {
        SectionGeometry geometry;
        geometry.top = y;
        geometry.headerHeight = headerHeightFor(section);
        y += geometry.headerHeight;
        const long rows = saneCount(source->numberOfRows(*this, section), "rows");
        for (long row = 0; row < rows; ++row) {
            const double height = sane(watcher ? watcher->heightForRow(*this, {section, row}) : std::nullopt, rowHeight);
            // A row of height 0 still gets an entry, since the position in this vector is the row
            // number.
            geometry.rows.emplace_back(y, height);
            y += height;
        }
        geometry.footerHeight = footerHeightFor(section);
        y += geometry.footerHeight;
        geometry.bottom = y;
        sections_.push_back(std::move(geometry));
    }
    if (tableFooterView_) {
        tableFooterView_->setFrame({0, y, width, tableFooterView_->bounds().height()});
        y += tableFooterView_->bounds().height();
    }
    setContentSize({width, y});
}

// Gives the measured count, not the data source's current one; applyUpdate depends on that
// difference to compare before and after. An unknown section has 0 rows.
long TableView::numberOfRows(long section) const
{
    return section >= 0 && section < numberOfSections() ? static_cast<long>(sections_[static_cast<size_t>(section)].rows.size()) : 0;
}

bool TableView::isValid(IndexPath path) const { return path.row >= 0 && path.row < numberOfRows(path.section); }

// Works for rows off screen too, in content coordinates; a path that does not exist gives an empty
// rect.
Rect TableView::rectForRow(IndexPath path) const
{
    if (!isValid(path))
        return {};
    const auto& [y, height] = sections_[static_cast<size_t>(path.section)].rows[static_cast<size_t>(path.row)];
    return {0, y, bounds().width(), height};
}

Rect TableView::rectForHeaderInSection(long section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const auto& geometry = sections_[static_cast<size_t>(section)];
    return {0, geometry.top, bounds().width(), geometry.headerHeight};
}

Rect TableView::rectForFooterInSection(long section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const auto& geometry = sections_[static_cast<size_t>(section)];
    // Measured back from the section's end: a bottom of 182 and a 22-point footer give a top of
    // 160.
    return {0, geometry.bottom - geometry.footerHeight, bounds().width(), geometry.footerHeight};
}

// Visible cells ------------------------------------------------------------------------------------

void TableView::placeVisible()
{
    // Callbacks made below can lead back here, for instance when a delegate scrolls the table in
    // willDisplayCell. The nested call returns at once, so visible_ is not changed in the middle
    // of the loop.
    if (placing_)
        return;
    placing_ = true;
    const auto keep = shared_from_this();
    // The bounds' origin moves with the scroll offset, so this is the visible part in the same
    // coordinates as the stored geometry.
    const Rect visible = bounds();
    std::set<IndexPath> wanted;
    for (long section = 0; section < numberOfSections(); ++section) {
        const auto& geometry = sections_[static_cast<size_t>(section)];
        if (geometry.bottom <= visible.minY() || geometry.top >= visible.maxY())
            continue;
        for (long row = 0; row < static_cast<long>(geometry.rows.size()); ++row) {
            const auto& [y, height] = geometry.rows[static_cast<size_t>(row)];
            // Merely touching an edge does not count: with 100 to 500 visible, a row from 56 to
            // 100 and one starting at 500 both stay out.
            if (height > 0 && y < visible.maxY() && y + height > visible.minY())
                wanted.insert({section, row});
        }
    }
    // Done before any cell is made, so the cells that just left are in the pool for the rows
    // coming in.
    visible_.retireUnless([&](IndexPath path) { return wanted.contains(path); },
                          [this](const auto& cell) { recycle(cell); });
    const auto watcher = delegate_.lock();
    for (const auto& path : wanted) {
        auto& cell = visible_.slot(path);
        const bool fresh = !cell;
        if (fresh)
            cell = makeCell(path);
        // Repeated for cells already shown, because a new measure may have moved their rows.
        cell->setFrame(rectForRow(path));
        cell->setSeparator(separatorStyle == TableViewSeparatorStyle::SingleLine ? std::optional(separatorColor) : std::nullopt);
        if (separatorInset)
            cell->separatorInset = *separatorInset;
        // Inserted at the back, so that headers, footers and other subviews stay in front of the
        // cells.
        if (cell->superview() != this)
            insertSubview(cell, backgroundView_ ? 1 : 0);
        cell->setShowsSelectionTick(showsSelectionTicks());
        // Runs once each time a row gets a cell. For cells that stay, selectRow, deselectRow and
        // tapRow keep the selected look current.
        if (fresh) {
            cell->setSelected(selected_.contains(path), false);
            if (watcher)
                watcher->willDisplayCell(*this, *cell, path);
        }
    }
    // Visits sections out of view as well, since their headers and footers have to be taken down.
    for (long section = 0; section < numberOfSections(); ++section)
        placeSectionViews(section, visible);
    placing_ = false;
}

void TableView::placeSectionViews(long section, const Rect& visible)
{
    for (const bool header : {true, false}) {
        auto& shown = header ? headers_ : footers_;
        const Rect rect = header ? rectForHeaderInSection(section) : rectForFooterInSection(section);
        const bool inView = rect.height() > 0 && rect.maxY() > visible.minY() && rect.minY() < visible.maxY();
        auto found = shown.find(section);
        if (!inView) {
            if (found != shown.end()) {
                found->second->removeFromSuperview();
                // Section views are not pooled; one that scrolls back in is requested or built
                // again.
                shown.erase(found);
            }
            continue;
        }
        if (found == shown.end()) {
            std::shared_ptr<View> view;
            if (auto watcher = delegate_.lock())
                view = header ? watcher->viewForHeader(*this, section) : watcher->viewForFooter(*this, section);
            // Without a delegate view a label is used, and its text is empty when there is no
            // title either, as in an untitled grouped section.
            if (!view) {
                const auto source = dataSource_.lock();
                const auto title = source ? (header ? source->titleForHeader(*this, section) : source->titleForFooter(*this, section)) : std::nullopt;
                auto label = std::make_shared<Label>();
                label->setText(title.value_or(""));
                label->setFont(Font::systemFont(style_ == TableViewStyle::Grouped ? 13 : 15));
                label->setTextColor(Color::white(style_ == TableViewStyle::Grouped ? 0.43 : 0.2));
                view = label;
            }
            found = shown.emplace(section, view).first;
            addSubview(view);
        }
        found->second->setFrame(rect);
    }
}

std::shared_ptr<TableViewCell> TableView::cellForRow(IndexPath path) const { return visible_.at(path); }

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const { return visible_.cells(); }

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const { return visible_.paths(); }

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const { return visible_.pathOf(cell); }

// Walks the measured rows from the top, so rows without a cell are found too. A point on a header,
// a footer or empty space gives no path.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const
{
    for (long section = 0; section < numberOfSections(); ++section) {
        for (long row = 0; row < numberOfRows(section); ++row) {
            if (rectForRow({section, row}).contains(point))
                return IndexPath{section, row};
        }
    }
    return std::nullopt;
}

// Null unless the header is currently in view, because placeSectionViews drops those that leave.
std::shared_ptr<View> TableView::headerViewForSection(long section) const
{
    const auto found = headers_.find(section);
    return found == headers_.end() ? nullptr : found->second;
}

std::shared_ptr<View> TableView::footerViewForSection(long section) const
{
    const auto found = footers_.find(section);
    return found == footers_.end() ? nullptr : found->second;
}

// Loading and updates -------------------------------------------------------------------------------

void TableView::reloadData()
{
    const auto keep = shared_from_this();
    // Retired before measuring, since the old cells' paths may mean other rows, or none, under the
    // new counts.
    visible_.retireAll([this](const auto& cell) { recycle(cell); });
    for (auto* shown : {&headers_, &footers_}) {
        for (const auto& [section, view] : *shown)
            view->removeFromSuperview();
        shown->clear();
    }
    selected_.clear();
    // Set before the data source is called, so that a layout pass triggered meanwhile does not
    // start a second reload.
    loaded_ = true;
    measure();
    placeVisible();
    const auto source = dataSource_.lock();
    sectionIndex_->setTitles(source ? source->sectionIndexTitles(*this) : std::vector<std::string>{});
    placeSectionIndex();
}

void TableView::placeSectionIndex()
{
    if (sectionIndex_->titles().empty()) {
        sectionIndex_->removeFromSuperview();
        return;
    }
    if (sectionIndex_->superview() != this) {
        // The high z position keeps the index above cells and headers that are added after it.
        sectionIndex_->setZPosition(1000);
        addSubview(sectionIndex_);
    }
    // The origin follows the scroll offset, so this has to run again on every scroll for the index
    // to stay at the right edge of the visible area.
    const Rect visible = bounds();
    sectionIndex_->setFrame({{visible.maxX() - SectionIndexView::kWidth, visible.minY()},
                             {SectionIndexView::kWidth, visible.height()}});
}

void TableView::setSectionIndexColor(Color color) { sectionIndex_->setIndexColor(color); }

void TableView::setSectionIndexBackgroundColor(std::optional<Color> color) { sectionIndex_->setBackgroundColor(color); }

const std::vector<std::string>& TableView::sectionIndexTitles() const { return sectionIndex_->titles(); }

bool TableView::touchSectionIndex(long index)
{
    const auto& titles = sectionIndex_->titles();
    const auto source = dataSource_.lock();
    if (!source || index < 0 || index >= static_cast<long>(titles.size()))
        return false;
    const long section = source->sectionForSectionIndexTitle(*this, titles[static_cast<std::size_t>(index)], index);
    if (section < 0 || section >= numberOfSections())
        return false;
    // A section without rows has nothing to scroll to, yet the touch still counts as handled.
    if (numberOfRows(section) > 0)
        scrollToRow({section, 0}, TableViewScrollPosition::Top, false);
    return true;
}

void TableView::beginUpdates() { ++updateDepth_; }

void TableView::endUpdates()
{
    // An end without a matching begin is ignored. Otherwise just the outermost end applies the
    // batch: an insertRows inside it goes from depth 1 to 2 and back to 1, and the final call
    // reaches 0.
    if (updateDepth_ == 0)
        return;
    if (--updateDepth_ > 0)
        return;
    // Emptied before applying, so edits made from the callbacks start a new batch instead of
    // joining this one.
    const TableUpdate update = std::exchange(pending_, TableUpdate());
    const TableViewRowAnimation animation = std::exchange(pendingAnimation_, TableViewRowAnimation::None);
    applyUpdate(update, animation);
}

void TableView::applyUpdate(const TableUpdate& update, TableViewRowAnimation animation)
{
    const auto source = dataSource_.lock();
    // A table that has not loaded yet has no earlier rows to compare with, so it loads from the
    // start.
    if (!source || !loaded_) {
        reloadData();
        return;
    }
    const auto keep = shared_from_this();
    const long newSections = saneCount(source->numberOfSections(*this), "sections");
    const bool consistent =
        update.matches(numberOfSections(), [this](long section) { return numberOfRows(section); }, newSections,
                       [&](long section) { return saneCount(source->numberOfRows(*this, section), "rows"); });
    if (!consistent) {
        KVR_LOGE("table update does not match the data source's counts; reloading everything");
        reloadData();
        return;
    }
    // These views are stored by section number, which may now mean another section. Changes to
    // rows alone keep them, and placeVisible just moves them.
    if (update.changesSections()) {
        for (auto* shown : {&headers_, &footers_}) {
            for (const auto& [section, view] : *shown)
                view->removeFromSuperview();
            shown->clear();
        }
    }
    // Must come before placeVisible, which would otherwise treat cells under old paths as
    // belonging to the new rows. Cells of deleted or reloaded rows are recycled and made afresh.
    visible_.remap([&update](IndexPath path) { return update.newPath(path); }, [this](const auto& cell) { recycle(cell); });
    // Built as a separate set because shifted paths can coincide with old ones not yet moved:
    // after an insertion at 0, selected rows 1 and 2 become 2 and 3.
    std::set<IndexPath> selected;
    for (const auto& path : selected_)
        if (const auto moved = update.newPath(path))
            selected.insert(*moved);
    selected_ = std::move(selected);
    measure();
    placeVisible();
    if (animation == TableViewRowAnimation::None)
        return;
    // Every animation kind except None gives this same fade from 0 to 1, and just for new content
    // in view. Rows that merely shifted go straight to their places.
    for (const auto& path : visible_.paths())
        if (update.isFresh(path))
            visible_.at(path)->addAnimation(LayerAnimation::basic("opacity", 0.0, 1.0, kRowAnimationDuration), "rowInsert");
}

// Wraps the edit in its own begin and end, so it applies at once when no batch is open and joins
// the batch otherwise. The last animation other than None is used for the whole batch.
void TableView::update(const std::function<void(TableUpdate&)>& change, TableViewRowAnimation animation)
{
    beginUpdates();
    change(pending_);
    if (animation != TableViewRowAnimation::None)
        pendingAnimation_ = animation;
    endUpdates();
}

// The data source must report the new count by the time the outermost batch ends: after one
// insertion into 5 rows it has to say 6, or the whole table reloads and the selection is lost.
void TableView::insertRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation)
{
    update([&](TableUpdate& batch) { batch.insertRows(paths); }, animation);
}

void TableView::deleteRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation)
{
    update([&](TableUpdate& batch) { batch.deleteRows(paths); }, animation);
}

void TableView::reloadRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation)
{
    update([&](TableUpdate& batch) { batch.reloadRows(paths); }, animation);
}

void TableView::insertSections(const std::set<long>& sections, TableViewRowAnimation animation)
{
    update([&](TableUpdate& batch) { batch.insertSections(sections); }, animation);
}

void TableView::deleteSections(const std::set<long>& sections, TableViewRowAnimation animation)
{
    update([&](TableUpdate& batch) { batch.deleteSections(sections); }, animation);
}

void TableView::reloadSections(const std::set<long>& sections, TableViewRowAnimation animation)
{
    update([&](TableUpdate& batch) { batch.reloadSections(sections); }, animation);
}

// Selection -----------------------------------------------------------------------------------------

void TableView::selectRow(std::optional<IndexPath> path, bool, TableViewScrollPosition position)
{
    // In single selection the old row is cleared even if the new path is missing or invalid, so
    // passing no path deselects. With multiple selection that call changes nothing. The set is
    // copied because deselectRow erases from it.
    if (!selectsMany()) {
        for (const auto& old : std::set<IndexPath>(selected_))
            deselectRow(old, false);
    }
    if (!path || !isValid(*path))
        return;
    // The row may be off screen; placeVisible applies the selected look when it gets a cell.
    selected_.insert(*path);
    if (auto cell = cellForRow(*path))
        cell->setSelected(true, false);
    if (position != TableViewScrollPosition::None)
        scrollToRow(*path, position, false);
}

void TableView::deselectRow(IndexPath path, bool animated)
{
    selected_.erase(path);
    if (auto cell = cellForRow(path))
        cell->setSelected(false, animated);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const
{
    // The first in path order, not the one chosen last.
    return selected_.empty() ? std::nullopt : std::optional(*selected_.begin());
}

void TableView::scrollToRow(IndexPath path, TableViewScrollPosition position, bool animated)
{
    if (!isValid(path)) {
        KVR_LOGW("cannot scroll to row {} of section {}: no such row", path.row, path.section);
        return;
    }
    const Rect row = rectForRow(path);
    const double height = bounds().height();
    double y = contentOffset().y;
    switch (position) {
    case TableViewScrollPosition::Top: y = row.minY() - contentInset().top; break;
    case TableViewScrollPosition::Middle: y = row.midY() - height / 2; break;
    case TableViewScrollPosition::Bottom: y = row.maxY() - height + contentInset().bottom; break;
    // Scrolls as little as possible. With no insets, a height of 400 and an offset of 100, a row
    // from 480 to 524 passes the lower edge at 500, so the offset becomes 124; a row already in
    // view causes no change.
    case TableViewScrollPosition::None:
        if (row.minY() < y + contentInset().top)
            y = row.minY() - contentInset().top;
        else if (row.maxY() > y + height - contentInset().bottom)
            y = row.maxY() - height + contentInset().bottom;
        break;
    }
    // Rows near the end may therefore stop short of the requested position, as there is not enough
    // content beneath them.
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

bool TableView::tapRow(IndexPath path)
{
    if (!isValid(path)) {
        KVR_LOGW("no row {} in section {} to tap", path.row, path.section);
        return false;
    }
    if (!allowsSelection)
        return false;
    const auto keep = shared_from_this();
    auto watcher = delegate_.lock();
    if (watcher && !watcher->shouldHighlightRow(*this, path))
        return false;
    // The delegate may refuse with no value or name a different row, which is why the target is
    // checked again below.
    std::optional<IndexPath> target = watcher ? watcher->willSelectRow(*this, path) : std::optional(path);
    if (!target || !isValid(*target))
        return false;
    // With multiple selection a second tap on a row takes it off again.
    if (selectsMany() && selected_.contains(*target)) {
        deselectRow(*target, false);
        if (watcher)
            watcher->didDeselectRow(*this, *target);
        return true;
    }
    if (!selectsMany()) {
        // Loops over a copy, since deselectRow and the delegate can both change the set. A tapped
        // row that was already selected is not deselected first, but didSelectRow is still
        // reported for it.
        for (const auto& old : std::set<IndexPath>(selected_)) {
            if (old == *target)
                continue;
            deselectRow(old, false);
            if (watcher)
                watcher->didDeselectRow(*this, old);
        }
    }
    selected_.insert(*target);
    if (auto cell = cellForRow(*target))
        cell->setSelected(true, false);
    // Fetched again in case an earlier callback set another delegate.
    if ((watcher = delegate_.lock()))
        watcher->didSelectRow(*this, *target);
    return true;
}

// Returns the button's title, or nothing when the row may not be deleted. Without a delegate the
// data source's consent is enough. A row off screen gets a title too, though no button is shown.
std::optional<std::string> TableView::swipeToDelete(IndexPath path)
{
    if (!isValid(path))
        return std::nullopt;
    const auto keep = shared_from_this();
    const auto source = dataSource_.lock();
    if (!source || !source->canEditRow(*this, path))
        return std::nullopt;
    const auto watcher = delegate_.lock();
    if (watcher && watcher->editingStyleForRow(*this, path) != TableViewCellEditingStyle::Delete)
        return std::nullopt;
    auto title = (watcher ? watcher->titleForDeleteConfirmationButton(*this, path) : std::nullopt).value_or("删除");
    if (auto cell = cellForRow(path))
        cell->setDeleteConfirmation(title);
    return title;
}

bool TableView::commitDelete(IndexPath path)
{
    // Runs the same checks as the swipe, so a row that refuses deletion cannot be committed.
    if (!swipeToDelete(path))
        return false;
    // Taken down before the commit, because the data source may delete the row there and the path
    // would then name its neighbour.
    if (auto cell = cellForRow(path))
        cell->setDeleteConfirmation(std::nullopt);
    if (auto source = dataSource_.lock())
        source->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, path);
    return true;
}

// Layout ----------------------------------------------------------------------------------------------

void TableView::contentOffsetDidChange()
{
    ScrollView::contentOffsetDidChange();
    // Scrolling changes no heights, so the stored geometry is used without measuring again.
    placeVisible();
    placeSectionIndex();
}

void TableView::boundsSizeDidChange(Size oldSize)
{
    ScrollView::boundsSizeDidChange(oldSize);
    // Row rects take their width from the bounds and a delegate may base heights on it, so every
    // height is requested again.
    measure();
    placeVisible();
}

void TableView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    // The bounds' origin moves with scrolling, so the background has to be put back over the
    // visible area.
    if (backgroundView_)
        backgroundView_->setFrame(bounds());
    // Like the phone, a table that was never reloaded loads its rows on its first layout.
    if (!loaded_)
        reloadData();
    else
        placeVisible();
    placeSectionIndex();
}

} // namespace ui
