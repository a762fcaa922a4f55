#pragma once
// The users who loved the signed-in god's record, twenty a page, under a header row with the god's
// love count. A tap on a user opens that user's profile; the header row opens nothing.
//
// Pages go through the paged-load bookkeeping: a pull-down's page 0 replaces the rows only once it
// has arrived (a failed refresh keeps them), a reply to a superseded load only ends its control, and
// the page number moves on only for a page with entries, so an empty page is asked again.
#include "Models/GodLoveLogViewModel.h"
#include "ViewControllers/UserLovedMeViewController/UserLovedMeHeaderCellTableViewCell.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"

#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class UserLovedMeViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* kPageSize = "20";
    static constexpr const char* kUserCellIdentifier = "UserLovedMeTableViewCellId";
    static constexpr double kRowHeight = 45;

    UserLovedMeViewController();

    void viewDidLoad() override;

    void tableViewHeaderRefresh();
    void tableViewFooterRefresh();
    /// `getGodLoveLogList:`: true reloads from page 0, false asks the page after the last that came
    /// with entries.
    void getGodLoveLogList(bool reload);

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::vector<GodLoveLogViewModel>& dataSource() const { return dataSource_; }
    /// The last page that came back with entries.
    int pageIndex() const { return pages_.pageIndex(); }
    /// The header row, made the first time the table asks for it.
    const std::shared_ptr<UserLovedMeHeaderCellTableViewCell>& userLovedMeHeaderCellTableViewCell() const { return headerCell_; }

    long numberOfSections(ui::TableView&) override { return 1; }
    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(dataSource_.size()) + 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    void pageFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);

    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::AskAgain};
    std::vector<GodLoveLogViewModel> dataSource_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<UserLovedMeHeaderCellTableViewCell> headerCell_;
};

} // namespace kvr
