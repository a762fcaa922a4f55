#pragma once
// The god's income: the balance still to withdraw, the total income and the amount withdrawn (from
// the session's god profile, in exact decimal), the journal in week groups ("GetGodJournalList",
// pages of 20, pull down for page 0 and the member data, pull up for the next page), a withdraw
// button that works on Mondays only (its look is fixed when the screen loads), and "Settings" for
// the bank account of withdrawals.
//
// One journal load runs at a time: a pull made while one runs starts nothing, and every end of a
// load stops both controls. The loaded records stay until page 0 arrives, and the page index moves
// only when a page arrives; an empty later page is asked for again on the next pull.
#include "ViewControllers/GetCashViewController/MemberInfoRefreshing.h"
#include "ViewControllers/IncomeOfGodViewController/IncomeWeekGroups.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

struct KvrResult;

class IncomeOfGodViewController : public ui::ViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public MemberInfoRefreshing {
public:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    void tableViewHeaderRefresh();
    void tableViewFooterRefresh();
    /// Page 0 (YES) or the next page (NO) of the journal.
    void getMyselfGodIncome(bool firstPage);
    /// Fetches the member data: YES writes the amounts again, NO opens the bank settings with it.
    void godIncomeSettingsShouldPush(bool shouldPush) override;
    void getCashButtonClick();
    void settingsButtonAction() { godIncomeSettingsShouldPush(false); }

    long numberOfSections(ui::TableView&) override { return static_cast<long>(dataSource_.size()); }
    long numberOfRows(ui::TableView&, long section) override
    {
        return static_cast<long>(dataSource_.at(static_cast<size_t>(section)).records.size());
    }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return 45; }
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 22; }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView&, long section) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override { return 0.01; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override { table.deselectRow(path, true); }

    const std::vector<std::shared_ptr<MyselfGodIncomeViewModel>>& rawDataSource() const { return rawDataSource_; }
    const std::vector<IncomeWeekGroup>& dataSource() const { return dataSource_; }
    bool isRefresh() const { return isRefresh_; }
    const KvrPagedLoad& pages() const { return pages_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const ui::LabelPtr& balanceCountLabel() const { return balanceCountLabel_; }
    const ui::LabelPtr& incomeCountLabel() const { return incomeCountLabel_; }
    const ui::LabelPtr& withdrawDepositCountLabel() const { return withdrawDepositCountLabel_; }
    const std::shared_ptr<ui::Button>& getCashButton() const { return getCashButton_; }

private:
    std::shared_ptr<IncomeOfGodViewController> self();
    void buildHeader();
    void buildGetCashButton();
    void showAmounts();
    void journalArrived(const KvrPagedLoad::Ticket& ticket, const KvrResult& reply);
    void journalFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    void endLoad();
    void memberInfoArrived(bool shouldPush, const KvrResult& reply);
    void push(const std::shared_ptr<ui::ViewController>& screen);

    std::vector<std::shared_ptr<MyselfGodIncomeViewModel>> rawDataSource_;
    std::vector<IncomeWeekGroup> dataSource_;
    KvrPagedLoad pages_;
    bool isRefresh_ = false;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> headerView_;
    ui::LabelPtr balanceCountLabel_;
    ui::LabelPtr incomeCountLabel_;
    ui::LabelPtr withdrawDepositCountLabel_;
    std::shared_ptr<ui::Button> getCashButton_;
};

} // namespace kvr
