/*
 * Turns row numbers and input bar heights into changes of the table, and holds both views only
 * weakly. Row changes reach the table at once, while the scroll that follows an insert or a reload
 * waits a moment and looks the table and the row up again, since either may be gone by then. A
 * separate polling loop serves scrollToIndexPath, which other code sets and the loop clears. Calls
 * from the input bar go to the outer delegate where it has one to inform, and also switch the
 * table's touches or resize it.
 */
#include "ZazSessionViewLayoutManager.h"

#include "Vender/CloudMessage/ZazKit/Category/UITableView+ZazScrollToBottom.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputView.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionCell/ZazMessageCell.h"

#include "dispatch/MainQueue.h"
#include "ui/Animations.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kLayoutManagerScrollCheckInterval = 1;

// All rows lie in section 0, so a row number alone makes the path: rows 3 and 4 become {0, 3} and
// {0, 4}.
std::vector<ui::IndexPath> pathsOfRows(const std::vector<long>& rows)
{
    std::vector<ui::IndexPath> paths;
    for (const long row : rows)
        paths.push_back({0, row});
    return paths;
}

} // namespace

// The delegate is set here and not in the constructor, because a shared pointer to the manager
// exists only once make_shared has returned.
std::shared_ptr<ZazSessionViewLayoutManager> ZazSessionViewLayoutManager::initWithInputView(const std::shared_ptr<ZazInputView>& inputView,
                                                                                            const std::shared_ptr<ui::TableView>& tableView)
{
    auto manager = std::make_shared<ZazSessionViewLayoutManager>(inputView, tableView);
    if (inputView)
        inputView->setInputDelegate(manager);
    return manager;
}

ZazSessionViewLayoutManager::ZazSessionViewLayoutManager(const std::shared_ptr<ZazInputView>& input,
                                                         const std::shared_ptr<ui::TableView>& table)
    : inputView(input), tableView(table)
{
    // With either view missing, neither is touched; the methods below check the weak pointers
    // again on their own.
    if (!input || !table)
        return;
    input->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleTopMargin);
    // Makes room for the bar at its present height: a table 600 high above a bar of 50 becomes
    // 550. Later heights are worked out afresh from viewRect, not from this result.
    auto frame = table->frame();
    frame.size.height -= input->frame().height();
    table->setFrame(frame);
}

ZazSessionViewLayoutManager::~ZazSessionViewLayoutManager()
{
    if (const auto input = inputView.lock())
        input->setInputDelegate({});
}

void ZazSessionViewLayoutManager::insertTableViewCellAtRows(const std::vector<long>& rows, bool animated)
{
    const auto table = tableView.lock();
    if (rows.empty() || !table)
        return;
    table->insertRows(pathsOfRows(rows), ui::TableViewRowAnimation::Fade);
    const std::weak_ptr<ui::TableView> weakTable = table;
    // The closure owns the manager until the delay has passed but holds the table weakly. Rows may
    // have been deleted in between, so the last row is checked before the scroll. rows.back() is
    // the newest row only if the caller passes the rows in ascending order.
    gcd::after(kInsertScrollDelay, [self = shared_from_this(), weakTable, last = rows.back(), animated] {
        if (const auto shown = weakTable.lock(); shown && shown->isValid({0, last}))
            shown->scrollToRow({0, last}, ui::TableViewScrollPosition::Bottom, animated);
    });
}

void ZazSessionViewLayoutManager::updateCellAtIndex(long row, const std::shared_ptr<ZazMessageModel>& model)
{
    const auto table = tableView.lock();
    if (!table || row < 0)
        return;
    // The cast yields null both for a row without a cell and for one whose cell is of another
    // kind, such as a time row, and the refresh is then skipped.
    if (const auto cell = std::dynamic_pointer_cast<ZazMessageCell>(table->cellForRow({0, row})))
        cell->refreshData(model);
}

void ZazSessionViewLayoutManager::deleteCellAtIndexs(const std::vector<long>& rows)
{
    const auto table = tableView.lock();
    if (rows.empty() || !table)
        return;
    table->deleteRows(pathsOfRows(rows), ui::TableViewRowAnimation::None);
}

void ZazSessionViewLayoutManager::reloadDataToIndex(long row, ui::TableViewScrollPosition position, bool /*animated*/)
{
    const auto table = tableView.lock();
    if (!table)
        return;
    table->reloadData();
    // Row 0 and the −1 that stands for "nothing came" both end here, after the reload but without
    // a scroll.
    if (row < 1)
        return;
    const std::weak_ptr<ui::TableView> weakTable = table;
    gcd::after(kReloadScrollDelay, [self = shared_from_this(), weakTable, row, position] {
        if (const auto shown = weakTable.lock(); shown && shown->isValid({0, row}))
            shown->scrollToRow({0, row}, position, true);
    });
}

// Runs as a chain: each pass that finds a target schedules the next, and a pass that finds none
// ends it. After setting a new target on an idle manager, checkScroll has to be called again.
void ZazSessionViewLayoutManager::checkScroll()
{
    if (!scrollToIndexPath)
        return;
    const std::weak_ptr<ui::TableView> weakTable = tableView;
    gcd::async([self = shared_from_this(), weakTable] {
        if (const auto shown = weakTable.lock(); shown && self->scrollToIndexPath && shown->isValid(*self->scrollToIndexPath))
            shown->scrollToRow(*self->scrollToIndexPath, ui::TableViewScrollPosition::Bottom, false);
        // The target is dropped even when its row was not valid, so a path is tried once and not
        // retried on the next pass.
        self->scrollToIndexPath.reset();
        // Only a weak pointer goes into the one-second wait, so the polling does not keep the
        // manager alive.
        gcd::after(kLayoutManagerScrollCheckInterval, [weakSelf = std::weak_ptr<ZazSessionViewLayoutManager>(self)] {
            if (const auto manager = weakSelf.lock())
                manager->checkScroll();
        });
    });
}

void ZazSessionViewLayoutManager::showInputView()
{
    if (const auto forward = delegate.lock())
        forward->showInputView();
    if (const auto table = tableView.lock())
        table->setUserInteractionEnabled(false);
}

void ZazSessionViewLayoutManager::hideInputView()
{
    if (const auto forward = delegate.lock())
        forward->hideInputView();
    if (const auto table = tableView.lock())
        table->setUserInteractionEnabled(true);
}

// The new height is always taken from viewRect, which the owner must have filled in: 600 with a
// bar area of 250 leaves 350, and a bar area taller than the view gives 0 instead of a negative
// height. Scrolling to the bottom comes after the frame is set, so it works with the new height.
void ZazSessionViewLayoutManager::inputViewSizeToHeight(double toHeight, bool showInputView)
{
    const auto table = tableView.lock();
    if (!table)
        return;
    table->setUserInteractionEnabled(!showInputView);
    ui::Animations::animate(kResizeDuration, [&] {
        auto frame = table->frame();
        frame.origin.y = 0;
        frame.size.height = std::max(0.0, viewRect.height() - toHeight);
        table->setFrame(frame);
        zazscroll::zaz_scrollToBottom(*table, false);
    });
}

} // namespace kvr
