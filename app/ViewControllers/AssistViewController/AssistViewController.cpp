/*
 * Drives a fixed eight-row table in which the row number decides the cell, its height, whether it
 * highlights and what a tap does, so the row methods have to agree on the Row values. isGod()
 * picks between two variants of the help title, the badge picture and the chat account, and is
 * asked afresh at each use. Taps lead to a pushed screen, an outside link or a chat opened through
 * the tab bar's conversation list. Shakes are counted in count_, apart from the table.
 */
#include "ViewControllers/AssistViewController/AssistViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrOutsideLink.h"
#include "KvrServiceAccounts.h"
#include "KvrSettings.h"
#include "MainTabBarController.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/MessageListViewController/MessageListViewController.h"
#include "ViewControllers/ProductFeedbackViewController/ProductFeedbackViewController.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"
#include "ViewControllers/UserAssistViewController/UserAssistViewController.h"

#include "foundation/Log.h"
#include "ui/AlertView.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TabBarController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

// The other seven rows take 10 + 50 + 50 + 10 + 50 + 50 + 190 = 410 of this, and 64 are left over.
// A row height changed in heightForRow needs the same change here, or the phone block shifts.
constexpr double kSpacerOffset = 474;

} // namespace

AssistViewController::AssistViewController() { setTitle(localizedString("Assist")); }

// Compares text, so an empty value or anything else but "1" counts as an ordinary user.
bool AssistViewController::isGod() { return MySelfSingleton::sharedInstance().is_god() == "1"; }

// A screen 568 high gives 568 - 474 = 94; one 480 high leaves just 6.
double AssistViewController::spacerHeight() { return ui::Screen::main().bounds().height() - kSpacerOffset; }

void AssistViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    tableView_ = settingslook::table(*this, ui::TableViewStyle::Plain);
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView_->bounces = false;
    view()->addSubview(tableView_);
}

void AssistViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    settingslook::placeBelowBars(*this, *tableView_);
}

// ---- Rows ----

std::shared_ptr<ui::TableViewCell> AssistViewController::spacer()
{
    auto cell = std::make_shared<ui::TableViewCell>();
    cell->setBackgroundColor(settingslook::backgroundColor());
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    return cell;
}

std::shared_ptr<ui::TableViewCell> AssistViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    switch (path.row) {
    case kTopSpacer:
        // The three spacers are built on first request and kept in members, so they bypass
        // dequeueReusableCell.
        return blankCell2_ ? blankCell2_ : (blankCell2_ = spacer());
    case kMiddleSpacer:
        return blankCell_ ? blankCell_ : (blankCell_ = spacer());
    case kBottomSpacer:
        return blankCell3_ ? blankCell3_ : (blankCell3_ = spacer());
    case kCustomerService: {
        auto cell = std::dynamic_pointer_cast<KvrServiceCell>(table.dequeueReusableCell(KvrServiceCell::kReuseIdentifier));
        // The cast gives null both when nothing was dequeued and when the cell has another type;
        // either way a new one is made.
        if (!cell)
            cell = std::make_shared<KvrServiceCell>();
        cell->config();
        cell->kvrServiceImg()->setImage(ui::Image::named(isGod() ? "youshenkefu" : "guanfangkefu.png"));
        return cell;
    }
    case kServicePhone: {
        auto cell = std::dynamic_pointer_cast<ServiceTelCell>(table.dequeueReusableCell(ServiceTelCell::kReuseIdentifier));
        // The action is attached just once, when the cell is made. Doing it for a dequeued cell
        // too would register the same handler again.
        if (!cell) {
            cell = std::make_shared<ServiceTelCell>();
            cell->serviceTelButton()->addAction(ui::ControlEvent::TouchUpInside,
                                                ui::weakAction(this, &AssistViewController::serviceTelButtonClick));
        }
        cell->config();
        return cell;
    }
    // Serves the help, feedback and rating rows; the rating title is what remains when the path is
    // neither of the other two.
    default: {
        auto cell = std::dynamic_pointer_cast<AssistOtherCell>(table.dequeueReusableCell(AssistOtherCell::kReuseIdentifier));
        if (!cell)
            cell = std::make_shared<AssistOtherCell>();
        const char* key = path.row == kHelpPage ? (isGod() ? "GodAssist" : "UserAssist") : path.row == kFeedback ? "Feedback" : "ScoreForKVR";
        cell->config(localizedString(key));
        return cell;
    }
    }
}

std::optional<double> AssistViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    switch (path.row) {
    case kTopSpacer:
    case kMiddleSpacer:
        return 10;
    case kBottomSpacer:
        return spacerHeight();
    case kServicePhone:
        return 190;
    default:
        return 50;
    }
}

// Lists the same rows that didSelectRow acts on. The phone row is left out because its button
// handles the tap itself.
bool AssistViewController::shouldHighlightRow(ui::TableView&, ui::IndexPath path)
{
    return path.row == kHelpPage || path.row == kCustomerService || path.row == kFeedback || path.row == kRating;
}

void AssistViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    // Clears the selection first, so the row is not still marked when the user comes back from a
    // pushed screen.
    table.deselectRow(path, true);
    auto* navigation = navigationController();
    switch (path.row) {
    case kHelpPage:
        if (navigation)
            navigation->pushViewController(std::make_shared<UserAssistViewController>(), true);
        break;
    case kCustomerService:
        openCustomerServiceChat();
        break;
    case kFeedback:
        if (navigation)
            navigation->pushViewController(std::make_shared<ProductFeedbackViewController>(), true);
        break;
    case kRating:
        KvrOutsideLink::open(KvrSettings::current()->appRatingUrl);
        break;
    default:
        break;
    }
}

// ---- Customer service ----

void AssistViewController::openCustomerServiceChat()
{
    auto* tabBar = tabBarController();
    const auto list = tabBar ? MessageListViewController::inTabBar(*tabBar) : nullptr;
    // Without a tab bar or a conversation list the tap ends here and this screen stays open.
    if (!list) {
        KVR_LOGW("no conversation list to open the customer-service chat in");
        return;
    }
    const auto account = isGod() ? KvrSystemAccount::GodCustomerService : KvrSystemAccount::OfficialCustomerService;
    const auto accountId = KvrServiceAccounts::accountId(account);
    // The chat is opened by the conversation list's own block, with the account id passed as both
    // first and third argument.
    list->messageViewControllerBlock()(accountId, isGod() ? "Kestrova大神客服" : "Kestrova官方客服", accountId,
                                       KvrServiceAccounts::customerServiceAvatarUrl(account), "", "", svc::im::SessionType::P2P, false);
    if (auto* navigation = navigationController())
        navigation->popToRootViewController(false);
}

void AssistViewController::serviceTelButtonClick()
{
    const auto phone = KvrServiceAccounts::customerServicePhone();
    auto alert = std::make_shared<ui::AlertView>(phone, "", std::weak_ptr<ui::AlertViewDelegate>(), localizedString("Cancel"),
                                                 std::vector<std::string>{localizedString("call")});
    // The block holds its own copy of the number and does not touch this screen. Index 1 is
    // "call"; any other index dials nothing.
    alert->showWithBlock([phone](long buttonIndex) {
        if (buttonIndex == 1)
            KvrOutsideLink::open("tel://" + phone);
    });
}

// ---- Shakes ----

void AssistViewController::motionBegan(ui::MotionType motion)
{
    // The || keeps other motions from being counted. Shakes one to nine return here; the tenth
    // makes 10 < 10 false and goes on.
    if (motion != ui::MotionType::Shake || ++count_ < kShakesToFlip)
        return;
    auto& cache = KvrNestCacheManager::defaultManager();
    cache.setDevelopModeEnable(!cache.developModeEnable());
    // Reads the flag after the flip, so the title names the new state.
    auto alert = std::make_shared<ui::AlertView>(cache.developModeEnable() ? "开发者模式开启" : "开发者模式关闭",
                                                 "开发者模式为开发人员测试使用,普通用户请谨慎操作,可能会造成程序的不稳定",
                                                 std::weak_ptr<ui::AlertViewDelegate>(), "确定");
    alert->show();
    count_ = 0;
}

} // namespace kvr
