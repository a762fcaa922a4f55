/*
 * Shows the signed-in member's menu as a sectioned table and opens the screen behind each tapped
 * entry. Each appearance rereads the settings that hide rows, runs a pending jump, refreshes the
 * red dots and requests the member record; a good reply updates the shared session and the caches
 * before the table reloads. Cells are built once on demand and kept, because taps are recognised
 * by comparing cell pointers and the dots are views inside those cells. Hidden rows keep their
 * index and collapse to zero height, so the row numbers in the table methods must agree with one
 * another.
 */
#include "ViewControllers/AboutMeViewController/AboutMeViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "NotifyMessageManager.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeListViewController.h"
#include "ViewControllers/ApplyGodViewController/ApplyGodViewController.h"
#include "ViewControllers/AssistViewController/AssistViewController.h"
#include "ViewControllers/AuthenticationWaitingForAuditViewController/AuthenticationWaitingForAuditViewController.h"
#include "ViewControllers/CouponListViewController/CouponListViewController.h"
#include "ViewControllers/EditUserDetailViewController/EditUserDetailViewController.h"
#include "ViewControllers/ForthwithPlaceholderZpBViewController/ForthwithPlaceholderZpBViewController.h"
#include "ViewControllers/IAmGodViewController/IAmGodViewController.h"
#include "ViewControllers/IMManagerZpViewController/IMManagerZpViewController.h"
#include "ViewControllers/IncomeOfGodViewController/IncomeOfGodViewController.h"
#include "ViewControllers/KVRBalanceViewController/KVRBalanceViewController.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipViewController.h"
#include "ViewControllers/MyWalletViewController/MyWalletViewController.h"
#include "ViewControllers/OrderCenterViewController/OrderCenterViewController.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"
#include "ViewControllers/SettingsViewController/SettingsViewController.h"
#include "ViewControllers/TellFriendsViewController/TellFriendsViewController.h"
#include "ViewControllers/UserFeedListViewController/UserFeedListViewController.h"
#include "Views/LocationSettingsAlert/LocationSettingsAlert.h"

#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <utility>

namespace kvr {
namespace {

constexpr double kAboutMeRowHeight = 50;
constexpr double kAboutMeHeaderRowHeight = 60;
constexpr double kAboutMeStripHeight = 57;
constexpr double kAboutMeSectionGap = 18;
// Used where a header or footer should practically vanish without returning 0.
constexpr double kAboutMeMinimalHeight = 0.01;
constexpr double kAboutMeRedPointSide = 8;
constexpr double kAboutMeSeparatorLeft = 25;
// Highest row index of a section, not its row count: the 4 for section 2 means five rows.
constexpr long kAboutMeLastRowOfSection[] = {0, 1, 4, 2};

using ActionOfStrip = void (AboutMeViewController::*)();

// Groups the two values for which openGodEntry shows a status screen instead of an application
// screen, so the row title can match.
bool isGodOrInAudit(const std::string& isGod) { return isGod == "1" || isGod == "7"; }

/// A counter of the user's notify list as the dots read it (a missing key counts 0).
bool hasNotices(const char* key) { return NotifyMessageManager::getNotifyMessage(key) >= 1; }

} // namespace

AboutMeViewController::AboutMeViewController() { setTitle(localizedString("AboutMe")); }

// ---- Loading ----

void AboutMeViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    tableView_ = settingslook::table(*this);
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->separatorInset = ui::EdgeInsets{0, kAboutMeSeparatorLeft, 0, 0};
    view()->addSubview(tableView_);
}

void AboutMeViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    // Repeated on each layout pass, so the table follows changes in the bars and the view's size.
    settingslook::placeBelowBars(*this, *tableView_, bottomLayoutGuideLength());
}

void AboutMeViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    const auto settings = KvrNestCacheManager::defaultManager().getApplicationSettings();
    // The defaults differ: an account is hidden by an exact "1", while the seat row is hidden by
    // anything but "1", an empty value included.
    isAccountHidden_ = settings.is_hidden_account == "1";
    isOccupySeatHidden_ = settings.is_open_reserve != "1";
    // The block is cleared before it runs, so it fires once, and a new block set during the jump
    // is kept for the next appearance.
    if (auto jump = std::exchange(jumpToSettingViewControllerBlock_, nullptr))
        jump();
}

void AboutMeViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // Notices may have changed while another screen was in front, so the dots are set again
    // without waiting for the member reply.
    updateNotifyViews();
    getMySelfInfo();
    // The cast gives null when the screen sits outside the main tab bar, and the badge is then
    // left alone.
    if (auto* tabBar = dynamic_cast<MainTabBarController*>(tabBarController()))
        tabBar->updateTabBarBadgeValue();
}

// ---- The member refresh ----

void AboutMeViewController::getMySelfInfo()
{
    auto request = std::make_shared<GetMyselfInfoRequest>(MySelfSingleton::sharedInstance().token());
    // The reply is bound weakly to this screen. A failed request is ignored, so the rows go on
    // showing the data they had.
    request->start(ui::weakCall(this, &AboutMeViewController::memberInfoArrived), [](const std::shared_ptr<net::Request>&) {});
}

// A refused reply shows its message and changes nothing; a reply without a record is only logged.
// In both cases the earlier member data and rows remain.
void AboutMeViewController::memberInfoArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    auto member = KvrModelMapper::modelFromJson<Myself>(reply.result);
    if (!member) {
        KVR_LOGW("GetMemberInfo answered without a member record");
        return;
    }
    // This copy is what the header's warning and the detail editor use, while other rows read the
    // session, so both have to be updated.
    mySelf_ = member;
    auto& session = MySelfSingleton::sharedInstance();
    session.updateWithMyself(*member);
    session.archive();
    KvrNestCacheManager::defaultManager().archiveMyself(*member);
    // Comes last because the rows take their title, height and visibility from the session filled
    // above.
    tableView_->reloadData();
}

// ---- Rows ----

std::shared_ptr<ui::TableViewCell> AboutMeViewController::menuRow(const char* titleKey, const char* iconName)
{
    auto row = settingslook::row(localizedString(titleKey), iconName, true);
    row->separatorInset = ui::EdgeInsets{0, kAboutMeSeparatorLeft, 0, 0};
    return row;
}

// Adds a hidden dot and returns it, so that the caller can keep it and switch it later. It belongs
// to the cell itself and is centred in a 50 high row: (50 - 8) / 2 = 21 from the top.
std::shared_ptr<ui::Label> AboutMeViewController::redPointIn(ui::TableViewCell& cell)
{
    auto dot = KvrNestUtility::getRedPointRedPoint();
    // The screen width is used because the new cell has not been laid out by the table yet. A
    // 5.5-inch screen 414 wide puts the dot at 376, and another screen 375 wide puts it at 340.
    const double screenWidth = ui::Screen::main().bounds().width();
    const double inset = ui::Screen::main().sizeClass() == ui::DeviceSizeClass::Inch5_5 ? 38 : 35;
    dot->setFrame({screenWidth - inset, (kAboutMeRowHeight - kAboutMeRedPointSide) / 2, kAboutMeRedPointSide, kAboutMeRedPointSide});
    dot->setHidden(true);
    cell.addSubview(dot);
    return dot;
}

// Built on first request and then returned unchanged, as with the other cell accessors.
// didSelectRow relies on this, since it compares the tapped cell with the stored pointer.
const std::shared_ptr<AboutMeAvatarCell>& AboutMeViewController::aboutMeAvatarCell()
{
    if (!aboutMeAvatarCell_) {
        aboutMeAvatarCell_ = std::make_shared<AboutMeAvatarCell>();
        aboutMeAvatarCell_->setAccessoryView(settingslook::arrowView());
        aboutMeAvatarCell_->separatorInset = ui::EdgeInsets{0, kAboutMeSeparatorLeft, 0, 0};
    }
    return aboutMeAvatarCell_;
}

const std::shared_ptr<AboutMeWalletCell>& AboutMeViewController::aboutMeWalletCell()
{
    if (!aboutMeWalletCell_) {
        aboutMeWalletCell_ = std::make_shared<AboutMeWalletCell>();
        aboutMeWalletCell_->separatorInset = ui::EdgeInsets{0, kAboutMeSeparatorLeft, 0, 0};
        // The strip is given zero height when the account is hidden; without clipping its buttons
        // would still be drawn over the neighbouring rows.
        aboutMeWalletCell_->setClipsToBounds(true);
        const std::pair<std::shared_ptr<ui::Button>, ActionOfStrip> actions[] = {
            {aboutMeWalletCell_->balanceButton(), &AboutMeViewController::balanceButtonAction},
            {aboutMeWalletCell_->integralButton(), &AboutMeViewController::vurnBalanceButtonAction},
            {aboutMeWalletCell_->cardButton(), &AboutMeViewController::cardButtonAction},
            {aboutMeWalletCell_->godEarningButton(), &AboutMeViewController::godEarningButtonAction},
        };
        // Wired inside the creation branch, so reloads do not add a second handler to a button.
        // The actions hold the screen weakly, because the screen owns the cell and a strong
        // reference would form a cycle.
        for (const auto& [button, action] : actions)
            button->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, action));
    }
    return aboutMeWalletCell_;
}

const std::shared_ptr<ui::TableViewCell>& AboutMeViewController::myWalletCell()
{
    if (!myWalletCell_) {
        myWalletCell_ = menuRow("My wallet", "me_wallet");
        myWalletCell_->setClipsToBounds(true);
        myWalletCell_->detailTextLabel()->setFont(ui::Font::systemFont(14));
        myWalletCell_->detailTextLabel()->setText("查看全部 ");
        // The dot exists only from the first build of this row, which is why updateNotifyViews
        // checks the pointer.
        walletRedPointView_ = redPointIn(*myWalletCell_);
    }
    return myWalletCell_;
}

const std::shared_ptr<ui::TableViewCell>& AboutMeViewController::myFeedCell()
{
    if (!myFeedCell_)
        myFeedCell_ = menuRow("My Feed", "dongtaiicon");
    return myFeedCell_;
}

const std::shared_ptr<ui::TableViewCell>& AboutMeViewController::orderCenterCell()
{
    if (!orderCenterCell_) {
        orderCenterCell_ = menuRow("Order center", "m2-1");
        peiwanRedPointView_ = redPointIn(*orderCenterCell_);
    }
    return orderCenterCell_;
}

const std::shared_ptr<ui::TableViewCell>& AboutMeViewController::applyGodCell()
{
    if (!applyGodCell_) {
        applyGodCell_ = menuRow("Apply God", "m3-1");
        dashenRedPointView_ = redPointIn(*applyGodCell_);
    }
    return applyGodCell_;
}

const std::shared_ptr<ui::TableViewCell>& AboutMeViewController::placeholderCell()
{
    if (!placeholderCell_) {
        placeholderCell_ = menuRow("Forthwith placeholder", "m4-1");
        // Clipped because heightForRow can collapse this row to 0.
        placeholderCell_->setClipsToBounds(true);
    }
    return placeholderCell_;
}

const std::shared_ptr<ui::TableViewCell>& AboutMeViewController::managerCell()
{
    if (!managerCell_) {
        managerCell_ = menuRow("I am a manager", "m5_2");
        // Clipped for the case of an empty store list, where the row has no height.
        managerCell_->setClipsToBounds(true);
    }
    return managerCell_;
}

const std::shared_ptr<ui::TableViewCell>& AboutMeViewController::settingCell()
{
    if (!settingCell_)
        settingCell_ = menuRow("Settings", "m6");
    return settingCell_;
}

const std::shared_ptr<ui::TableViewCell>& AboutMeViewController::noticeFriendCell()
{
    if (!noticeFriendCell_) {
        noticeFriendCell_ = menuRow("Notify Friend", "gaosupengyou");
        // Clipped because the row collapses while the account is hidden.
        noticeFriendCell_->setClipsToBounds(true);
    }
    return noticeFriendCell_;
}

const std::shared_ptr<ui::TableViewCell>& AboutMeViewController::assistCell()
{
    if (!assistCell_)
        assistCell_ = menuRow("Assist", "m8");
    return assistCell_;
}

// Counts stay fixed at 1, 2, 5 and 3 whatever is hidden. Leaving a row out here would shift the
// numbers used by cellForRow and heightForRow.
long AboutMeViewController::numberOfRows(ui::TableView&, long section)
{
    return section < 3 ? kAboutMeLastRowOfSection[section] + 1 : 3;
}

std::shared_ptr<ui::TableViewCell> AboutMeViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    auto& session = MySelfSingleton::sharedInstance();
    switch (path.section) {
    case 0: {
        const auto& header = aboutMeAvatarCell();
        // Configured on each request, since the cell is reused and a reload has to bring in new
        // member data.
        header->config();
        // Missing and empty fields count alike. The warning shows when all four are blank, so a
        // member with just a school filled in gets none, and neither does anyone before the first
        // successful reply.
        const bool lacksDetails = mySelf_ && mySelf_->school.value_or("").empty() && mySelf_->position.value_or("").empty() &&
                                  mySelf_->sign.value_or("").empty() && mySelf_->hobbies.value_or("").empty();
        header->warningImageView()->setHidden(!lacksDetails);
        return header;
    }
    case 1:
        if (path.row == 0) {
            // The accessor has to run before the dot is touched, because it creates both; the
            // pointer is null until then.
            const auto& wallet = myWalletCell();
            walletRedPointView_->setHidden(!hasNotices(NotifyMessageManager::kCoupon));
            return wallet;
        }
        aboutMeWalletCell()->config();
        return aboutMeWalletCell();
    case 2:
        switch (path.row) {
        case 0:
            return myFeedCell();
        case 1:
            // Called for its effect of creating the cell and its dot, which the next line
            // dereferences.
            orderCenterCell();
            peiwanRedPointView_->setHidden(!hasNotices(NotifyMessageManager::kBuyerOrder));
            return orderCenterCell_;
        case 2:
            applyGodCell();
            // Set on each request because the member's status may change between reloads while the
            // cell stays the same.
            applyGodCell_->textLabel()->setText(localizedString(isGodOrInAudit(session.is_god()) ? "I am God" : "Apply God"));
            dashenRedPointView_->setHidden(!hasNotices(NotifyMessageManager::kGodOrder));
            return applyGodCell_;
        case 3:
            // Follows the seat setting alone; when just the account is hidden, the zero height and
            // clipping make the row disappear.
            placeholderCell()->setHidden(isOccupySeatHidden_);
            return placeholderCell_;
        default:
            return managerCell();
        }
    default:
        switch (path.row) {
        case 0:
            return settingCell();
        case 1:
            return noticeFriendCell();
        default:
            return assistCell();
        }
    }
}

// A height of 0 is how a row is hidden. Section 1 normally takes 50 + 57 = 107 and collapses
// completely with a hidden account. In section 2, with the seat row hidden and no stores, three
// rows of 50 remain.
std::optional<double> AboutMeViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    switch (path.section) {
    case 0:
        return kAboutMeHeaderRowHeight;
    case 1:
        if (isAccountHidden_)
            return 0;
        return path.row == 0 ? kAboutMeRowHeight : kAboutMeStripHeight;
    case 2:
        if (path.row == 3 && (isAccountHidden_ || isOccupySeatHidden_))
            return 0;
        // Row 4 is the manager row, which opens the first store and so has no use when the list is
        // empty.
        if (path.row == 4 && MySelfSingleton::sharedInstance().store_list().empty())
            return 0;
        return kAboutMeRowHeight;
    default:
        // Row 1 here is the one that opens TellFriendsViewController; its neighbours keep their
        // height.
        return path.row == 1 && isAccountHidden_ ? 0 : kAboutMeRowHeight;
    }
}

std::optional<double> AboutMeViewController::heightForHeader(ui::TableView&, long section)
{
    // The gap goes together with the rows of section 1. Otherwise two gaps of 18 would meet around
    // an empty section and leave 36.
    return section == 1 && isAccountHidden_ ? kAboutMeMinimalHeight : kAboutMeSectionGap;
}

std::optional<double> AboutMeViewController::heightForFooter(ui::TableView&, long) { return kAboutMeMinimalHeight; }

void AboutMeViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath)
{
    cell.separatorInset = ui::EdgeInsets{0, kAboutMeSeparatorLeft, 0, 0};
}

// ---- The red dots ----

void AboutMeViewController::updateNotifyViews()
{
    // Until the rows have been built there is nothing to update, and cellForRow sets each dot when
    // it builds its row.
    if (!walletRedPointView_ || !peiwanRedPointView_ || !dashenRedPointView_)
        return;
    // Without a notify list the dots keep their state; going on would read missing counters as 0
    // and hide them.
    if (!NotifyMessageManager::getNotifyMessageDict())
        return;
    walletRedPointView_->setHidden(!hasNotices(NotifyMessageManager::kCoupon));
    peiwanRedPointView_->setHidden(!hasNotices(NotifyMessageManager::kBuyerOrder));
    dashenRedPointView_->setHidden(!hasNotices(NotifyMessageManager::kGodOrder));
}

// ---- Actions ----

void AboutMeViewController::push(const ui::ViewControllerPtr& screen)
{
    // Set before the push, so the navigation controller finds it when it takes the screen. Outside
    // a navigation controller the screen is simply dropped.
    screen->hidesBottomBarWhenPushed = true;
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void AboutMeViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    const auto cell = table.cellForRow(path);
    // Needed for more than access: a null cell would compare equal to a cached cell that has not
    // been built yet and open the wrong screen.
    if (!cell)
        return;
    auto& session = MySelfSingleton::sharedInstance();
    // Compared by cell and not by index path, so the order of rows can change without touching
    // this chain. The wallet strip has no branch, as its four buttons carry their own actions.
    if (cell == aboutMeAvatarCell_) {
        auto editor = std::make_shared<EditUserDetailViewController>(mySelf_);
        // The editor calls back after a change so that the rows are drawn again. It holds the
        // table weakly, so a late callback finds nothing to reload once this screen is gone.
        editor->setEditUserSignBlock([weakTable = std::weak_ptr<ui::TableView>(tableView_)] {
            if (auto shown = weakTable.lock())
                shown->reloadData();
        });
        push(editor);
    } else if (cell == myWalletCell_) {
        push(std::make_shared<MyWalletViewController>());
    } else if (cell == settingCell_) {
        push(std::make_shared<SettingsViewController>());
    } else if (cell == assistCell_) {
        push(std::make_shared<AssistViewController>());
    } else if (cell == orderCenterCell_) {
        push(std::make_shared<OrderCenterViewController>());
    } else if (cell == noticeFriendCell_) {
        push(std::make_shared<TellFriendsViewController>());
    } else if (cell == applyGodCell_) {
        openGodEntry();
    } else if (cell == placeholderCell_) {
        openSeatHolding();
    } else if (cell == managerCell_) {
        // Calling front() on an empty list is undefined, so the tap does nothing when there is no
        // store.
        if (!session.store_list().empty())
            push(std::make_shared<IMManagerZpViewController>(session.store_list().front()));
    } else if (cell == myFeedCell_) {
        push(std::make_shared<UserFeedListViewController>(true));
    }
}

// Chooses the screen by the session's status string. "0" depends on the history, "1" and "7" have
// screens of their own, and any other value leads to the aptitude list.
void AboutMeViewController::openGodEntry()
{
    auto& session = MySelfSingleton::sharedInstance();
    const auto& isGod = session.is_god();
    if (isGod == "0") {
        // Either list is enough, and each may be absent as well as empty. With no category list
        // but one certificate the aptitude list opens; with neither, the application form does.
        const bool appliedBefore = (session.apply_god_cat_list() && !session.apply_god_cat_list()->empty()) ||
                                   (session.cert_list() && !session.cert_list()->empty());
        if (appliedBefore)
            push(std::make_shared<ApplyAptitudeListViewController>());
        else
            push(std::make_shared<ApplyGodViewController>(session.is_auth()));
    } else if (isGod == "1") {
        push(std::make_shared<IAmGodViewController>());
    } else if (isGod == "7") {
        push(std::make_shared<AuthenticationWaitingForAuditViewController>("7"));
    } else {
        push(std::make_shared<ApplyAptitudeListViewController>());
    }
}

void AboutMeViewController::openSeatHolding()
{
    const auto gpsCityName = KvrNestCacheManager::defaultManager().getVURNCityCache().gpsCityName;
    // A live city or a cached one is enough. For the cached name just its presence is tested, so
    // the screen can open from an earlier location.
    if (!AppDelegate::shared().gpsCity().empty() || gpsCityName) {
        push(std::make_shared<ForthwithPlaceholderZpBViewController>());
        return;
    }
    // The answer comes back to clickedButtonAtIndex, where the tag tells this alert from the card
    // one.
    locationsettings::showLocationSettingsAlert("请开启定位服务来占座哦",
                                                std::static_pointer_cast<AboutMeViewController>(shared_from_this()), kLocationAlertTag);
}

// One handler serves both alerts, so a new alert on this screen needs a tag of its own.
void AboutMeViewController::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex)
{
    if (alert.tag() == kLocationAlertTag) {
        locationsettings::runGoToSettingsAction(alert, buttonIndex);
    } else if (alert.tag() == kBindCardAlertTag && buttonIndex == 1) {
        push(std::make_shared<ModifyVipViewController>());
    }
}

void AboutMeViewController::balanceButtonAction() { push(std::make_shared<KVRBalanceViewController>()); }

void AboutMeViewController::vurnBalanceButtonAction()
{
    // An exact "0" asks for a card first; any other value, an empty one included, goes straight to
    // the balance screen.
    if (MySelfSingleton::sharedInstance().isbind() == "0") {
        auto alert = std::make_shared<ui::AlertView>("去绑卡才能给\nVurn账户充值", "",
                                                     std::static_pointer_cast<AboutMeViewController>(shared_from_this()), "取消",
                                                     std::vector<std::string>{"绑卡"});
        alert->setTag(kBindCardAlertTag);
        alert->show();
        return;
    }
    push(std::make_shared<AccountBalanceViewController>(false));
}

void AboutMeViewController::cardButtonAction() { push(std::make_shared<CouponListViewController>()); }

// The fourth strip button depends on the status: "1" opens the income screen, and others get the
// same coupon list as cardButtonAction. A status of "7" counts as other here, unlike in the title
// of the row above.
void AboutMeViewController::godEarningButtonAction()
{
    if (MySelfSingleton::sharedInstance().is_god() == "1")
        push(std::make_shared<IncomeOfGodViewController>());
    else
        push(std::make_shared<CouponListViewController>());
}

} // namespace kvr
