#pragma once
// A group's member list, the owner first; a tap opens the member's profile. The group's owner
// removes a member by swiping its row (every row but the first): "GetOutGroupMember" behind a
// spinner, and on success the member leaves both this list and the group page's record, so the
// list opened again from that page no longer shows it, and memberRemoved tells the group page.
#include "Models/GroupDetail.h"
#include "ViewControllers/GroupManagementViewController/GroupManagementViewModel.h"

#include "net/Request.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace kvr {

class GroupManagementViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit GroupManagementViewController(std::shared_ptr<GroupDetail> groupDetail);

    /// The group page's record; this screen writes its changes into it.
    const std::shared_ptr<GroupDetail>& groupDetail() const { return groupDetail_; }
    /// One row per member, the owner first; built once from the record, then changed by removals.
    const std::vector<GroupManagementViewModel>& dataSource() const { return dataSource_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    /// Called after each removal the service accepted.
    std::function<void()> memberRemoved;

    void viewDidLoad() override;

    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    bool canEditRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<std::string> titleForDeleteConfirmationButton(ui::TableView&, ui::IndexPath) override;
    void commitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle style, ui::IndexPath path) override;

private:
    static std::vector<GroupManagementViewModel> ownerFirstRows(const GroupDetail& group);
    void removeMember(const std::shared_ptr<UserInGroup>& member);
    void removalAnswered(const std::shared_ptr<UserInGroup>& member, const std::shared_ptr<net::Request>& request);

    std::shared_ptr<GroupDetail> groupDetail_;
    std::vector<GroupManagementViewModel> dataSource_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
