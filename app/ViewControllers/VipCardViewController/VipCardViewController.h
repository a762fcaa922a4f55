#pragma once
// The bound member card of the café chain: a picture of the card, one row with the bound number
// masked ("*" and its last four characters; "*" and the whole number when it is shorter; nothing
// when the model has none) that opens the binding form to re-bind, and a note on the stores that
// support binding. The account binding opens it with its form model.
#include "ViewControllers/ModifyVipViewController/ModifyVipViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>

namespace kvr {

class VipCardViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr char kCellIdentifier[] = "cell";

    /// `initWIthModel:`
    explicit VipCardViewController(std::shared_ptr<const ModifyVipViewModel> model) : model_(std::move(model)) {}

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    const std::shared_ptr<const ModifyVipViewModel>& modifyVipViewModel() const { return model_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    long numberOfRows(ui::TableView&, long) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return 50; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    std::shared_ptr<ui::View> makeHeaderView();
    std::shared_ptr<ui::View> makeFootView();

    std::shared_ptr<const ModifyVipViewModel> model_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
