#pragma once
// The groups near the device's position, narrowed by the group tags of the filter. This is the
// list's first form: it keeps the filter (read from the saved record when it loads, changed through
// the filter screen, shown by the filter button's image) and refreshes on a new choice; the rows
// themselves come with the nearby-groups list.
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct GroupFilterSetting;

class NearGroupsViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    void viewDidLoad() override;

    /// The tags the list is narrowed to ("" for all).
    const std::vector<std::string>& selectedArray() const { return selectedArray_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    /// Opens the filter with one section of the cached tags.
    void filterButtonAction();
    /// The pull-to-refresh action.
    void tableViewHeaderRefresh();

    long numberOfRows(ui::TableView&, long) override { return 0; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath) override { return nullptr; }

private:
    void filterChosen(const GroupFilterSetting& setting);
    void showFilterState(bool filtered);

    std::vector<std::string> selectedArray_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
