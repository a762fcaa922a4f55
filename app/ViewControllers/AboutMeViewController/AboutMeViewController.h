#pragma once
// The root screen of the Me tab: a fixed menu of the signed-in user's own things in four sections
// of 1, 2, 5 and 3 rows: the header (avatar, name, signature), the wallet with its strip of three
// figures, the user's feeds, the order centre, the god entry, seat holding, the store manager,
// settings, inviting friends and help. Rows the account settings hide (the wallet, seat holding,
// inviting) and the manager row without stores shrink to height 0.
//
// On every appearance the member record is fetched again ("GetMemberInfo"), copied into the session
// and the own-profile record, and the menu redrawn; the red dots of the wallet, order-centre and
// god rows follow the notify counters. Other screens may leave a one-shot action that runs at the
// next appearance (the jump to the settings screen).
#include "Models/AccountModels.h"
#include "Views/AboutMeAvatarCell/AboutMeAvatarCell.h"
#include "Views/AboutMeWalletCell/AboutMeWalletCell.h"

#include "ui/AlertView.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>

namespace net {
class Request;
}

namespace kvr {

class AboutMeViewController : public ui::ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ui::AlertViewDelegate {
public:
    static constexpr long kLocationAlertTag = 500;
    static constexpr long kBindCardAlertTag = 38438;

    AboutMeViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

    /// A one-shot action: run the next time the screen is about to appear, then forgotten.
    void setJumpToSettingViewControllerBlock(std::function<void()> block) { jumpToSettingViewControllerBlock_ = std::move(block); }
    bool isFromKestroGuide() const { return isFromKestroGuide_; }
    void setIsFromKestroGuide(bool value) { isFromKestroGuide_ = value; }
    bool isAccountHidden() const { return isAccountHidden_; }
    bool isOccupySeatHidden() const { return isOccupySeatHidden_; }
    /// The member record of the last successful refresh; nothing before the first.
    const std::shared_ptr<Myself>& mySelf() const { return mySelf_; }

    /// Shows or hides the three red dots from the notify counters; nothing until all three exist
    /// or when the user has no notify dictionary.
    void updateNotifyViews();
    /// Fetches the member record and redraws the menu with it.
    void getMySelfInfo();

    // The wallet strip's buttons.
    void balanceButtonAction();
    void vurnBalanceButtonAction();
    void cardButtonAction();
    void godEarningButtonAction();

    long numberOfSections(ui::TableView&) override { return 4; }
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long section) override;
    std::optional<double> heightForFooter(ui::TableView&, long) override;
    void willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;

    // Rows, built on first use and kept.
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<AboutMeAvatarCell>& aboutMeAvatarCell();
    const std::shared_ptr<AboutMeWalletCell>& aboutMeWalletCell();
    const std::shared_ptr<ui::TableViewCell>& myWalletCell();
    const std::shared_ptr<ui::TableViewCell>& myFeedCell();
    const std::shared_ptr<ui::TableViewCell>& orderCenterCell();
    const std::shared_ptr<ui::TableViewCell>& applyGodCell();
    const std::shared_ptr<ui::TableViewCell>& placeholderCell();
    const std::shared_ptr<ui::TableViewCell>& managerCell();
    const std::shared_ptr<ui::TableViewCell>& settingCell();
    const std::shared_ptr<ui::TableViewCell>& noticeFriendCell();
    const std::shared_ptr<ui::TableViewCell>& assistCell();
    const std::shared_ptr<ui::Label>& walletRedPointView() const { return walletRedPointView_; }
    const std::shared_ptr<ui::Label>& peiwanRedPointView() const { return peiwanRedPointView_; }
    const std::shared_ptr<ui::Label>& dashenRedPointView() const { return dashenRedPointView_; }

private:
    std::shared_ptr<ui::TableViewCell> menuRow(const char* titleKey, const char* iconName);
    std::shared_ptr<ui::Label> redPointIn(ui::TableViewCell& cell);
    void push(const ui::ViewControllerPtr& screen);
    void openGodEntry();
    void openSeatHolding();
    void memberInfoArrived(const std::shared_ptr<net::Request>& request);

    bool isFromKestroGuide_ = false;
    bool isAccountHidden_ = false;
    bool isOccupySeatHidden_ = false;
    std::function<void()> jumpToSettingViewControllerBlock_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<AboutMeAvatarCell> aboutMeAvatarCell_;
    std::shared_ptr<AboutMeWalletCell> aboutMeWalletCell_;
    std::shared_ptr<ui::TableViewCell> settingCell_;
    std::shared_ptr<ui::TableViewCell> noticeFriendCell_;
    std::shared_ptr<ui::TableViewCell> assistCell_;
    std::shared_ptr<ui::TableViewCell> myWalletCell_;
    std::shared_ptr<ui::TableViewCell> orderCenterCell_;
    std::shared_ptr<ui::TableViewCell> applyGodCell_;
    std::shared_ptr<ui::TableViewCell> placeholderCell_;
    std::shared_ptr<ui::TableViewCell> managerCell_;
    std::shared_ptr<ui::TableViewCell> myFeedCell_;
    std::shared_ptr<ui::Label> walletRedPointView_;
    std::shared_ptr<ui::Label> peiwanRedPointView_;
    std::shared_ptr<ui::Label> dashenRedPointView_;
    std::shared_ptr<Myself> mySelf_;
};

} // namespace kvr
