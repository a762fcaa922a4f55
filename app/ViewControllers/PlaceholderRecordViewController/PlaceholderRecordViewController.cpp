/*
 * Feeds the reservation table from a shared row vector that the parent pager's block is given to
 * load into.
 */
#include "ViewControllers/PlaceholderRecordViewController/PlaceholderRecordViewController.h"

#include "ViewControllers/IMManagerZpViewController/IMManagerZpViewController.h"
#include "ViewControllers/PlaceholderRecordViewController/PlaceholderRecordTableViewCell.h"

namespace kvr {

// Does nothing without such a parent or block; the cast also yields null for a null parent. The
// vector is passed as a shared_ptr, so the block works on the very rows this table reads.
void PlaceholderRecordViewController::refresh(bool loadMore)
{
    const auto* pager = dynamic_cast<IMManagerZpViewController*>(parentViewController());
    if (pager && pager->placeholderTableViewRefreshBlock)
        pager->placeholderTableViewRefreshBlock(tableView(), loadMore, dataSource_);
}

std::shared_ptr<ui::TableViewCell> PlaceholderRecordViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<PlaceholderRecordTableViewCell>(
        table.dequeueReusableCell(PlaceholderRecordTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<PlaceholderRecordTableViewCell>();
    // at() throws if the row is outside the vector.
    cell->configWithPlaceholderViewModel(*dataSource_->at(static_cast<size_t>(path.row)));
    return cell;
}

std::optional<double> PlaceholderRecordViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // The height was computed with the view model, so scrolling measures no text.
    return dataSource_->at(static_cast<size_t>(path.row))->cellHeight;
}

} // namespace kvr
