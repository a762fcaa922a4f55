#pragma once
// The gods of one map marker, one row each (87 points), titled with the count; a row opens the
// god's page. It shows exactly the gods it was given: no request, no refresh, no paging.
#include "Models/Caches/CityCaches.h"
#include "Models/GodModels.h"

#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>
#include <vector>

namespace kvr {

class MapGodListViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 87;
    static constexpr const char* kReuseIdentifier = "SearchedGodListTableViewCellId";

    /// `initWithGods:`.
    explicit MapGodListViewController(std::vector<God> gods) : dataSource(std::move(gods)) {}

    std::vector<God> dataSource;
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(dataSource.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return dataSource.empty() ? 0 : kRowHeight; }
    void willDisplayCell(ui::TableView& table, ui::TableViewCell& cell, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    std::shared_ptr<ui::TableView> tableView_;
    GodCityCache cityCache_;
};

} // namespace kvr
