#pragma once
// The mention picker of a group chat: under its own top bar ("选择提醒的人", with a cancel button)
// it loads the group's members from the server and lists them. Choosing one posts the chat's
// "chooseAtMemberNotification" with that member, once, and closes. A refusal shows the server's
// message and leaves the bar alone until cancelled; a request that gets no answer says so and
// closes by itself 2 s later. Presented modally; it dismisses itself.
#include "Models/GroupDetail.h"

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace net {
class Request;
}

namespace kvr {

class GroupMemberViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "选择提醒的人";
    static constexpr const char* kLoadFailedText = "获取群成员失败,自动返回上层";
    static constexpr double kTopBarHeight = 64;
    static constexpr double kRowHeight = 44;
    static constexpr double kRefusalSeconds = 0.5;
    static constexpr double kLoadFailedSeconds = 2;

    /// `group`: the group's id, as the server knows it. Nothing loads before the view does.
    explicit GroupMemberViewController(std::optional<std::string> group) : currentGroupId_(std::move(group)) {}

    const std::optional<std::string>& currentGroupId() const { return currentGroupId_; }
    /// The group as loaded; none before a successful load.
    const std::shared_ptr<GroupDetail>& currentGroupDetail() const { return currentGroupDetail_; }

    // The parts, each made on first use.
    const std::shared_ptr<ui::View>& topView();
    const ui::LabelPtr& titleLab();
    /// Added to the view once the members have arrived, below the top bar.
    const std::shared_ptr<ui::TableView>& tableView();
    /// A new cancel button on each call, as wide as its title needs.
    ui::ButtonPtr backBtn();

    void viewDidLoad() override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
    void closeMe();

    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void loadMembers();
    void membersArrived(const std::shared_ptr<net::Request>& request);
    void membersFailed(const std::shared_ptr<net::Request>& request);
    void showTable();
    /// The member shown in `row`; none outside the list.
    std::shared_ptr<UserInGroup> memberAt(long row) const;

    std::optional<std::string> currentGroupId_;
    std::shared_ptr<GroupDetail> currentGroupDetail_;
    std::shared_ptr<ui::View> topView_;
    ui::LabelPtr titleLab_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
