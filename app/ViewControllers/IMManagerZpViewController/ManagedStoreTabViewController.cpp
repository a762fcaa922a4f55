/*
 * Builds the tab's table on first use and ties its two refresh controls to the subclass's
 * refresh(bool). viewDidLoad puts the table into the view, and the first viewDidAppear starts the
 * header's refresh, which leads to refresh(false). Later appearances start no load by themselves.
 */
#include "ViewControllers/IMManagerZpViewController/ManagedStoreTabViewController.h"

#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "ui/WeakCall.h"

#include <utility>

namespace kvr {

const std::shared_ptr<ui::TableView>& ManagedStoreTabViewController::tableView()
{
    if (!tableView_) {
        tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
        // shared_from_this() needs a shared_ptr that already owns the tab, so tableView() must not
        // be called from a constructor. A call that comes before viewDidLoad creates the same
        // table that viewDidLoad later adds.
        const auto self = std::static_pointer_cast<ManagedStoreTabViewController>(shared_from_this());
        tableView_->setDataSource(self);
        tableView_->setDelegate(self);
    }
    return tableView_;
}

void ManagedStoreTabViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    const auto& table = tableView();
    table->setBackgroundColor(ui::Color::whiteColor());
    view()->addSubview(table);
    table->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &ManagedStoreTabViewController::tableViewHeaderRefresh));
    table->setRefreshFooter(spinnerOnlyFooter(ui::weakAction(this, &ManagedStoreTabViewController::tableViewFooterRefresh)));
}

void ManagedStoreTabViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // The first load waits for the pager to hold the tab: the pager's block does the loading.
    if (std::exchange(firstLoadPending_, false))
        tableView()->refreshHeader()->beginRefreshing();
}

void ManagedStoreTabViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    tableView()->setFrame(view()->bounds());
}

} // namespace kvr
