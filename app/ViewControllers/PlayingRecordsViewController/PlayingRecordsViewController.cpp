/*
 * Shows the rows of a list that it owns but does not load itself. On refresh it passes its table,
 * the load-more flag and the shared list to a block held by the parent controller, and the table
 * callbacks read that same list.
 */
#include "ViewControllers/PlayingRecordsViewController/PlayingRecordsViewController.h"

#include "ViewControllers/IMManagerZpViewController/IMManagerZpViewController.h"
#include "ViewControllers/PlayingRecordsViewController/PlayingRecordsTableViewCell.h"

namespace kvr {

void PlayingRecordsViewController::viewDidLoad()
{
    ManagedStoreTabViewController::viewDidLoad();
    tableView()->separatorColor = ui::Color::white(0.898);
    // An empty footer keeps the table from drawing separators below the last row.
    tableView()->setTableFooterView(std::make_shared<ui::View>());
}

void PlayingRecordsViewController::refresh(bool loadMore)
{
    // With another parent, or with no block set, a refresh does nothing.
    const auto* pager = dynamic_cast<IMManagerZpViewController*>(parentViewController());
    if (pager && pager->playingRecordsTableViewRefreshBlock)
        pager->playingRecordsTableViewRefreshBlock(tableView(), loadMore, dataSource_);
}

std::shared_ptr<ui::TableViewCell> PlayingRecordsViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // An empty queue or a cell of another type gives null, and a new cell is made.
    auto cell = std::dynamic_pointer_cast<PlayingRecordsTableViewCell>(table.dequeueReusableCell(PlayingRecordsTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<PlayingRecordsTableViewCell>();
    cell->configWithPlayingRecordsViewModel(*dataSource_->at(static_cast<size_t>(path.row)));
    return cell;
}

std::optional<double> PlayingRecordsViewController::heightForRow(ui::TableView&, ui::IndexPath)
{
    return PlayingRecordsTableViewCell::kRowHeight;
}

} // namespace kvr
