#pragma once
// The groups the user belongs to, owned and joined together in the server's order ("GetUserGroup",
// at most 100), opened from the contacts screen's "群组" row. The list is kept in
// ".contactGroupsArchiver" and shown at once; the first visit after a launch or a sign-in reloads
// it, later ones come back at the offset the list was left at (within the list). Where the
// settings show team activities ("is_view_createteam" "1"), a second section "一键组队" lists the
// rows of ".teamActivityListArchiver", a file nothing writes; its rows are blank and do nothing,
// and the two headers show only while it has rows. A group opens its detail page.
#include "Models/NearGroupsListViewModel.h"

#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class ContactGroupViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* kCellId = "NearGroupsCellId";
    static constexpr const char* kPageSize = "100";

    ContactGroupViewController();
    ~ContactGroupViewController() override;

    static std::filesystem::path groupsArchivePath();
    static std::filesystem::path teamActivityArchivePath();

    const std::vector<std::shared_ptr<NearGroupsListViewModel>>& dataSource() const { return dataSource_; }
    bool isShowTeamActivity() const { return isShowTeamActivity_; }
    const std::vector<nlohmann::json>& teamActivityDataSource() const { return teamActivityDataSource_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    /// The pull's action.
    void tableViewHeaderRefresh() { getFirstPageGroup(); }
    void getFirstPageGroup();

    long numberOfSections(ui::TableView& table) override;
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override;
    std::optional<double> heightForHeader(ui::TableView& table, long section) override;
    std::optional<double> heightForFooter(ui::TableView& table, long section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void buildViews();
    void restoreArchives();
    void restoreOffset();
    void groupsArrived(const std::shared_ptr<net::Request>& request);
    void endRefreshing();

    std::vector<std::shared_ptr<NearGroupsListViewModel>> dataSource_;
    bool isShowTeamActivity_ = false;
    std::vector<nlohmann::json> teamActivityDataSource_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
