/*
 * Builds the rows of system notices in a notice list and carries out what a tap on them asks for.
 * The notice's notify_type picks the row's height, its cell and the screen its tap opens; a type
 * without a case is handed back to the caller. An answer button finds its notice from its place in
 * the table, and the reply looks that notice up again before changing or deleting its row. The
 * guide card's blocks lead to other screens, partly by way of the Me tab. Throughout, a row's
 * number in noticeTable() must equal the notice's position in noticeList().
 */
#include "ViewControllers/NoticeScreens/SystemNoticeActions.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/CategoryRequests.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/AboutMeViewController/AboutMeViewController.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeListViewController.h"
#include "ViewControllers/ApplyGodViewController/ApplyGodViewController.h"
#include "ViewControllers/AuthenticationViewController/AuthenticationViewController.h"
#include "ViewControllers/AuthenticationWaitingForAuditViewController/AuthenticationWaitingForAuditViewController.h"
#include "ViewControllers/CouponListViewController/CouponListViewController.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"
#include "ViewControllers/IDAuthenticationResultViewController/IDAuthenticationResultViewController.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/MyselfGodCategoryPreferencesViewController.h"
#include "ViewControllers/NewUserGuideInfoViewController/NewUserGuideInfoViewController.h"
#include "ViewControllers/NoticeScreens/NoticeScreenSupport.h"
#include "ViewControllers/RequestJoinGroupViewController/RequestJoinGroupViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/CouponTableViewCell/CouponViewModel.h"
#include "Views/KvrCommonTableViewCell/KvrMessageViewModel.h"
#include "Views/NoticeViews/KvrCouponTableViewCell.h"
#include "Views/NoticeViews/KvrGroupNoticeCells.h"
#include "Views/NoticeViews/KvrMessageKestroGuideCell.h"
#include "Views/NoticeViews/KvrWithdrawTableViewCell.h"

#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kSystemNoticeAnswerRefusedSeconds = 0.5;
constexpr std::size_t kSystemNoticeMeTab = 4;
// Stands in for the city in a god's category request from the guide card when the god has no city
// name.
constexpr char kSystemNoticeWholeCountry[] = "全国";

/// A row of type `Cell` from the table's reuse queue, or a new one.
template <class Cell>
std::pair<std::shared_ptr<Cell>, bool> systemNoticeReusedCell(ui::TableView& table)
{
    // A queued cell of another type fails the cast and counts as none. The flag is true for a new
    // cell, which tells the caller that its buttons have no actions yet.
    if (auto reused = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(Cell::kReuseIdentifier)))
        return {reused, false};
    return {std::make_shared<Cell>(), true};
}

/// The navigation stack of the Me tab and its root, when the tab bar is up.
std::pair<std::shared_ptr<ui::NavigationController>, std::shared_ptr<AboutMeViewController>> systemNoticeMeTab()
{
    const auto tabBar = AppDelegate::shared().mainController();
    const auto tabs = tabBar ? tabBar->viewControllers() : std::vector<std::shared_ptr<ui::ViewController>>{};
    // Index 4 needs at least five tabs. The stack is null when the tab is missing or is no
    // navigation controller, and the root is null when that stack is empty or starts with another
    // kind of screen, so callers check the two separately.
    auto me = tabs.size() > kSystemNoticeMeTab ? std::dynamic_pointer_cast<ui::NavigationController>(tabs[kSystemNoticeMeTab]) : nullptr;
    auto root = me && !me->viewControllers().empty() ? std::dynamic_pointer_cast<AboutMeViewController>(me->viewControllers().front())
                                                     : nullptr;
    return {me, root};
}

/// Switches to the Me tab, marked as reached from the guide card; the Me stack, when there is one.
std::shared_ptr<ui::NavigationController> switchToMeTabFromGuide()
{
    const auto tabBar = AppDelegate::shared().mainController();
    if (!tabBar)
        return nullptr;
    auto [me, root] = systemNoticeMeTab();
    // The mark is set before the tab is selected, so the root already carries it when it comes up.
    if (root)
        root->setIsFromKestroGuide(true);
    // The tab is switched even when no Me stack was found; the caller then gets null and
    // pushOnMeTab() pushes nothing.
    tabBar->setSelectedIndex(kSystemNoticeMeTab);
    return me;
}

void pushOnMeTab(const std::shared_ptr<ui::NavigationController>& me, const std::shared_ptr<ui::ViewController>& screen)
{
    if (!me)
        return;
    // Set before the push, because the navigation controller looks at it while pushing.
    screen->hidesBottomBarWhenPushed = true;
    me->pushViewController(screen, true);
}

// An absent list and an empty one both count as having no categories.
bool hasCategories(const std::optional<std::vector<std::shared_ptr<GodCategory>>>& list) { return list && !list->empty(); }

} // namespace

bool SystemNoticeActions::isVURNAccount() { return MySelfSingleton::sharedInstance().source() == "vurn"; }

std::function<void()> SystemNoticeActions::whileShown(std::function<void(SystemNoticeActions&)> action)
{
    // shared_from_this() needs a screen already owned by a shared_ptr, so this cannot run from the
    // screen's constructor. Holding it weakly keeps a cell's block from keeping its own screen
    // alive.
    const std::weak_ptr<ui::ViewController> weak = noticeScreen().shared_from_this();
    return [this, weak, action] {
        // The lock also holds the screen for the whole action. The guide actions need that, since
        // they pop a navigation stack and then go on using this object.
        if (const auto screen = weak.lock())
            action(*this);
    };
}

// ---- Rows ----

std::optional<double> SystemNoticeActions::systemNoticeHeight(const Notice& notice)
{
    // A notice without a type becomes the empty string, matches no case and gets no height. The
    // types handled here are the same five as in systemNoticeRow(); a type added to one has to be
    // added to the other, or a row would lack its height or its cell.
    const std::string type = notice->notify_type.value_or("");
    if (type == "invite_join_group")
        return KvrInviteJoinGroupTableViewCell::kRowHeight;
    if (type == "group_apply")
        return KvrGroupApplyTableViewCell::kRowHeight;
    if (type == "created_withdraw")
        return WithdrawViewModel(notice).cellHeight;
    // The card grows with its guide slots: with three slots it is the banner height plus 40 plus
    // three slot steps. The count depends on the account kind, so the same isVURNAccount() answer
    // has to reach configWithKvrMessage() when the row is built.
    if (type == "new_user_register")
        return KvrMessageKestroGuideCell::bannerHeight() + 40 +
               KvrMessageKestroGuideCell::kSlotStep * static_cast<double>(KvrMessageKestroGuideCell::slotsFor(*notice, isVURNAccount()).count);
    if (type == "coupon_user_receive")
        return KvrCouponTableViewCell::kRowHeight;
    return std::nullopt;
}

std::shared_ptr<ui::TableViewCell> SystemNoticeActions::systemNoticeRow(ui::TableView& table, const Notice& notice)
{
    const std::string type = notice->notify_type.value_or("");
    // The buttons find their row when tapped, so a new row gets its actions once.
    const auto onScreen = [this](void (SystemNoticeActions::*action)(ui::View&)) {
        // Only the screen and the method are captured, not the notice, because the cell will show
        // other notices when it is reused.
        const std::weak_ptr<ui::ViewController> weak = noticeScreen().shared_from_this();
        return [this, weak, action](ui::Control& button) {
            if (const auto screen = weak.lock())
                (this->*action)(button);
        };
    };
    if (type == "invite_join_group") {
        auto [cell, fresh] = systemNoticeReusedCell<KvrInviteJoinGroupTableViewCell>(table);
        // Adding the actions on a reused cell as well would give its buttons a second handler, and
        // one tap could then send the answer twice.
        if (fresh) {
            cell->approveButton->addAction(ui::ControlEvent::TouchUpInside, onScreen(&SystemNoticeActions::approveInviteButtonAction));
            cell->rejectButton->addAction(ui::ControlEvent::TouchUpInside, onScreen(&SystemNoticeActions::rejectInviteButtonAction));
            cell->joinGroupButton->addAction(ui::ControlEvent::TouchUpInside, onScreen(&SystemNoticeActions::joinGroupButtonAction));
        }
        cell->configWithViewModel(std::make_shared<KvrMessageGroupInviteViewModel>(notice));
        return cell;
    }
    if (type == "group_apply") {
        auto [cell, fresh] = systemNoticeReusedCell<KvrGroupApplyTableViewCell>(table);
        if (fresh) {
            cell->approveButton->addAction(ui::ControlEvent::TouchUpInside, onScreen(&SystemNoticeActions::approveGroupApplyButtonAction));
            cell->rejectButton->addAction(ui::ControlEvent::TouchUpInside, onScreen(&SystemNoticeActions::rejectGroupApplyButtonAction));
        }
        cell->configWithViewModel(std::make_shared<KvrMessageGroupApplyViewModel>(notice));
        return cell;
    }
    if (type == "created_withdraw") {
        auto cell = systemNoticeReusedCell<KvrWithdrawTableViewCell>(table).first;
        cell->configWithWithdrawViewModel(std::make_shared<WithdrawViewModel>(notice));
        return cell;
    }
    if (type == "new_user_register") {
        // A screen that does not reuse the welcome card gets a new one at each call, made under
        // kFreshCardReuseIdentifier instead of the identifier the queue is asked for.
        auto cell = reusesWelcomeCard() ? systemNoticeReusedCell<KvrMessageKestroGuideCell>(table).first
                                        : std::make_shared<KvrMessageKestroGuideCell>(ui::TableViewCellStyle::Default,
                                                                                      KvrMessageKestroGuideCell::kFreshCardReuseIdentifier);
        cell->selectionStyle = ui::TableViewCellSelectionStyle::Default;
        const bool vurn = isVURNAccount();
        cell->configWithKvrMessage(notice, vurn);
        // Runs for reused cards too, unlike the button actions above: the blocks are assigned, not
        // added, and one of them holds the notice, so it must follow the row's content.
        setUpGuideBlocks(*cell, notice, vurn);
        return cell;
    }
    if (type == "coupon_user_receive") {
        auto cell = systemNoticeReusedCell<KvrCouponTableViewCell>(table).first;
        cell->selectionStyle = ui::TableViewCellSelectionStyle::Default;
        const auto coupon = std::make_shared<CouponViewModel>(notice->coupon_model);
        cell->configWithCouponViewModel(coupon, false, std::make_shared<KvrMessageViewModel>(notice));
        return cell;
    }
    // Null tells the caller that the notice is not one of these rows and needs a cell from
    // elsewhere.
    return nullptr;
}

// ---- A row's tap ----

bool SystemNoticeActions::openSystemNotice(const Notice& notice)
{
    // The result says whether the type is handled here, not whether a screen opened: a group_apply
    // notice without a user token opens nothing and still returns true. Types that have a row but
    // no tap of their own, such as created_withdraw, return false.
    auto& screen = noticeScreen();
    const std::string type = notice->notify_type.value_or("");
    if (type == "buyer_rated_playorder") {
        noticescreen::push(screen, std::make_shared<CouponListViewController>());
    } else if (type == "group_apply") {
        if (notice->group_apply_model && notice->group_apply_model->user_token)
            noticescreen::push(screen, std::make_shared<UserProfileDetailViewController>(notice->group_apply_model->user_token));
    } else if (type == "invite_join_group") {
        if (notice->invite_group_model && notice->invite_group_model->group_id)
            noticescreen::push(screen, std::make_shared<GroupDetailViewController>(notice->invite_group_model->group_id));
    } else if (type == "warning_user_auth") {
        noticescreen::push(screen, std::make_shared<AuthenticationViewController>());
    } else if (type == "user_auth_pass" || type == "user_auth_no_pass") {
        noticescreen::push(screen, std::make_shared<IDAuthenticationResultViewController>(type == "user_auth_pass" ? "1" : "3"), true,
                           noticescreen::TabBar::kept);
    } else if (type == "god_item_apply_pass") {
        noticescreen::push(screen, std::make_shared<MyselfGodCategoryPreferencesViewController>(), true, noticescreen::TabBar::kept);
    } else if (type == "god_item_apply_no_pass") {
        openGodCategoryApplication();
    } else {
        return false;
    }
    return true;
}

void SystemNoticeActions::openGodCategoryApplication()
{
    auto& session = MySelfSingleton::sharedInstance();
    // Anyone whose is_god is not "1" goes to the application list. The rest of the method is for
    // gods and only fills the category cache.
    if (session.is_god() != "1") {
        noticescreen::push(noticeScreen(), std::make_shared<ApplyAptitudeListViewController>(), true, noticescreen::TabBar::kept);
        return;
    }
    // A god's categories are fetched when none are kept; nothing opens either way.
    if (!KvrNestCacheManager::defaultManager().getMyselfGodInfoCityAllCategoryCache().empty())
        return;
    requestGodCategories(session.god_model() ? session.god_model()->city_name : std::nullopt, std::nullopt);
}

// Fetches the categories of `city` into the cache behind a progress HUD. `failureText` is shown
// when the request itself fails; without it such a failure passes silently. A reply that arrives
// but is refused shows its own message in either case.
void SystemNoticeActions::requestGodCategories(const std::optional<std::string>& city, std::optional<std::string> failureText)
{
    auto& screen = noticeScreen();
    KvrNestUtility::showHudWithTextInView(screen.view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<GetCityCategoryListRequest>(MySelfSingleton::sharedInstance().token(), city);
    request->start(
        [kept = screen.shared_from_this()](const std::shared_ptr<net::Request>& finished) {
            // The callbacks hold the screen strongly, so its view is still there to take the HUD
            // down from even if the user has left in the meantime.
            ui::ProgressHUD::hideAllForView(*kept->view(), true);
            const auto reply = KvrResult::of(*finished);
            if (!reply.succeeded()) {
                KvrNestUtility::showTextHudInView(kept->view().get(), true, reply.msg, kSystemNoticeAnswerRefusedSeconds);
                return;
            }
            KvrNestCacheManager::defaultManager().archiveMyselfGodInfoCityAllCategory(
                GetCityCategoryListRequest::cityCategoriesOf(reply.result));
        },
        [kept = screen.shared_from_this(), failureText](const std::shared_ptr<net::Request>&) {
            ui::ProgressHUD::hideAllForView(*kept->view(), true);
            if (failureText)
                KvrNestUtility::showTextHudInView(kept->view().get(), true, *failureText, kSystemNoticeAnswerRefusedSeconds);
        });
}

// ---- The guide card ----

void SystemNoticeActions::setUpGuideBlocks(KvrMessageKestroGuideCell& cell, const Notice& notice, bool vurn)
{
    cell.applyGodGuideBlock = whileShown([](SystemNoticeActions& screen) { screen.applyGodGuide(); });
    cell.orderGuideBlock = whileShown([](SystemNoticeActions& screen) { screen.orderGuide(); });
    // Cleared first because a reused card may still carry the block of an earlier configuration;
    // without this a card for another kind of account would keep it.
    cell.firstRechargeGuideBlock = nullptr;
    if (vurn)
        cell.firstRechargeGuideBlock = whileShown([](SystemNoticeActions& screen) { screen.firstRechargeGuide(); });
    cell.extendGuideBlock = nullptr;
    if (!notice->user_guides.empty()) {
        const std::weak_ptr<ui::ViewController> weak = noticeScreen().shared_from_this();
        // Written out instead of using whileShown(), whose actions take no argument, while this
        // block receives the position of the tapped guide. It keeps the notice, so the position is
        // looked up in the list the card was made from.
        cell.extendGuideBlock = [this, weak, notice](long position) {
            if (const auto screen = weak.lock())
                openUserGuide(notice, position);
        };
    }
}

void SystemNoticeActions::applyGodGuide()
{
    // Checked before anything moves: without a tab bar there is no Me tab to go to, and the
    // current stack stays as it is.
    if (!AppDelegate::shared().mainController())
        return;
    // The stack is popped without animation before the tab changes, so coming back to it shows its
    // root screen.
    if (auto* navigation = noticeScreen().navigationController())
        navigation->popToRootViewController(false);
    const auto me = switchToMeTabFromGuide();
    auto& session = MySelfSingleton::sharedInstance();
    const std::string isGod = session.is_god();
    if (isGod == "1") {
        // A god's guide fetches the god's categories and opens nothing.
        const auto city = session.god_model() ? session.god_model()->city_name.value_or("") : "";
        requestGodCategories(city.empty() ? kSystemNoticeWholeCountry : city, localizedString("Request Failed"));
    } else if (isGod == "0") {
        // Categories in either list are enough to open the application list; only when both are
        // absent or empty does the user get the first application screen, which is told the
        // authentication state.
        if (hasCategories(session.apply_god_cat_list()) || hasCategories(session.cat_list()))
            pushOnMeTab(me, std::make_shared<ApplyAptitudeListViewController>());
        else
            pushOnMeTab(me, std::make_shared<ApplyGodViewController>(session.is_auth()));
    } else if (isGod == "7") {
        pushOnMeTab(me, std::make_shared<AuthenticationWaitingForAuditViewController>(isGod));
    } else {
        pushOnMeTab(me, std::make_shared<ApplyAptitudeListViewController>());
    }
}

void SystemNoticeActions::firstRechargeGuide()
{
    if (auto* navigation = noticeScreen().navigationController())
        navigation->popToRootViewController(false);
    pushOnMeTab(switchToMeTabFromGuide(), std::make_shared<AccountBalanceViewController>(false));
}

void SystemNoticeActions::openUserGuide(const Notice& notice, long position)
{
    // With three guides, positions 0 to 2 pass, while -1 and 3 are ignored. The sign is tested
    // first because the cast would turn a negative number into a huge one.
    if (position < 0 || static_cast<std::size_t>(position) >= notice->user_guides.size())
        return;
    const auto& guide = notice->user_guides[static_cast<std::size_t>(position)];
    // A guide needs a link to open, but a missing title is passed on as an empty one.
    if (guide && !guide->link.value_or("").empty())
        noticescreen::push(noticeScreen(), std::make_shared<NewUserGuideInfoViewController>(guide->title.value_or(""), *guide->link));
}

// ---- Answers ----

SystemNoticeActions::Notice SystemNoticeActions::noticeOfButton(const ui::View& button)
{
    const auto& list = noticeList();
    if (list.empty())
        return nullptr;
    auto& table = noticeTable();
    // The button's top left corner, converted to the table's coordinates, tells which row it lies
    // in at this moment. That stays right after rows above it were inserted or deleted, where a
    // number stored in the cell would not.
    const auto path = table.indexPathForRowAtPoint(button.convertPoint({0, 0}, &table));
    // Only the row number is used, so the notices have to fill a single section; answerArrived()
    // likewise deletes from section 0. A corner outside the rows, or a row past the end of the
    // list, gives no notice.
    if (!path || path->row < 0 || static_cast<std::size_t>(path->row) >= list.size())
        return nullptr;
    return list[static_cast<std::size_t>(path->row)];
}

std::optional<std::size_t> SystemNoticeActions::positionOf(const Notice& notice)
{
    const auto& list = noticeList();
    const auto found = std::find_if(list.begin(), list.end(), [&](const Notice& listed) {
        // Matching by id finds the notice even when a refresh replaced its object with a new one.
        // A notice without an id can be matched only as the same object, so it is lost once the
        // list is rebuilt. `notice` must not be null here.
        return notice->id ? listed->id == notice->id : listed == notice;
    });
    return found == list.end() ? std::nullopt : std::optional(static_cast<std::size_t>(found - list.begin()));
}

void SystemNoticeActions::approveInviteButtonAction(ui::View& button)
{
    if (const auto notice = noticeOfButton(button))
        approveJoinGroupInvite(notice, "1");
}

void SystemNoticeActions::rejectInviteButtonAction(ui::View& button)
{
    // A refused invitation is sent as "0", whereas a refused group application is sent as "2"; the
    // two codes are not interchangeable.
    if (const auto notice = noticeOfButton(button))
        approveJoinGroupInvite(notice, "0");
}

void SystemNoticeActions::joinGroupButtonAction(ui::View& button)
{
    const auto notice = noticeOfButton(button);
    if (notice && notice->invite_group_model)
        noticescreen::push(noticeScreen(), std::make_shared<RequestJoinGroupViewController>(notice->invite_group_model->group_id), true,
                           noticescreen::TabBar::kept);
}

void SystemNoticeActions::approveGroupApplyButtonAction(ui::View& button)
{
    if (const auto notice = noticeOfButton(button))
        auditJoinGroupApply(notice, "1");
}

void SystemNoticeActions::rejectGroupApplyButtonAction(ui::View& button)
{
    if (const auto notice = noticeOfButton(button))
        auditJoinGroupApply(notice, "2");
}

void SystemNoticeActions::approveJoinGroupInvite(const Notice& notice, const std::string& agree)
{
    // The button actions already skip a missing notice; this covers direct callers and keeps
    // positionOf() from being given null later.
    if (noticeList().empty() || !notice)
        return;
    const auto& invite = notice->invite_group_model;
    sendAnswer(notice,
               std::make_shared<ApproveJoinGroupInviteRequest>(MySelfSingleton::sharedInstance().token(), agree,
                                                               invite ? invite->invite_id : std::nullopt),
               agree == "1" ? ApproveJoinGroupInviteRequest::kStatusAccepted : ApproveJoinGroupInviteRequest::kStatusRefused);
}

void SystemNoticeActions::auditJoinGroupApply(const Notice& notice, const std::string& agree)
{
    if (noticeList().empty() || !notice)
        return;
    const auto& apply = notice->group_apply_model;
    sendAnswer(notice,
               std::make_shared<AuditJoinGroupApplyRequest>(MySelfSingleton::sharedInstance().token(), agree,
                                                            apply ? apply->group_member_id : std::nullopt),
               agree == "1" ? AuditJoinGroupApplyRequest::kStatusAccepted : AuditJoinGroupApplyRequest::kStatusRefused);
}

void SystemNoticeActions::sendAnswer(const Notice& notice, const std::shared_ptr<net::Request>& request, std::string answeredStatus)
{
    // The status to show travels with the request, so one reply handler serves both invitations
    // and applications. It is written to the notice only once the server has accepted the answer.
    noticescreen::send(noticeScreen(), request,
                       [this, notice, answeredStatus](const KvrResult& reply) { answerArrived(notice, answeredStatus, reply); });
}

void SystemNoticeActions::answerArrived(const Notice& notice, const std::string& answeredStatus, const KvrResult& reply)
{
    // The answer acts on its notice where it stands now, after any refresh or deletion in between.
    const auto position = positionOf(notice);
    auto& list = noticeList();
    auto& table = noticeTable();
    if (reply.succeeded()) {
        if (position) {
            // Written to the entry now in the list, which after a refresh may be a different
            // object from `notice`. If the notice is gone, a successful answer changes no row.
            list[*position]->status = answeredStatus;
            table.reloadData();
        }
    } else {
        // The server no longer accepts an answer to this notice, so its row goes. Other refusals
        // leave the row in place, and its buttons can be tried again.
        if (reply.code == ApproveJoinGroupInviteRequest::kNoticeInvalid && position) {
            // The list shrinks before the table is told, so that the row count the table asks for
            // agrees with the deletion. A notice at position 2 leaves as row 2 of section 0.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(*position));
            table.beginUpdates();
            table.deleteRows({{0, static_cast<long>(*position)}}, ui::TableViewRowAnimation::Fade);
            table.endUpdates();
        }
        // Shown for each refused reply, whether or not a row was deleted for it.
        KvrNestUtility::showTextHudInView(noticeScreen().view().get(), true, reply.msg, kSystemNoticeAnswerRefusedSeconds);
    }
    // Runs after every reply, accepted or refused, and also when the notice had already left the
    // list.
    noticesAnswered();
}

} // namespace kvr
