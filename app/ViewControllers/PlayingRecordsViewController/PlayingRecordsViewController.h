#pragma once
// The first tab of the store manager's pager: the managed store's play orders, 113-pt rows under
// an empty 30-pt header, loaded page by page by the pager's playing-records block.
#include "ViewControllers/IMManagerZpViewController/ManagedStoreTabViewController.h"
#include "ViewControllers/PlayingRecordsViewController/PlayingRecordsViewModel.h"

#include <memory>
#include <vector>

namespace kvr {

class PlayingRecordsViewController : public ManagedStoreTabViewController {
public:
    using Rows = std::vector<std::shared_ptr<PlayingRecordsViewModel>>;

    void viewDidLoad() override;

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(dataSource_->size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 30; }

    const std::shared_ptr<Rows>& dataSource() const { return dataSource_; }

protected:
    void refresh(bool loadMore) override;

private:
    std::shared_ptr<Rows> dataSource_ = std::make_shared<Rows>();
};

} // namespace kvr
