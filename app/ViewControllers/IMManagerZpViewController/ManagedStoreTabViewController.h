#pragma once
// What the two tabs of the store manager's pager share: a white grouped table filling the page,
// its pull-to-refresh header and spinner-only load-more footer, a first load when the tab first shows,
// the tab title the pager gives, and rows that only deselect. The loading itself is the pager's:
// a tab hands its table, the load's kind and its row list to the pager's refresh block for it.
#include "Vender/ZpPagerTabStrip/ZpPagerTabStripViewController.h"

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvr {

/// A tab's refresh block: (its table, load more (true) or refresh from the top (false), its rows).
template <typename RowModel>
using ManagedStoreRefreshBlock = std::function<void(const std::shared_ptr<ui::TableView>& table, bool loadMore,
                                                    const std::shared_ptr<std::vector<std::shared_ptr<RowModel>>>& rows)>;

class ManagedStoreTabViewController : public ui::ViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate,
                                      public ZpPagerTabStripChildItem {
public:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewDidAppear(bool animated) override;
    std::string titleForPagerTabStripViewController(ZpPagerTabStripViewController&) override { return pagerTabStripTitle; }

    void tableViewHeaderRefresh() { refresh(false); }
    void tableViewFooterRefresh() { refresh(true); }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override { table.deselectRow(path, true); }

    std::string pagerTabStripTitle;
    const std::shared_ptr<ui::TableView>& tableView();

protected:
    /// Hands the load to the parent pager's block; nothing without one.
    virtual void refresh(bool loadMore) = 0;

private:
    std::shared_ptr<ui::TableView> tableView_;
    bool firstLoadPending_ = true;
};

} // namespace kvr
