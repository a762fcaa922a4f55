#pragma once
// What the account is bound to: the phone (masked, as it was when the row was built) and the member
// card of the café chain. Not bound ("isbind" "0"): a red badge offering the server's
// "bind_give_money" (none when that is empty), and the row opens the binding form. Bound ("1"): the
// masked card number, and the row opens the card. Any other value leaves the card row bare and its
// tap does nothing.
#include "ViewControllers/ModifyVipViewController/ModifyVipViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>

namespace kvr {

class AccountBindingViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    AccountBindingViewController();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    long numberOfRows(ui::TableView&, long) override { return 2; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return 50; }
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 10; }
    std::optional<double> heightForFooter(ui::TableView&, long) override { return 0.01; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::TableViewCell>& iphoneNumberCell();
    const std::shared_ptr<ui::TableViewCell>& vipCell();
    const std::shared_ptr<ui::Label>& phoneDetailLabel() const { return phoneDetailLabel_; }
    const std::shared_ptr<ui::ImageView>& redImg() const { return redImg_; }
    const std::shared_ptr<ui::Label>& cardLabel() const { return cardLabel_; }
    const std::shared_ptr<ui::Label>& vipDetailLabel() const { return vipDetailLabel_; }
    const std::shared_ptr<ModifyVipViewModel>& modifyVipViewModel();

private:
    void setUpVipCell();

    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::TableViewCell> iphoneNumberCell_;
    std::shared_ptr<ui::TableViewCell> vipCell_;
    std::shared_ptr<ui::Label> phoneDetailLabel_;
    std::shared_ptr<ui::ImageView> redImg_;
    std::shared_ptr<ui::Label> cardLabel_;
    std::shared_ptr<ui::Label> vipDetailLabel_;
    std::shared_ptr<ModifyVipViewModel> modifyVipViewModel_;
};

} // namespace kvr
