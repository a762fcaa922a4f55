#pragma once
// The stores the user manages, in the session's order, the current one ticked; choosing one goes
// back and hands it to `selectedStore` (the current store too).
#include "Models/StoreModels.h"

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace kvr {

class SwitchStoreViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    /// `initWithStore:`: the store current when opened.
    explicit SwitchStoreViewController(std::shared_ptr<Store> store);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    long numberOfRows(ui::TableView&, long) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    std::function<void(std::shared_ptr<Store>)> selectedStore;
    const std::shared_ptr<Store>& store() const { return store_; }
    /// The row of the current store in the session's list (0 when it is not there).
    size_t index() const { return index_; }
    const std::shared_ptr<ui::TableView>& tableView();

private:
    std::shared_ptr<Store> store_;
    size_t index_ = 0;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
