/*
 * Lists a group's members and lets its owner remove them. The rows are built once in the
 * constructor from the shared record, and the table callbacks index into them by row. A removal
 * runs from commitEditingStyle through removeMember to the service, and only an accepted answer in
 * removalAnswered changes the rows, the record and the table, in that order. Rows and record must
 * change together, since the page that supplied the record keeps using it.
 */
#include "ViewControllers/GroupManagementViewController/GroupManagementViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/GroupManagementViewController/GroupManagementTableViewCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kGroupManagementHudSeconds = 0.5;

} // namespace

// dataSource_ is built from groupDetail_, which works because groupDetail_ is declared, and so
// initialised, first.
GroupManagementViewController::GroupManagementViewController(std::shared_ptr<GroupDetail> groupDetail)
    : groupDetail_(groupDetail ? std::move(groupDetail) : std::make_shared<GroupDetail>()), dataSource_(ownerFirstRows(*groupDetail_))
{
}

std::vector<GroupManagementViewModel> GroupManagementViewController::ownerFirstRows(const GroupDetail& group)
{
    // Each owner met goes to the front, so with several the last of them leads the list.
    std::vector<GroupManagementViewModel> rows;
    for (const auto& member : group.members) {
        // Members A, B (owner), C become B, A, C; those without the owner role keep their order.
        if (member && member->role == "1")
            rows.emplace(rows.begin(), member);
        else
            rows.emplace_back(member);
    }
    return rows;
}

void GroupManagementViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle("群组成员");
    edgesForExtendedLayout = ui::RectEdge::None;
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    // shared_from_this needs a shared_ptr that already owns the controller, so this cannot move
    // into the constructor.
    const auto self = std::static_pointer_cast<GroupManagementViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
}

// ---- Rows ----

long GroupManagementViewController::numberOfRows(ui::TableView&, long) { return static_cast<long>(dataSource_.size()); }

std::shared_ptr<ui::TableViewCell> GroupManagementViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // The cast gives null both when there is no cell to reuse and when it is of another type;
    // either way a new one is made.
    auto cell = std::dynamic_pointer_cast<GroupManagementTableViewCell>(table.dequeueReusableCell(GroupManagementTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<GroupManagementTableViewCell>();
    cell->configWithGroupManagementViewModel(dataSource_.at(static_cast<size_t>(path.row)));
    return cell;
}

std::optional<double> GroupManagementViewController::heightForRow(ui::TableView&, ui::IndexPath) { return GroupManagementTableViewCell::kRowHeight; }

void GroupManagementViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (auto* navigation = navigationController())
        navigation->pushViewController(
            std::make_shared<UserProfileDetailViewController>(dataSource_.at(static_cast<size_t>(path.row)).userInGroup->user_token), true);
}

// ---- Removing a member ----

bool GroupManagementViewController::canEditRow(ui::TableView&, ui::IndexPath path)
{
    // The viewer must own the group, and row 0 is kept out because ownerFirstRows puts the owner
    // there. A missing relation compares unequal, so it allows no editing.
    return groupDetail_->user_group_relation == "1" && path.row != 0;
}

std::optional<std::string> GroupManagementViewController::titleForDeleteConfirmationButton(ui::TableView&, ui::IndexPath)
{
    return localizedString("Remove from group");
}

void GroupManagementViewController::commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style, ui::IndexPath path)
{
    // The permission is checked again here, so a commit for a row that may not be edited sends
    // nothing.
    if (style == ui::TableViewCellEditingStyle::Delete && canEditRow(table, path))
        removeMember(dataSource_.at(static_cast<size_t>(path.row)).userInGroup);
}

void GroupManagementViewController::removeMember(const std::shared_ptr<UserInGroup>& member)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    // Both callbacks hold the controller, so it outlives the wait. The member is captured instead
    // of its row number, which may shift if another removal is answered first.
    const auto self = std::static_pointer_cast<GroupManagementViewController>(shared_from_this());
    std::make_shared<GetOutGroupMemberRequest>(MySelfSingleton::sharedInstance().token(), member->group_member_id)
        ->start([self, member](const auto& request) { self->removalAnswered(member, request); },
                [self](const std::shared_ptr<net::Request>& request) {
                    // Without an answer the rows and the record stay as they were.
                    ui::ProgressHUD::hideAllForView(*self->view(), true);
                    KVR_LOGW("removing a group member got no answer (HTTP {})", request->responseStatusCode());
                });
}

void GroupManagementViewController::removalAnswered(const std::shared_ptr<UserInGroup>& member, const std::shared_ptr<net::Request>& request)
{
    // The spinner goes first, since hiding all HUDs later would also take down the refusal message
    // shown below.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kGroupManagementHudSeconds);
        return;
    }
    // Matched by pointer, not by content. If the row has already gone, nothing is deleted and
    // memberRemoved is not called again.
    const auto row = std::find_if(dataSource_.begin(), dataSource_.end(), [&](const auto& model) { return model.userInGroup == member; });
    if (row == dataSource_.end())
        return;
    // The path is computed before erase, which invalidates `row`.
    const ui::IndexPath path{0, static_cast<long>(row - dataSource_.begin())};
    dataSource_.erase(row);
    std::erase(groupDetail_->members, member);
    // The rows are already one shorter here, so numberOfRows agrees with the deletion.
    tableView_->deleteRows({path}, ui::TableViewRowAnimation::Automatic);
    if (memberRemoved)
        memberRemoved();
}

} // namespace kvr
