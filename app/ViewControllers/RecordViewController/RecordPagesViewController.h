#pragma once
// What the app account's journal and the member account's payment records share: a grouped table of
// RechargeRecordTableViewCell rows, 62 pt each, twenty entries a page, pull to refresh and load more,
// and the "mingxi" picture while the list is empty. The header starts refreshing as the view loads.
//
// Pages go through the paged-load bookkeeping: a refresh replaces the rows only when its first page
// arrives (a failed refresh keeps the rows and the index); a further page moves the index only when
// it holds entries, so an empty one is asked again; a reply to a load that a refresh or a kind change
// replaced is dropped; every reply and every failure ends the control that started its load, and a
// refused page shows the reply's "msg" for 0.5 s. There is no end-of-list state.
#include "Views/KvrPagedLoad/KvrPagedLoad.h"

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class RechargeRecordTableViewCell;
struct KvrResult;

class RecordPagesViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr char kPageSize[] = "20";
    static constexpr char kEmptyImage[] = "mingxi";
    static constexpr double kRecordRowHeight = 62;
    static constexpr double kRefusedSeconds = 0.5;

    void viewDidLoad() override;

    void tableViewHeaderRefresh();
    void tableViewFooterRefresh();

    /// The last page that arrived.
    int pageIndex() const { return pages_.pageIndex(); }
    const ui::TableViewPtr& tableView() const { return tableView_; }

    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView& table, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

protected:
    /// Loads the first page (true) or the one after the last that arrived (false).
    void loadPage(bool refresh);
    /// The earlier loads no longer count; the header refreshes from the first page.
    void restartFromFirstPage();

    /// The request for page `pageNo` (decimal text).
    virtual std::shared_ptr<net::Request> pageRequest(const std::string& pageNo) = 0;
    /// The rows of an arrived page ("result" as sent, a list); `replace` for a first page.
    virtual void takeRows(const nlohmann::json& rows, bool replace) = 0;
    virtual size_t rowCount() const = 0;
    /// Fills the three labels of a configured cell for row `row`.
    virtual void fillCell(RechargeRecordTableViewCell& cell, size_t row) = 0;

private:
    void pageReplied(const KvrPagedLoad::Ticket& ticket, const KvrResult& reply);
    void pageFailed(const KvrPagedLoad::Ticket& ticket, int status);

    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::AskAgain};
    ui::TableViewPtr tableView_;
};

} // namespace kvr
