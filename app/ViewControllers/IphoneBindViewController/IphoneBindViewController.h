#pragma once
// The bound phone: a picture over one row that shows the session's number masked and opens the
// change of number. The number is read each time the screen is about to appear, so a change made
// on the next screen shows on return.
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>

namespace kvr {

class IphoneBindViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    IphoneBindViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    long numberOfRows(ui::TableView&, long) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return 50; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

private:
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
