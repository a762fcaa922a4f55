#pragma once
// The groups near the device's last known position, twenty a page, in sections by place: a page's
// places in the order they first appear, its first place continuing the list's last section when
// that is the same place. Groups without a place form a section without a header. A tag filter
// narrows the list; the create button starts a new group (a visitor is sent to the login, and
// without a GPS city a notice says why nothing opens). A row opens the group's page.
//
// A signed-in user sees the list of the last fetch at once and fetches anew on the first opening
// after a launch or a sign-in, or by pulling; a visitor never reads the kept list, fetches at every
// opening and keeps a filter only while the screen lives. The kept list is written after every page
// that arrives. Replies hold the screen: a page that arrives after the user left is still kept.
//
// Loads go through the paged-load bookkeeping: a refresh keeps the rows until its first page
// arrives, a reply to a load that a newer refresh replaced only ends its control, and the page index
// moves on only when a page arrives (an empty further page is asked again). Shown from the kept
// list, the next further page follows the whole pages kept; a group already listed is not added again.
#include "Models/NearGroupsListViewModel.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"
#include "Views/RemindNoMoreView/RemindNoMoreView.h"

#include "ui/Button.h"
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

struct GroupFilterSetting;

class NearGroupsViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using Row = std::shared_ptr<NearGroupsListViewModel>;
    using Section = std::vector<Row>;
    static constexpr const char* kReuseIdentifier = "NearGroupsCellId";
    static constexpr int kPageSize = 20;
    static constexpr const char* kMemberCount = "1-200";
    static constexpr double kHeaderHeight = 30;

    NearGroupsViewController();
    ~NearGroupsViewController() override;

    /// The kept list's file in the Documents folder.
    static std::filesystem::path archivePath();

    const std::vector<Section>& superDataSource() const { return superDataSource_; }
    /// The rows of the last page that arrived, in the server's order.
    const std::vector<Row>& dataSource() const { return dataSource_; }
    /// The distinct places of the last page that arrived, in the order they first appear.
    const std::vector<std::string>& poiDataSource() const { return poiDataSource_; }
    int pageIndex() const { return pages_.pageIndex(); }
    /// The tag values every load sends ("" for all).
    const std::vector<std::string>& tags() const { return tags_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<RemindNoMoreView>& remindNoMoreView() const { return remindNoMoreView_; }
    const std::shared_ptr<ui::Button>& filterButton() const { return filterButton_; }
    const std::shared_ptr<ui::Button>& createGroupButton() const { return createGroupButton_; }

    void viewDidLoad() override;

    void tableViewHeaderRefresh();
    void tableViewFooterRefresh();
    /// Fetches the first page (true) or the next one.
    void getNearGroup(bool firstPage);
    void filterButtonAction();
    void createGroupButtonAction();
    /// True for a visitor, who is sent to the login screen of the main tab bar.
    bool mainTabBarControllerShowLoginViewController();
    /// Each text of `texts` once, where it first appears.
    static std::vector<std::string> arrayWithMemberIsOnly(const std::vector<std::string>& texts);

    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override;
    std::optional<double> heightForHeader(ui::TableView& table, long section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void showKeptList();
    void buildBarButtons();
    void showFilterState();
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    void pageFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    /// Adds a page's groups to the sections.
    void merge(const nlohmann::json& groups);
    /// The group already stands in one of the sections.
    bool isListed(const Group& group) const;
    void archive() const;
    void filterChosen(const GroupFilterSetting& setting);

    std::vector<Section> superDataSource_;
    std::vector<Row> dataSource_;
    std::vector<std::string> poiDataSource_;
    std::vector<std::string> tags_;
    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::AskAgain};
    std::shared_ptr<RemindNoMoreView> remindNoMoreView_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Button> filterButton_;
    std::shared_ptr<ui::Button> createGroupButton_;
};

} // namespace kvr
