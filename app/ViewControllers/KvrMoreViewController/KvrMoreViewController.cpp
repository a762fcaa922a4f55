/*
 * Runs the more sheet as a table of two sections: the share row and, for some styles, the actions
 * row in the first, the cancel row in the second. The style number selects a set of flags, and the
 * view model built from them supplies the row heights and the table's own height, which must agree
 * because the table does not scroll. Button taps travel from a cell through forwarding blocks to
 * the sheet's own blocks, while the cancel row and a background tap run kvrMoreCancelBlock. The
 * model, table and cells are built on first use.
 */
#include "ViewControllers/KvrMoreViewController/KvrMoreViewController.h"

#include "Vender/Category/UIKit/UIViewController/UIViewController+Popup.h"

#include "ui/ConstraintMaker.h"
#include "ui/GestureRecognizer.h"

#include <limits>

namespace kvr {
namespace {

// A style above this gets no view model, which brings the table and its rows to height 0.
constexpr unsigned long kLastStyle = 6;

// Style 2 is style 1 without unfollow and remark, and style 6 is style 5 with the unfollow flag
// added. Style 0 takes the default branch and carries only the refresh flag, which has no effect
// there because sharing hides that button and the style has no actions row.
KvrMoreViewModelFlags flagsForStyle(unsigned long style)
{
    KvrMoreViewModelFlags flags;
    flags.isShowRefreshButton = true;
    switch (style) {
    case 1:
        flags.isShowShareToKvrFriendButton = flags.isShowUnfollowButton = flags.isShowUnfriendButton = true;
        flags.isShowUnfriendAndReportButton = flags.isShowRemarkButton = true;
        break;
    case 2:
        flags.isShowShareToKvrFriendButton = flags.isShowUnfriendButton = flags.isShowUnfriendAndReportButton = true;
        break;
    case 3:
        flags.isShowDeleteFeedButton = flags.isShowBackToFeedListButton = true;
        break;
    case 4:
        flags.isShowReportFeedButton = flags.isShowBackToFeedListButton = true;
        break;
    case 5:
        flags.isAverageUser = true;
        break;
    case 6:
        flags.isAverageUser = flags.isShowUnfollowUserButton = true;
        break;
    default:
        break;
    }
    return flags;
}

} // namespace

KvrMoreViewController::KvrMoreViewController(unsigned long style, std::shared_ptr<UserProfile> userProfile, std::shared_ptr<Feed> feed,
                                             std::function<void()> cancelBlock)
    : kvrMoreCancelBlock(std::move(cancelBlock)), style_(style), userProfile_(std::move(userProfile)), feed_(std::move(feed))
{
}

std::shared_ptr<KvrMoreViewController> KvrMoreViewController::initWithUserDetail(unsigned long style,
                                                                                std::shared_ptr<UserDetail> userDetail,
                                                                                std::shared_ptr<Feed> feed,
                                                                                std::function<void()> cancelBlock)
{
    // The profile is passed as null, so the view model is built without one; the detail is kept on
    // the sheet only.
    auto sheet = std::make_shared<KvrMoreViewController>(style, nullptr, std::move(feed), std::move(cancelBlock));
    sheet->userDetail_ = std::move(userDetail);
    return sheet;
}

// Parts, built on first access ------------------------------------------------------------------

const std::shared_ptr<KvrMoreViewModel>& KvrMoreViewController::kvrMoreViewModel()
{
    // For a style out of range the flag stays false and the result is null on each call, so
    // callers test the model before using it.
    if (!viewModelBuilt_ && style_ <= kLastStyle) {
        viewModel_ = std::make_shared<KvrMoreViewModel>(flagsForStyle(style_), userProfile_, feed_);
        viewModelBuilt_ = true;
    }
    return viewModel_;
}

const std::shared_ptr<ui::TableView>& KvrMoreViewController::tableView()
{
    // This cannot move into the constructor: makeMoreSheetTable calls shared_from_this, which
    // needs a shared_ptr that already owns the sheet.
    if (!tableView_)
        tableView_ = makeMoreSheetTable(*this);
    return tableView_;
}

const std::shared_ptr<KvrMoreShareCell>& KvrMoreViewController::kvrMoreShareCell()
{
    if (!shareCell_)
        shareCell_ = std::make_shared<KvrMoreShareCell>();
    return shareCell_;
}

const std::shared_ptr<KvrMoreActionsCell>& KvrMoreViewController::kvrMoreActionsCell()
{
    if (!actionsCell_)
        actionsCell_ = std::make_shared<KvrMoreActionsCell>();
    return actionsCell_;
}

const std::shared_ptr<KvrMoreCancelCell>& KvrMoreViewController::kvrMoreCancelCell()
{
    if (!cancelCell_)
        cancelCell_ = std::make_shared<KvrMoreCancelCell>();
    return cancelCell_;
}

// Load ------------------------------------------------------------------------------------------

void KvrMoreViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->addSubview(tableView());
    view()->setUserInteractionEnabled(true);
    // The view holds the recognizer and so this handler; a strong pointer here would let the sheet
    // keep itself alive through its own view.
    view()->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weakSelf = weak_from_this()](ui::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<KvrMoreViewController>(weakSelf.lock()))
            self->backgroundViewTapAction();
    }));
    constrainTable();
}

void KvrMoreViewController::viewDidLayoutSubviews()
{
    tableView()->separatorInset = ui::EdgeInsets{};
}

bool KvrMoreViewController::hasActionsRow() const { return style_ >= 1 && style_ <= 4; }

// Starts from the model's full height and takes off the rows this sheet does not show. Style 0
// without an image loses both the share and the actions row, style 5 only the actions row. The
// conditions must match those in heightForRow and numberOfRows, or the table would cut a row off
// or leave a blank band.
double KvrMoreViewController::tableHeight()
{
    const auto& model = kvrMoreViewModel();
    if (!model)
        return 0;
    double height = model->tableViewHeight();
    if (imageIsNil_ && !model->flags().isAverageUser)
        height -= model->shareCellHeight();
    if (!hasActionsRow())
        height -= model->moreActionCellHeight();
    return height;
}

void KvrMoreViewController::constrainTable()
{
    const double height = tableHeight();
    // Remaking replaces the previous height, so this can run again whenever the image state
    // changes.
    tableView()->remakeConstraints([height](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(height);
    });
}

// State reported by the opener ------------------------------------------------------------------

void KvrMoreViewController::reloadTableViewWithImageIsNil(bool imageIsNil)
{
    imageIsNil_ = imageIsNil;
    const auto& model = kvrMoreViewModel();
    if (model)
        model->changeImageState(imageIsNil);
    // The height for an ordinary user does not depend on the image, so only the other styles are
    // laid out again.
    if (model && !model->flags().isAverageUser) {
        // Called for its effect: it loads the view, so that viewDidLoad has put the table into a
        // superview before the table is constrained against it.
        view();
        constrainTable();
        view()->layoutIfNeeded();
    }
    tableView()->reloadData();
}

void KvrMoreViewController::changeCollectButton(const std::string& isStar)
{
    if (const auto& model = kvrMoreViewModel())
        model->changeCollect(isStar);
    // The reload asks for the cells again, and cellForRow configures them with the changed star.
    tableView()->reloadData();
}

void KvrMoreViewController::backgroundViewTapAction() { runBlock(kvrMoreCancelBlock); }

// Table -----------------------------------------------------------------------------------------

long KvrMoreViewController::numberOfRows(ui::TableView&, long section)
{
    if (section == 0)
        return hasActionsRow() ? 2 : 1;
    return section == 1 ? 1 : 0;
}

// The cells get closures that look the sheet's blocks up at the moment of the tap, so a block
// assigned after a cell was configured still takes effect, as an opener does once the sheet is
// made. They hold the sheet weakly because the sheet owns the cells that store them.
KvrMoreBlocks KvrMoreViewController::forwardingBlocks()
{
    const std::weak_ptr<ui::ViewController> weakSelf = weak_from_this();
    const auto forward = [&weakSelf](KvrMoreBlocks::Action KvrMoreBlocks::*role) -> KvrMoreBlocks::Action {
        // The returned closure copies weakSelf because it outlives this call; the outer lambda may
        // borrow it, being used only inside this method.
        return [weakSelf, role] {
            if (auto self = std::static_pointer_cast<KvrMoreViewController>(weakSelf.lock()))
                runBlock(self->blocks.*role);
        };
    };
    KvrMoreBlocks forwarding;
    // A role left out of this list would stay empty and its button would do nothing.
    for (const auto role : {&KvrMoreBlocks::shareToKvrFriendBlock, &KvrMoreBlocks::shareToWeixinSessionBlock,
                            &KvrMoreBlocks::shareToWeixinTimelineBlock, &KvrMoreBlocks::shareToWeiboBlock, &KvrMoreBlocks::unfollowBlock,
                            &KvrMoreBlocks::unfriendBlock, &KvrMoreBlocks::unfriendAndReportBlock, &KvrMoreBlocks::deleteFeedBlock,
                            &KvrMoreBlocks::reportFeedBlock, &KvrMoreBlocks::backToFeedListBlock, &KvrMoreBlocks::remarkBlock,
                            &KvrMoreBlocks::refreshBlock})
        forwarding.*role = forward(role);
    // The star block takes a value, so it cannot go through the loop.
    forwarding.collectFriendBlock = [weakSelf](const std::string& isStar) {
        auto self = std::static_pointer_cast<KvrMoreViewController>(weakSelf.lock());
        if (self && self->blocks.collectFriendBlock)
            self->blocks.collectFriendBlock(isStar);
    };
    return forwarding;
}

std::shared_ptr<ui::TableViewCell> KvrMoreViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& model = kvrMoreViewModel();
    // Each row has a single cell that is kept and configured again on every request. Without a
    // model it is returned as built, at height 0.
    if (path.section == 0 && path.row == 0) {
        if (model)
            kvrMoreShareCell()->configWithKvrMoreViewModel(*model, forwardingBlocks());
        return kvrMoreShareCell();
    }
    if (path.section == 0 && path.row == 1) {
        if (model)
            kvrMoreActionsCell()->configWithKvrMoreViewModel(*model, forwardingBlocks());
        return kvrMoreActionsCell();
    }
    return kvrMoreCancelCell();
}

std::optional<double> KvrMoreViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& model = kvrMoreViewModel();
    if (!model)
        return 0.0;
    // Without an image the share row shrinks to 0 instead of being removed, so the actions row
    // keeps its place as row 1.
    if (path.section == 0 && path.row == 0)
        return imageIsNil_ && !model->flags().isAverageUser ? 0.0 : model->shareCellHeight();
    if (path.section == 0 && path.row == 1)
        return model->moreActionCellHeight();
    if (path.section == 1 && path.row == 0)
        return model->cancelCellHeight();
    return 0.0;
}

// This is the smallest positive normal double, not a negative number. As in UIKit, a grouped table
// reads 0 as a request for its default spacing, so a tiny positive height is what closes the gap.
std::optional<double> KvrMoreViewController::heightForHeader(ui::TableView&, long) { return std::numeric_limits<double>::min(); }

std::optional<double> KvrMoreViewController::heightForFooter(ui::TableView&, long) { return std::numeric_limits<double>::min(); }

void KvrMoreViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath)
{
    cell.separatorInset = ui::EdgeInsets{};
}

void KvrMoreViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // Only the cancel cell acts on being selected; a tap on another row beside its buttons is
    // merely deselected.
    if (table.cellForRow(path) == cancelCell_)
        runBlock(kvrMoreCancelBlock);
}

// Shared by the more sheets ----------------------------------------------------------------------

std::shared_ptr<ui::TableView> makeMoreSheetTable(ui::ViewController& sheet)
{
    auto table = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    // The sheet must already be owned by a shared_ptr and implement both table interfaces; a
    // failed cast would hand the table a null.
    table->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(sheet.shared_from_this()));
    table->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(sheet.shared_from_this()));
    table->setScrollEnabled(false);
    table->showsVerticalScrollIndicator = false;
    table->separatorColor = ui::Color::white(0.898);
    return table;
}

// Share-only openers ----------------------------------------------------------------------------

std::shared_ptr<KvrMoreViewController> makeWeixinShareSheet(ui::ViewController& opener, std::function<void(int scene)> share)
{
    // An open sheet does not keep its opener alive, and once the opener is gone close does
    // nothing.
    const std::weak_ptr<ui::ViewController> weakOpener = opener.weak_from_this();
    const auto close = [weakOpener] {
        if (auto owner = weakOpener.lock())
            popup::dismissPopupViewControllerAnimated(*owner, true, nullptr);
    };
    auto sheet = KvrMoreViewController::initWithUserDetail(0, nullptr, nullptr, close);
    // The sheet is told to close before share runs, and share still runs if the opener is gone. It
    // is called without a test, so it must not be empty. Scene 0 belongs to the session button and
    // 1 to the timeline.
    const auto shareTo = [close, share](int scene) {
        return [close, share, scene] {
            close();
            share(scene);
        };
    };
    sheet->blocks.shareToWeixinSessionBlock = shareTo(0);
    sheet->blocks.shareToWeixinTimelineBlock = shareTo(1);
    return sheet;
}

void presentWeixinShareSheet(ui::ViewController& opener, std::function<void(int scene)> share)
{
    popup::presentPopupViewController(opener, makeWeixinShareSheet(opener, std::move(share)), true, nullptr);
}

} // namespace kvr
