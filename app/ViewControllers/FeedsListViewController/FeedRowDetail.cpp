/*
 * Creates a row's detail screen and ties its love report to a reload of that row.
 */
#include "ViewControllers/FeedsListViewController/FeedRowDetail.h"

namespace kvr::feedrowdetail {

std::shared_ptr<FeedDetailViewController> detailOfRow(const std::shared_ptr<FeedsListViewModel>& row, ui::IndexPath path, ui::TableView& table)
{
    auto detail = std::make_shared<FeedDetailViewController>(row, path);
    // Held weakly, so an open detail screen doesn't keep the table alive.
    detail->updateLove = [weakTable = std::weak_ptr<ui::TableView>(std::static_pointer_cast<ui::TableView>(table.shared_from_this()))](
                             ui::IndexPath changed, bool) {
        const auto shown = weakTable.lock();
        // The list may have shrunk meanwhile: row 5 of a five-row section is skipped.
        if (shown && changed.section < shown->numberOfSections() && changed.row < shown->numberOfRows(changed.section))
            shown->reloadRows({changed}, ui::TableViewRowAnimation::None);
    };
    return detail;
}

} // namespace kvr::feedrowdetail
