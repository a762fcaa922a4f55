#pragma once
// Bringing people into a group: the group's card, then rows to invite friends of the app (the
// friend picker) or WeChat friends, and to share the group to the WeChat timeline. A WeChat share
// carries the group's thumbnail; without one (no picture, or one that failed to load in this run)
// the WeChat rows do nothing. The screen keeps only the record it was made with.
#include "Models/GroupDetail.h"
#include "ViewControllers/InviteFriendsJoinGroupViewController/InviteFriendsJoinGroupTableViewCell.h"
#include "ViewControllers/InviteFriendsJoinGroupViewController/InviteFriendsJoinGroupViewModel.h"

#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>

namespace kvr {

class InviteFriendsJoinGroupViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr int kShareToWeChatSession = 1;
    static constexpr int kShareToWeChatTimeline = 2;

    /// `initWithGroupDetail:`
    explicit InviteFriendsJoinGroupViewController(std::shared_ptr<GroupDetail> groupDetail);
    ~InviteFriendsJoinGroupViewController() override;

    const std::shared_ptr<GroupDetail>& groupDetail() const { return groupDetail_; }
    const InviteFriendsJoinGroupViewModel& inviteFriendsJoinGroupViewModel();
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    // The four rows, each made on first use and shown for its row every time.
    const std::shared_ptr<InviteFriendsJoinGroupTableViewCell>& inviteFriendsJoinGroupTableViewCell();
    const std::shared_ptr<ui::TableViewCell>& inviteKvrFriendsCell();
    const std::shared_ptr<ui::TableViewCell>& inviteWeChatFriendsCell();
    const std::shared_ptr<ui::TableViewCell>& shareToWeChatTimeLineCell();

    void viewDidLoad() override;
    /// Shares the group to a WeChat chat (kShareToWeChatSession) or the timeline (kShareToWeChatTimeline).
    void shareGroup(int mode);

    long numberOfSections(ui::TableView&) override;
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long section) override;
    std::optional<std::string> titleForHeader(ui::TableView&, long section) override;
    std::optional<double> heightForFooter(ui::TableView&, long section) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    static const std::shared_ptr<ui::TableViewCell>& textRow(std::shared_ptr<ui::TableViewCell>& cell, const std::string& text);

    std::shared_ptr<GroupDetail> groupDetail_;
    std::unique_ptr<InviteFriendsJoinGroupViewModel> inviteFriendsJoinGroupViewModel_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<InviteFriendsJoinGroupTableViewCell> inviteFriendsJoinGroupTableViewCell_;
    std::shared_ptr<ui::TableViewCell> inviteKvrFriendsCell_;
    std::shared_ptr<ui::TableViewCell> inviteWeChatFriendsCell_;
    std::shared_ptr<ui::TableViewCell> shareToWeChatTimeLineCell_;
};

} // namespace kvr
