/*
 * Lists the session's stores in a table, ticks the current one and reports the one tapped. The
 * rows are read from MySelfSingleton each time the table asks, while the ticked row is worked out
 * once, in viewDidLoad, by comparing store ids. A tap pops the screen and then calls
 * selectedStore.
 */
#include "ViewControllers/SwitchStoreViewController/SwitchStoreViewController.h"

#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"

#include "ui/NavigationController.h"

namespace kvr {

// A null store is replaced by an empty one, so store_ is never null and viewDidLoad can read its
// id without a check.
SwitchStoreViewController::SwitchStoreViewController(std::shared_ptr<Store> store)
    : store_(store ? std::move(store) : std::make_shared<Store>())
{
    // The view starts below the navigation bar, so the table filling it shows its first store there.
    edgesForExtendedLayout = ui::RectEdge::None;
}

// The table is built on first use and not in the constructor, because shared_from_this works only
// once a shared_ptr owns the screen.
const std::shared_ptr<ui::TableView>& SwitchStoreViewController::tableView()
{
    if (!tableView_) {
        tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Plain);
        const auto self = std::static_pointer_cast<SwitchStoreViewController>(shared_from_this());
        tableView_->setDataSource(self);
        tableView_->setDelegate(self);
    }
    return tableView_;
}

void SwitchStoreViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Switch Store"));
    tableView()->setTableFooterView(std::make_shared<ui::View>());
    view()->addSubview(tableView());
    const auto& stores = MySelfSingleton::sharedInstance().store_list();
    for (size_t row = 0; row < stores.size(); ++row) {
        // Entries in the list may be null and are skipped. Without a match index_ keeps its 0, so
        // the first row carries the tick.
        if (stores[row] && stores[row]->store_id == store_->store_id) {
            index_ = row;
            break;
        }
    }
}

void SwitchStoreViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    tableView()->setFrame(view()->bounds());
}

long SwitchStoreViewController::numberOfRows(ui::TableView&, long)
{
    return static_cast<long>(MySelfSingleton::sharedInstance().store_list().size());
}

std::shared_ptr<ui::TableViewCell> SwitchStoreViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "SwitchStoreCell");
    const auto& store = MySelfSingleton::sharedInstance().store_list().at(static_cast<size_t>(path.row));
    cell->textLabel()->setFont(ui::Font::systemFont(14));
    // A null entry still takes up a row, with an empty title, so that row numbers and list
    // positions stay equal.
    cell->textLabel()->setText(store ? store->store_name.value_or("") : "");
    cell->setAccessoryType(static_cast<size_t>(path.row) == index_ ? ui::TableViewCellAccessoryType::Checkmark
                                                                    : ui::TableViewCellAccessoryType::None);
    return cell;
}

void SwitchStoreViewController::didSelectRow(ui::TableView&, ui::IndexPath path)
{
    const auto& stores = MySelfSingleton::sharedInstance().store_list();
    if (path.row < 0 || static_cast<size_t>(path.row) >= stores.size())
        return;
    // The pointer is copied out of the list, so the choice stays valid even if the list changes
    // during the pop or the callback.
    const auto chosen = stores[static_cast<size_t>(path.row)];
    // Keep this screen alive until its answer is given: popping may release it.
    const auto self = shared_from_this();
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
    if (selectedStore)
        selectedStore(chosen);
}

} // namespace kvr
