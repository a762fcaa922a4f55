#pragma once
// The signed-in user's account settings, one grouped list of fixed rows in sections of 3, 4 and 1:
// account binding, identity verification, password; black list, visibility, message reminders,
// cache clearing; logout. Each row's cell is built the first time the table asks for it and kept, so
// what a row shows is decided then (the cache size excepted, which is read again after a clearing).
//
// Screens elsewhere that need a verified user call jumpToIdentityVerification: the Me tab's root
// screen then pushes a new settings screen whose one-shot jump block opens verification.
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace net {
class Request;
}
namespace ui {
class TabBarController;
}

namespace kvr {

class SettingsViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    SettingsViewController();

    /// Sends the user to identity verification from any screen of `tabBar`: the Me tab's root
    /// screen, the next time it is about to appear, pushes a new settings screen (not animated,
    /// without the tab bar) whose jump block opens the verification state for "3" or "2" and the
    /// form otherwise; the Me tab is selected and brought back to its root. Nothing happens when the
    /// Me tab or its root screen is missing.
    static void jumpToIdentityVerification(ui::TabBarController& tabBar);
    /// The same from `screen` on the main tab bar, whose own stack then goes back to its root (not
    /// animated). Nothing happens while there is no main tab bar.
    static void jumpToIdentityVerificationFrom(ui::ViewController& screen);

    /// Run on the first appearance after it was set, then forgotten.
    const std::function<void()>& jumpToAuthorViewControllerBlock() const { return jumpToAuthorViewControllerBlock_; }
    void setJumpToAuthorViewControllerBlock(std::function<void()> block) { jumpToAuthorViewControllerBlock_ = std::move(block); }

    /// Reads the web-image disk cache's size off the main queue and shows it in its row.
    void calculateImageCache();
    /// Sends the pending likes, then the logout; "8000" ends the session through the IM service.
    void logout();
    /// Flips the user default "kKVR_USE_MAP_ORDER" (the centre button's map order). No row shows it.
    static void switchAction();
    /// The cache size as the row shows it ("%.2f B", "KB", "MB", or "GB" from 1 GiB on).
    static std::string cacheSizeText(std::uint64_t bytes);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    long numberOfSections(ui::TableView&) override { return 3; }
    long numberOfRows(ui::TableView&, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override { return 45; }
    std::optional<double> heightForHeader(ui::TableView&, long) override { return 10; }
    std::optional<double> heightForFooter(ui::TableView&, long) override { return 0.01; }
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    // Views, for tests and the shell.
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::TableViewCell>& accountBindingCell();
    const std::shared_ptr<ui::TableViewCell>& identityAuthenticationCell();
    const std::shared_ptr<ui::TableViewCell>& changePasswordCell();
    const std::shared_ptr<ui::TableViewCell>& contactBlackListCell();
    const std::shared_ptr<ui::TableViewCell>& invisibleSettingCell();
    const std::shared_ptr<ui::TableViewCell>& messageRemindCell();
    const std::shared_ptr<ui::TableViewCell>& clearCacheCell();
    const std::shared_ptr<ui::TableViewCell>& logoutCell();

private:
    void push(const ui::ViewControllerPtr& screen);
    void openIdentityVerification();
    void askToCleanCache();
    void cleanCache();
    void showCacheSize(std::uint64_t bytes);
    void askToLogout();
    void sendLogout();
    void logoutAnswered(const std::shared_ptr<net::Request>& request);
    void logoutFailed(const std::shared_ptr<net::Request>& request);

    std::function<void()> jumpToAuthorViewControllerBlock_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::TableViewCell> accountBindingCell_;
    std::shared_ptr<ui::TableViewCell> identityAuthenticationCell_;
    std::shared_ptr<ui::TableViewCell> changePasswordCell_;
    std::shared_ptr<ui::TableViewCell> contactBlackListCell_;
    std::shared_ptr<ui::TableViewCell> invisibleSettingCell_;
    std::shared_ptr<ui::TableViewCell> messageRemindCell_;
    std::shared_ptr<ui::TableViewCell> clearCacheCell_;
    std::shared_ptr<ui::TableViewCell> logoutCell_;
};

} // namespace kvr
