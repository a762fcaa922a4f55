#pragma once
// A member's settings of a group: whether the group's chat team notifies of new messages (kept by
// the chat service), whether the group chat shows member nicknames (kept on the phone under the
// group's id) and the button that leaves the group ("LeaveGroup"; on success back to the root of
// the stack, the group page included).
#include "Models/GroupDetail.h"
#include "ViewControllers/GroupSettingsParts/GroupTeamNotify.h"
#include "Views/KvrSwitch/KvrSwitch.h"

#include "net/Request.h"
#include "ui/Button.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>

namespace kvr {

class GroupSettingsMemberViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit GroupSettingsMemberViewController(std::shared_ptr<GroupDetail> groupDetail)
        : groupDetail_(groupDetail ? std::move(groupDetail) : std::make_shared<GroupDetail>())
    {
    }

    /// The group page's record.
    const std::shared_ptr<GroupDetail>& groupDetail() const { return groupDetail_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<KvrSwitch>& groupMessageIsNotificationSwitch() const { return groupMessageIsNotificationSwitch_; }
    const std::shared_ptr<KvrSwitch>& groupIsShowMemberNickNameSwitch() const { return groupIsShowMemberNickNameSwitch_; }
    const std::shared_ptr<ui::Button>& quitGroupButton() const { return quitGroupButton_; }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    long numberOfRows(ui::TableView&, long) override { return 2; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    bool shouldHighlightRow(ui::TableView&, ui::IndexPath) override { return false; }

    void groupMessageIsNotificationSwitchAction();
    void groupIsShowMemberNickNameAction();
    void quitGroupButtonAction();

private:
    static std::shared_ptr<KvrSwitch> settingSwitch();
    static std::shared_ptr<ui::TableViewCell> settingCell(const std::shared_ptr<KvrSwitch>& accessory);
    void leaveGroup();
    void leaveAnswered(const std::shared_ptr<net::Request>& request);

    std::shared_ptr<GroupDetail> groupDetail_;
    std::shared_ptr<GroupTeamNotify> notify_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<KvrSwitch> groupMessageIsNotificationSwitch_;
    std::shared_ptr<KvrSwitch> groupIsShowMemberNickNameSwitch_;
    std::shared_ptr<ui::TableViewCell> groupMessageIsNotificationCell_;
    std::shared_ptr<ui::TableViewCell> groupIsShowMemberNickNameCell_;
    std::shared_ptr<ui::Button> quitGroupButton_;
};

} // namespace kvr
