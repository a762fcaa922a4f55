/*
 * Shows a table at the bottom of the screen and turns taps on it into calls of the opener's
 * blocks. The table and its three cells are made on first use and then kept, so the table gets the
 * same cell objects after every reload. The view model supplies the heights, and imageIsNil_ picks
 * between the full and the short invite row. Both constrainTable and heightForRow read that flag
 * and must agree, or the panel would not fit its rows. reloadTableViewWithImageIsNil changes it
 * and brings both up to date.
 */
#include "ViewControllers/KVRGroupMoreViewController/KVRGroupMoreViewController.h"

#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"

#include "ui/ConstraintMaker.h"
#include "ui/GestureRecognizer.h"

#include <limits>

namespace kvr {

KVRGroupMoreViewController::KVRGroupMoreViewController(std::shared_ptr<GroupDetailViewModel> groupDetailViewModel,
                                                       std::function<void()> cancelBlock)
    : kvrMoreCancelBlock(std::move(cancelBlock)), groupDetailViewModel_(std::move(groupDetailViewModel))
{
}

// Parts, made on first use ----------------------------------------------------------------------

const std::shared_ptr<ui::TableView>& KVRGroupMoreViewController::tableView()
{
    if (!tableView_)
        tableView_ = makeMoreSheetTable(*this);
    return tableView_;
}

const std::shared_ptr<KVRInviteFriendCell>& KVRGroupMoreViewController::kvrInviteFriendCell()
{
    if (!inviteFriendCell_)
        inviteFriendCell_ = std::make_shared<KVRInviteFriendCell>();
    return inviteFriendCell_;
}

const std::shared_ptr<KVRGroupMoreActionCell>& KVRGroupMoreViewController::kvrGroupMoreActionCell()
{
    if (!actionCell_)
        actionCell_ = std::make_shared<KVRGroupMoreActionCell>();
    return actionCell_;
}

const std::shared_ptr<KvrMoreCancelCell>& KVRGroupMoreViewController::kvrMoreCancelCell()
{
    if (!cancelCell_)
        cancelCell_ = std::make_shared<KvrMoreCancelCell>();
    return cancelCell_;
}

// Load ------------------------------------------------------------------------------------------

void KVRGroupMoreViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->addSubview(tableView());
    view()->setUserInteractionEnabled(true);
    // The screen owns the view and the view its recognizer, so a strong reference here would form
    // a cycle. A tap arriving after the screen is gone does nothing.
    view()->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [weakSelf = weak_from_this()](ui::GestureRecognizer&) {
            if (auto self = std::static_pointer_cast<KVRGroupMoreViewController>(weakSelf.lock()))
                self->backgroundViewTapAction();
        }));
    constrainTable();
}

void KVRGroupMoreViewController::viewDidLayoutSubviews() { tableView()->separatorInset = ui::EdgeInsets{}; }

// Without the image the panel loses the difference between the full and the title-only invite row.
// With a total of 300, a full row of 120 and a title of 40, it becomes 300 - 80 = 220. Without a
// view model the height is 0.
void KVRGroupMoreViewController::constrainTable()
{
    double height = 0;
    if (groupDetailViewModel_) {
        height = groupDetailViewModel_->tableViewHeight();
        if (imageIsNil_)
            height -= groupDetailViewModel_->shareCellHeight() - groupDetailViewModel_->shareCellTitleHeight();
    }
    tableView()->remakeConstraints([height](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(height);
    });
}

// State reported by the opener ------------------------------------------------------------------

void KVRGroupMoreViewController::reloadTableViewWithImageIsNil(bool imageIsNil)
{
    // The flag and the view model change first, since the new constraints and the row heights
    // asked for by the reload are worked out from them.
    imageIsNil_ = imageIsNil;
    if (groupDetailViewModel_)
        groupDetailViewModel_->changeImageState(imageIsNil);
    // Called for its side effect: it loads the view if needed, so that viewDidLoad has added the
    // table before its constraints are remade against the superview.
    view();
    constrainTable();
    view()->layoutIfNeeded();
    tableView()->reloadData();
}

void KVRGroupMoreViewController::backgroundViewTapAction()
{
    if (kvrMoreCancelBlock)
        kvrMoreCancelBlock();
}

// Table -----------------------------------------------------------------------------------------

std::function<void()> KVRGroupMoreViewController::forwardTo(std::function<void()> KVRGroupMoreViewController::*role)
{
    // The returned block holds the role as a member pointer and looks it up only when called, so
    // an opener may set or replace its block after the cells are configured. An empty role is
    // skipped, and the locked pointer keeps the sheet alive until the call ends.
    return [weakSelf = weak_from_this(), role] {
        const auto self = std::static_pointer_cast<KVRGroupMoreViewController>(weakSelf.lock());
        if (self && (*self).*role)
            ((*self).*role)();
    };
}

std::shared_ptr<ui::TableViewCell> KVRGroupMoreViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    if (path.section == 0 && path.row == 0) {
        // The row is configured again whenever the table asks for it. Without a view model it is
        // returned as it is, and heightForRow gives it no height.
        if (groupDetailViewModel_)
            kvrInviteFriendCell()->configWithGroupDetailViewModel(*groupDetailViewModel_, forwardTo(&KVRGroupMoreViewController::inviteKvrFriendBlock),
                                                                  forwardTo(&KVRGroupMoreViewController::inviteWeixinSessionBlock),
                                                                  forwardTo(&KVRGroupMoreViewController::inviteWeixinTimelineBlock));
        return kvrInviteFriendCell();
    }
    if (path.section == 0) {
        if (groupDetailViewModel_)
            kvrGroupMoreActionCell()->configWithGroupDetailViewModel(*groupDetailViewModel_, forwardTo(&KVRGroupMoreViewController::groupSettingBlock));
        return kvrGroupMoreActionCell();
    }
    return kvrMoreCancelCell();
}

std::optional<double> KVRGroupMoreViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    if (!groupDetailViewModel_)
        return 0.0;
    if (path.section == 0 && path.row == 0)
        return imageIsNil_ ? groupDetailViewModel_->shareCellTitleHeight() : groupDetailViewModel_->shareCellHeight();
    if (path.section == 0)
        return groupDetailViewModel_->moreActionCellHeight();
    return groupDetailViewModel_->cancelCellHeight();
}

// This is the smallest positive normal double, not a negative number. It leaves no visible gap,
// while a plain 0 can make a table view fall back to its default height.
std::optional<double> KVRGroupMoreViewController::heightForHeader(ui::TableView&, long) { return std::numeric_limits<double>::min(); }

std::optional<double> KVRGroupMoreViewController::heightForFooter(ui::TableView&, long) { return std::numeric_limits<double>::min(); }

void KVRGroupMoreViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath)
{
    // Zero insets let the separator run the full width of the row; viewDidLayoutSubviews does the
    // same for the table itself.
    cell.separatorInset = ui::EdgeInsets{};
}

void KVRGroupMoreViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // Section 1 holds only the cancel row, so the section number is enough. Selecting a row of
    // section 0 merely clears its highlight here.
    if (path.section == 1)
        backgroundViewTapAction();
}

} // namespace kvr
