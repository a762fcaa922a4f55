#pragma once
// The group more sheet: a bottom panel of three rows over the dimmed group page: the invite row
// (app friends, WeChat chat, WeChat timeline), the action row ("群设置") and the cancel row. It acts
// on nothing itself: each button calls the opener's block of its role, read at the moment of the
// tap; the cancel row and every tap no button takes (above the panel, an empty part of a row) call
// kvrMoreCancelBlock once. It never closes itself. The invite buttons stay hidden while the group's
// share thumbnail is missing, and the panel is then shorter by the buttons' part of the row.
#include "ViewControllers/GroupDetailViewController/GroupDetailViewModel.h"
#include "ViewControllers/KVRGroupMoreViewController/KVRGroupMoreActionCell.h"
#include "ViewControllers/KVRGroupMoreViewController/KVRInviteFriendCell.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreCancelCell.h"

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace kvr {

class KVRGroupMoreViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    KVRGroupMoreViewController(std::shared_ptr<GroupDetailViewModel> groupDetailViewModel, std::function<void()> kvrMoreCancelBlock);

    std::function<void()> inviteKvrFriendBlock;
    std::function<void()> inviteWeixinSessionBlock;
    std::function<void()> inviteWeixinTimelineBlock;
    std::function<void()> kvrMoreCancelBlock;
    std::function<void()> groupSettingBlock;

    const std::shared_ptr<GroupDetailViewModel>& groupDetailViewModel() const { return groupDetailViewModel_; }
    bool imageIsNil() const { return imageIsNil_; }
    const std::shared_ptr<ui::TableView>& tableView();
    const std::shared_ptr<KVRInviteFriendCell>& kvrInviteFriendCell();
    const std::shared_ptr<KVRGroupMoreActionCell>& kvrGroupMoreActionCell();
    const std::shared_ptr<KvrMoreCancelCell>& kvrMoreCancelCell();

    /// Switches the invite row between full and title only, resizes the panel and reloads it.
    void reloadTableViewWithImageIsNil(bool imageIsNil);
    void backgroundViewTapAction();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    long numberOfSections(ui::TableView&) override { return 2; }
    long numberOfRows(ui::TableView&, long section) override { return section == 0 ? 2 : 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath) override;
    void didSelectRow(ui::TableView&, ui::IndexPath path) override;

private:
    void constrainTable();
    /// A block that calls the sheet's block `role` as it is at the moment of the call.
    std::function<void()> forwardTo(std::function<void()> KVRGroupMoreViewController::*role);

    std::shared_ptr<GroupDetailViewModel> groupDetailViewModel_;
    bool imageIsNil_ = false;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<KVRInviteFriendCell> inviteFriendCell_;
    std::shared_ptr<KVRGroupMoreActionCell> actionCell_;
    std::shared_ptr<KvrMoreCancelCell> cancelCell_;
};

} // namespace kvr
