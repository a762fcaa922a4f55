#pragma once
// The users near the device's position, twenty a page, filtered by gender and by how recently they
// were online. A signed-in user sees the list of the last fetch at once and fetches anew on the
// first opening after a launch or a sign-in, or by pulling; a visitor fetches at every opening and
// keeps a filter only while the screen lives. A row opens the user's profile.
//
// Loads go through the paged-load bookkeeping: a reply to a load that a newer refresh replaced is
// dropped, and a failed or empty further page is asked again with the same number.
#include "Models/NearUsersListViewModel.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"
#include "Views/RemindNoMoreView/RemindNoMoreView.h"

#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class NearUsersViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using Row = std::shared_ptr<NearUsersListViewModel>;
    static constexpr const char* kReuseIdentifier = "NearUsersCellId";
    static constexpr double kRowHeight = 86;
    static constexpr int kPageSize = 20;

    NearUsersViewController();
    ~NearUsersViewController() override;

    /// The list's file in the Documents folder.
    static std::filesystem::path archivePath();

    const std::vector<Row>& dataSource() const { return dataSource_; }
    int pageIndex() const { return pages_.pageIndex(); }
    const std::string& genderString() const { return genderString_; }
    const std::string& lastOnlineTime() const { return lastOnlineTime_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<RemindNoMoreView>& remindNoMoreView() const { return remindNoMoreView_; }

    void viewDidLoad() override;

    void tableViewHeaderRefresh();
    void tableViewFooterRefresh();
    /// Fetches the first page (true) or the next one.
    void getNearUser(bool firstPage);
    void filterButtonAction();

    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    void pageFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    /// Appends the users not listed yet, each where it first appeared.
    void merge(const nlohmann::json& users);
    void archive() const;
    void showFilterState(bool filtered);

    std::vector<Row> dataSource_;
    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::AskAgain};
    std::string genderString_;
    std::string lastOnlineTime_;
    std::vector<std::string> gameListArray_;
    std::shared_ptr<RemindNoMoreView> remindNoMoreView_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
