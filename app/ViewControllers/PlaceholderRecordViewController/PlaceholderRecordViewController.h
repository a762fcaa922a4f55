#pragma once
// The second tab of the store manager's pager: the managed store's seat reservations, each row as
// tall as its nickname needs, loaded page by page by the pager's seat-reservation block.
#include "ViewControllers/IMManagerZpViewController/ManagedStoreTabViewController.h"
#include "ViewControllers/PlaceholderRecordViewController/PlaceholderViewModel.h"

#include <memory>
#include <vector>

namespace kvr {

class PlaceholderRecordViewController : public ManagedStoreTabViewController {
public:
    using Rows = std::vector<std::shared_ptr<PlaceholderViewModel>>;

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(dataSource_->size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;

    const std::shared_ptr<Rows>& dataSource() const { return dataSource_; }

protected:
    void refresh(bool loadMore) override;

private:
    std::shared_ptr<Rows> dataSource_ = std::make_shared<Rows>();
};

} // namespace kvr
