#pragma once
// The more sheet: a bottom sheet that offers sharing and the actions on a user or a feed. Its style
// (0 to 6) decides the buttons: 0 shares only (two WeChat buttons); 1 and 2 share a god's profile
// and act on it (followed, not followed); 3 and 4 share a feed and act on it (own, someone else's);
// 5 and 6 act on an ordinary user's profile (not followed, followed). A style above 6 shows
// nothing. Section 0 holds the share row and, in styles 1 to 4, the actions row; section 1 the
// cancel row. The sheet does nothing itself: every button runs the opener's block of its role,
// looked up at the moment of the tap; the cancel row and any tap no button takes run
// kvrMoreCancelBlock. It never closes itself.
#include "ViewControllers/KvrMoreViewController/KvrMoreActionsCell.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreBlocks.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreCancelCell.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreShareCell.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreViewModel.h"

#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace kvr {

class KvrMoreViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    KvrMoreViewController(unsigned long style, std::shared_ptr<UserProfile> userProfile, std::shared_ptr<Feed> feed,
                          std::function<void()> kvrMoreCancelBlock);
    /// The opening for a user detail (stored, never read): every opener but the profile page.
    static std::shared_ptr<KvrMoreViewController> initWithUserDetail(unsigned long style, std::shared_ptr<UserDetail> userDetail,
                                                                     std::shared_ptr<Feed> feed, std::function<void()> kvrMoreCancelBlock);

    unsigned long kvrMoreViewControllerStyle() const { return style_; }
    const std::shared_ptr<UserProfile>& userProfile() const { return userProfile_; }
    const std::shared_ptr<Feed>& feed() const { return feed_; }
    bool imageIsNil() const { return imageIsNil_; }

    /// The opener's actions; may be set before or after the sheet is shown.
    KvrMoreBlocks blocks;
    std::function<void()> kvrMoreCancelBlock;

    /// Built on first access from the style; none for a style above 6.
    const std::shared_ptr<KvrMoreViewModel>& kvrMoreViewModel();
    const std::shared_ptr<ui::TableView>& tableView();
    const std::shared_ptr<KvrMoreShareCell>& kvrMoreShareCell();
    const std::shared_ptr<KvrMoreActionsCell>& kvrMoreActionsCell();
    const std::shared_ptr<KvrMoreCancelCell>& kvrMoreCancelCell();

    /// The opener reports whether the thumbnail of the shared content is missing.
    void reloadTableViewWithImageIsNil(bool imageIsNil);
    /// The opener reports a star value the server accepted.
    void changeCollectButton(const std::string& isStar);
    void backgroundViewTapAction();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    long numberOfSections(ui::TableView&) override { return 2; }
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath) override;
    void didSelectRow(ui::TableView&, ui::IndexPath path) override;

private:
    bool hasActionsRow() const;
    /// The table's height: the whole sheet less the rows this style or the missing thumbnail drop.
    double tableHeight();
    void constrainTable();
    /// Blocks that run the sheet's own block of each role at tap time, holding the sheet weakly.
    KvrMoreBlocks forwardingBlocks();

    unsigned long style_;
    std::shared_ptr<UserProfile> userProfile_;
    std::shared_ptr<UserDetail> userDetail_;
    std::shared_ptr<Feed> feed_;
    bool imageIsNil_ = false;
    bool viewModelBuilt_ = false;
    std::shared_ptr<KvrMoreViewModel> viewModel_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<KvrMoreShareCell> shareCell_;
    std::shared_ptr<KvrMoreActionsCell> actionsCell_;
    std::shared_ptr<KvrMoreCancelCell> cancelCell_;
};

/// The table of a more sheet: grouped, not scrolling, no vertical scroll indicator, separators of
/// white 0.898; `sheet` is its data source and delegate.
std::shared_ptr<ui::TableView> makeMoreSheetTable(ui::ViewController& sheet);

/// What the share-only openers show: a style-0 sheet for `opener`, closed by its cancel, whose two
/// WeChat buttons close it and then run `share` with the scene (0 chat, 1 timeline). Holds `opener`
/// weakly; the opener presents it as its pop-up.
std::shared_ptr<KvrMoreViewController> makeWeixinShareSheet(ui::ViewController& opener, std::function<void(int scene)> share);

/// makeWeixinShareSheet, presented over `opener` at once.
void presentWeixinShareSheet(ui::ViewController& opener, std::function<void(int scene)> share);

} // namespace kvr
