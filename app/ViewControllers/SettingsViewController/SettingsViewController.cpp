/*
 * Serves the settings table from a fixed grid of cell getters and routes each tap by asking which
 * kept cell was hit. Reading and clearing the image cache run on a global queue and come back to
 * the main queue through a weak pointer. Logout is a chain of question, pending likes, logout
 * request and end of session. The jump to verification is carried by two stored blocks: one on the
 * Me tab's root that pushes a settings screen, and one on that screen, run by viewWillAppear.
 */
#include "ViewControllers/SettingsViewController/SettingsViewController.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "ViewControllers/AboutMeViewController/AboutMeViewController.h"
#include "ViewControllers/AccountBindingViewController/AccountBindingViewController.h"
#include "ViewControllers/AuthenticationViewController/AuthenticationViewController.h"
#include "ViewControllers/BlackContactViewController/BlackContactViewController.h"
#include "ViewControllers/ChangePasswordSettingViewController/ChangePasswordSettingViewController.h"
#include "ViewControllers/IDAuthenticationResultViewController/IDAuthenticationResultViewController.h"
#include "ViewControllers/InvisibleSettingViewController/InvisibleSettingViewController.h"
#include "ViewControllers/MessageRemindViewController/MessageRemindViewController.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"

#include "dispatch/GlobalQueue.h"
#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "foundation/UserDefaults.h"
#include "ui/AlertView.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/TabBarController.h"
#include "ui/WeakCall.h"
#include "ui/WebImage.h"

#include <fmt/format.h>

#include <utility>

namespace kvr {
namespace {

constexpr double kKiB = 1024;
constexpr double kMiB = kKiB * 1024;
constexpr double kGiB = kMiB * 1024;
// Must name the place of clearCacheCell in kSections: showCacheSize reloads this path, so moving
// the row means changing both.
const ui::IndexPath kClearCacheRow{1, 3};

using CellGetter = const std::shared_ptr<ui::TableViewCell>& (SettingsViewController::*)();

/// The rows of each section, in order.
constexpr CellGetter kSections[3][4] = {
    {&SettingsViewController::accountBindingCell, &SettingsViewController::identityAuthenticationCell,
     &SettingsViewController::changePasswordCell, nullptr},
    {&SettingsViewController::contactBlackListCell, &SettingsViewController::invisibleSettingCell,
     &SettingsViewController::messageRemindCell, &SettingsViewController::clearCacheCell},
    {&SettingsViewController::logoutCell, nullptr, nullptr, nullptr},
};

/// The verification screen for `isAuth` as the jump block reads it: as a number, 3 and 2 show the
/// state, anything else opens the form.
ui::ViewControllerPtr verificationScreenForJump(const std::string& isAuth)
{
    // The result screen gets the number written back as text, so it is handed exactly "3" or "2";
    // "0" and "1" both lead to the form.
    const int state = ns::TextValue::intValue(isAuth);
    if (state == 3 || state == 2)
        return std::make_shared<IDAuthenticationResultViewController>(std::to_string(state));
    return std::make_shared<AuthenticationViewController>();
}

} // namespace

SettingsViewController::SettingsViewController() { setTitle(localizedString("Settings")); }

// The jump is prepared before this screen's own stack is popped, because the pop may release
// `screen`; nothing touches it afterwards.
void SettingsViewController::jumpToIdentityVerificationFrom(ui::ViewController& screen)
{
    const auto main = AppDelegate::shared().mainController();
    if (!main)
        return;
    jumpToIdentityVerification(*main);
    if (auto* navigation = screen.navigationController())
        navigation->popToRootViewController(false);
}

void SettingsViewController::jumpToIdentityVerification(ui::TabBarController& tabBar)
{
    const auto& tabs = tabBar.viewControllers();
    const auto meTab = MainTabBarController::kAboutMeTab;
    auto navigation = tabs.size() > static_cast<size_t>(meTab) ? std::dynamic_pointer_cast<ui::NavigationController>(tabs[meTab]) : nullptr;
    auto root = navigation && !navigation->viewControllers().empty()
                    ? std::dynamic_pointer_cast<AboutMeViewController>(navigation->viewControllers().front())
                    : nullptr;
    if (!root) {
        KVR_LOGW("no Me tab to open identity verification from");
        return;
    }
    // The root screen keeps this block and the navigation controller keeps the root screen, so a
    // strong pointer here would close a cycle and neither would be released.
    root->setJumpToSettingViewControllerBlock([weakNavigation = std::weak_ptr<ui::NavigationController>(navigation)] {
        auto shown = weakNavigation.lock();
        if (!shown)
            return;
        auto settings = std::make_shared<SettingsViewController>();
        settings->hidesBottomBarWhenPushed = true;
        // Set before the push, since viewWillAppear runs only what is stored by then. The settings
        // screen owns the block, so the block holds it weakly. The verification state is read when
        // the block runs, not when the jump was asked for.
        settings->setJumpToAuthorViewControllerBlock([weakSettings = std::weak_ptr<SettingsViewController>(settings)] {
            if (auto screen = weakSettings.lock())
                screen->push(verificationScreenForJump(MySelfSingleton::sharedInstance().is_auth()));
        });
        shown->pushViewController(settings, false);
    });
    // On the Me tab already, the user sees the stack go back, so it is animated. From another tab
    // the stack is brought to its root first and unseen, so the root screen is what appears when
    // the tab is selected.
    if (tabBar.selectedIndex() == meTab) {
        navigation->popToRootViewController(true);
        return;
    }
    navigation->popToRootViewController(false);
    tabBar.setSelectedIndex(meTab);
}

void SettingsViewController::switchAction()
{
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setBool(!defaults.boolForKey(MainTabBarController::kUseMapOrderKey), MainTabBarController::kUseMapOrderKey);
}

// The unit is chosen on the unrounded size and each bound belongs to the larger unit: 1023 gives
// "1023.00 B", 1024 gives "1.00 KB" and 1536 gives "1.50 KB". Rounding comes after the choice, so
// 1048575, one byte short of a MiB, reads "1024.00 KB".
std::string SettingsViewController::cacheSizeText(std::uint64_t bytes)
{
    const auto size = static_cast<double>(bytes);
    if (size < kKiB)
        return fmt::format("{:.2f} B", size);
    if (size < kMiB)
        return fmt::format("{:.2f} KB", size / kKiB);
    if (size < kGiB)
        return fmt::format("{:.2f} MB", size / kMiB);
    return fmt::format("{:.2f} GB", size / kGiB);
}

// ---- Loading ----

void SettingsViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // Needs a screen already owned by a shared_ptr, as the helper calls shared_from_this; the
    // constructor would be too early for it.
    tableView_ = settingslook::table(*this);
    view()->addSubview(tableView_);
    calculateImageCache();
}

void SettingsViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // The member is emptied before the block runs, so coming back from the screen it pushed does
    // not push it again.
    if (auto jump = std::exchange(jumpToAuthorViewControllerBlock_, nullptr))
        jump();
}

void SettingsViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    settingslook::placeBelowBars(*this, *tableView_);
}

// ---- Rows ----

const std::shared_ptr<ui::TableViewCell>& SettingsViewController::accountBindingCell()
{
    // Built once and kept, as in the getters below. The kept pointer is also the row's identity:
    // didSelectRow compares the tapped cell with it, so a getter that built a new cell per call
    // would break the taps.
    if (!accountBindingCell_) {
        accountBindingCell_ = settingslook::row(localizedString("Account binding"), "me_binding", true);
        accountBindingCell_->detailTextLabel()->setText(localizedString("Phone number, VURN card"));
    }
    return accountBindingCell_;
}

const std::shared_ptr<ui::TableViewCell>& SettingsViewController::identityAuthenticationCell()
{
    if (!identityAuthenticationCell_) {
        identityAuthenticationCell_ = settingslook::row(localizedString("The identity authentication"), "me_identify", true);
        if (MySelfSingleton::sharedInstance().is_auth() == "1")
            identityAuthenticationCell_->detailTextLabel()->setText(localizedString("Certified"));
    }
    return identityAuthenticationCell_;
}

const std::shared_ptr<ui::TableViewCell>& SettingsViewController::changePasswordCell()
{
    if (!changePasswordCell_)
        changePasswordCell_ = settingslook::row(localizedString("Change the password"), "me_change_password", true);
    return changePasswordCell_;
}

const std::shared_ptr<ui::TableViewCell>& SettingsViewController::contactBlackListCell()
{
    if (!contactBlackListCell_)
        contactBlackListCell_ = settingslook::row(localizedString("Contact BlackList"), "me_blacklist", true);
    return contactBlackListCell_;
}

const std::shared_ptr<ui::TableViewCell>& SettingsViewController::invisibleSettingCell()
{
    if (!invisibleSettingCell_)
        invisibleSettingCell_ = settingslook::row(localizedString("Invisible Settings"), "me_invisible", true);
    return invisibleSettingCell_;
}

const std::shared_ptr<ui::TableViewCell>& SettingsViewController::messageRemindCell()
{
    if (!messageRemindCell_)
        messageRemindCell_ = settingslook::row(localizedString("Message to remind"), "me_remind", true);
    return messageRemindCell_;
}

const std::shared_ptr<ui::TableViewCell>& SettingsViewController::clearCacheCell()
{
    if (!clearCacheCell_)
        clearCacheCell_ = settingslook::row(localizedString("Clean Cache"), "clearCache", false);
    return clearCacheCell_;
}

const std::shared_ptr<ui::TableViewCell>& SettingsViewController::logoutCell()
{
    if (!logoutCell_)
        logoutCell_ = settingslook::row(localizedString("Logout"), "me_Logout", true);
    return logoutCell_;
}

// These counts must match the filled entries of each kSections row, and numberOfSections in the
// header; a section outside 0 to 2 has no rows.
long SettingsViewController::numberOfRows(ui::TableView&, long section)
{
    static constexpr long kRows[] = {3, 4, 1};
    return section >= 0 && section < 3 ? kRows[section] : 0;
}

std::shared_ptr<ui::TableViewCell> SettingsViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    // The bounds are tested before the grid is read. Short sections are padded with null getters,
    // so {0, 3} passes the bounds but still gives no cell, while {2, 0} gives the logout cell.
    if (path.section < 0 || path.section >= 3 || path.row < 0 || path.row >= 4 || !kSections[path.section][path.row])
        return nullptr;
    return (this->*kSections[path.section][path.row])();
}

void SettingsViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    const auto tapped = table.cellForRow(path);
    if (!tapped)
        return;
    // Cells are compared by pointer, not by row number, so reordering kSections needs no change
    // here. A getter may build a cell the table has not asked for yet; being new, it cannot equal
    // the tapped one.
    if (tapped == logoutCell())
        askToLogout();
    else if (tapped == accountBindingCell())
        push(std::make_shared<AccountBindingViewController>());
    else if (tapped == identityAuthenticationCell())
        openIdentityVerification();
    else if (tapped == changePasswordCell())
        push(std::make_shared<ChangePasswordSettingViewController>());
    else if (tapped == messageRemindCell())
        push(std::make_shared<MessageRemindViewController>());
    else if (tapped == contactBlackListCell())
        push(std::make_shared<BlackContactViewController>());
    else if (tapped == invisibleSettingCell())
        push(std::make_shared<InvisibleSettingViewController>());
    else if (tapped == clearCacheCell())
        askToCleanCache();
}

void SettingsViewController::push(const ui::ViewControllerPtr& screen)
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void SettingsViewController::openIdentityVerification()
{
    // Only the exact text "0" opens the form; any other text goes unchanged to the result screen.
    // The jump block does not pass here but uses verificationScreenForJump, so a new state has to
    // be considered in both.
    const auto isAuth = MySelfSingleton::sharedInstance().is_auth();
    if (isAuth == "0")
        push(std::make_shared<AuthenticationViewController>());
    else
        push(std::make_shared<IDAuthenticationResultViewController>(isAuth));
}

// ---- The image cache ----

void SettingsViewController::calculateImageCache()
{
    // Measuring the disk cache can take long, so a worker does it. The worker carries the weak
    // pointer along without locking it; the screen is locked only on the main queue, so the worker
    // never keeps it alive.
    gcd::globalAsync([weakSelf = weak_from_this()] {
        const auto bytes = ui::WebImage::shared().diskSize();
        gcd::async([weakSelf, bytes] {
            if (auto self = std::static_pointer_cast<SettingsViewController>(weakSelf.lock()))
                self->showCacheSize(bytes);
        });
    });
}

void SettingsViewController::showCacheSize(std::uint64_t bytes)
{
    // The text goes in first; the reload then makes the table ask for the same kept cell again.
    // The path is checked because only a row the table already knows can be reloaded.
    clearCacheCell()->detailTextLabel()->setText(cacheSizeText(bytes));
    if (tableView_ && tableView_->isValid(kClearCacheRow))
        tableView_->reloadRows({kClearCacheRow}, ui::TableViewRowAnimation::None);
}

void SettingsViewController::askToCleanCache()
{
    auto alert = std::make_shared<ui::AlertView>("提示", "是否清除缓存？", std::weak_ptr<ui::AlertViewDelegate>(),
                                                 localizedString("Cancel"), std::vector<std::string>{localizedString("Confirm")});
    alert->showWithBlock([weakSelf = weak_from_this()](long buttonIndex) {
        if (auto self = std::static_pointer_cast<SettingsViewController>(weakSelf.lock()); self && buttonIndex == 1)
            self->cleanCache();
    });
}

void SettingsViewController::cleanCache()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    gcd::globalAsync([weakSelf = weak_from_this()] {
        // The return to the main queue is queued only after clearDisk has returned, so the size is
        // read again after the clearing. If the screen is closed meanwhile, the cache is cleared
        // all the same and only the display is skipped.
        ui::WebImage::shared().clearDisk();
        gcd::async([weakSelf] {
            auto self = std::static_pointer_cast<SettingsViewController>(weakSelf.lock());
            if (!self)
                return;
            ui::ProgressHUD::hideAllForView(*self->view(), true);
            self->calculateImageCache();
        });
    });
}

// ---- Logout ----

void SettingsViewController::askToLogout()
{
    auto alert = std::make_shared<ui::AlertView>("提示", "确定退出当前帐号吗?您的数据将被清除!", std::weak_ptr<ui::AlertViewDelegate>(),
                                                 "取消", std::vector<std::string>{"确定"});
    alert->showWithBlock([weakSelf = weak_from_this()](long buttonIndex) {
        if (auto self = std::static_pointer_cast<SettingsViewController>(weakSelf.lock()); self && buttonIndex == 1)
            self->logout();
    });
}

// Skips the question of askToLogout and starts at once. The HUD shown here covers both requests;
// logoutAnswered or logoutFailed takes it down.
void SettingsViewController::logout()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    // The pending likes go while the token is still good; the logout waits for their answer.
    KvrNestUtility::sendInfinityLoveRequest(MySelfSingleton::sharedInstance().token(),
                                            ui::weakCall(this, &SettingsViewController::sendLogout));
}

void SettingsViewController::sendLogout()
{
    auto request = std::make_shared<LogoutRequest>(MySelfSingleton::sharedInstance().token());
    request->start(ui::weakCall(this, &SettingsViewController::logoutAnswered), ui::weakCall(this, &SettingsViewController::logoutFailed));
}

void SettingsViewController::logoutAnswered(const std::shared_ptr<net::Request>& request)
{
    // The waiting HUD goes first: this call hides every HUD on the view, so a refusal text shown
    // earlier would vanish with it.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (reply.succeeded()) {
        KvrZazService::sharedInstance().endSession();
        return;
    }
    KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 2);
}

// A failed request brings no message: the HUD goes away, the session stays and the user can try
// again.
void SettingsViewController::logoutFailed(const std::shared_ptr<net::Request>&) { ui::ProgressHUD::hideAllForView(*view(), true); }

} // namespace kvr
