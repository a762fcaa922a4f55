// The system-notice channel: a row's tap, the guide card's rows and the answers to group notices.
#include "ViewControllers/MessageSystemNotifyViewController/MessageSystemNotifyViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/CategoryRequests.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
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
#include "ViewControllers/RequestJoinGroupViewController/RequestJoinGroupViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/NoticeViews/KvrMessageKestroGuideCell.h"

#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kSystemNoticeAnswerRefusedSeconds = 0.5;
constexpr std::size_t kSystemNoticeMeTab = 4;
constexpr char kSystemNoticeWholeCountry[] = "全国";

/// The navigation stack of the Me tab and its root, when the tab bar is up.
std::pair<std::shared_ptr<ui::NavigationController>, std::shared_ptr<AboutMeViewController>> systemNoticeMeTab()
{
    const auto tabBar = AppDelegate::shared().mainController();
    const auto tabs = tabBar ? tabBar->viewControllers() : std::vector<std::shared_ptr<ui::ViewController>>{};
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
    if (root)
        root->setIsFromKestroGuide(true);
    tabBar->setSelectedIndex(kSystemNoticeMeTab);
    return me;
}

void pushOnMeTab(const std::shared_ptr<ui::NavigationController>& me, const std::shared_ptr<ui::ViewController>& screen)
{
    if (!me)
        return;
    screen->hidesBottomBarWhenPushed = true;
    me->pushViewController(screen, true);
}

bool hasCategories(const std::optional<std::vector<std::shared_ptr<GodCategory>>>& list) { return list && !list->empty(); }

} // namespace

void MessageSystemNotifyViewController::push(const std::shared_ptr<ui::ViewController>& screen, bool animated)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    screen->hidesBottomBarWhenPushed = true;
    navigation->pushViewController(screen, animated);
}

// ---- A row's tap ----

void MessageSystemNotifyViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= dataSource_.size())
        return;
    const auto notice = dataSource_[static_cast<std::size_t>(path.row)];
    if (!notice || !notice->notify_type)
        return;
    const std::string& type = *notice->notify_type;
    if (type == "coupon_user_receive" || type == "buyer_rated_playorder") {
        push(std::make_shared<CouponListViewController>());
    } else if (type == "group_apply") {
        if (notice->group_apply_model && notice->group_apply_model->user_token)
            push(std::make_shared<UserProfileDetailViewController>(notice->group_apply_model->user_token));
    } else if (type == "invite_join_group") {
        if (notice->invite_group_model && notice->invite_group_model->group_id)
            push(std::make_shared<GroupDetailViewController>(notice->invite_group_model->group_id));
    } else if (type == "warning_user_auth") {
        push(std::make_shared<AuthenticationViewController>());
    } else if (type == "user_auth_pass" || type == "user_auth_no_pass") {
        push(std::make_shared<IDAuthenticationResultViewController>(type == "user_auth_pass" ? "1" : "3"));
    } else if (type == "god_item_apply_pass") {
        push(std::make_shared<MyselfGodCategoryPreferencesViewController>());
    } else if (type == "god_item_apply_no_pass") {
        openGodCategoryApplication();
    }
}

void MessageSystemNotifyViewController::openGodCategoryApplication()
{
    auto& session = MySelfSingleton::sharedInstance();
    if (session.is_god() != "1") {
        push(std::make_shared<ApplyAptitudeListViewController>());
        return;
    }
    // A god's categories are fetched when none are kept; nothing opens either way.
    if (!KvrNestCacheManager::defaultManager().getMyselfGodInfoCityAllCategoryCache().empty())
        return;
    requestGodCategories(session.god_model() ? session.god_model()->city_name : std::nullopt, std::nullopt);
}

void MessageSystemNotifyViewController::requestGodCategories(const std::optional<std::string>& city,
                                                             std::optional<std::string> failureText)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<GetCityCategoryListRequest>(MySelfSingleton::sharedInstance().token(), city);
    request->start(
        [screen = self()](const std::shared_ptr<net::Request>& finished) {
            ui::ProgressHUD::hideAllForView(*screen->view(), true);
            const auto reply = KvrResult::of(*finished);
            if (!reply.succeeded()) {
                KvrNestUtility::showTextHudInView(screen->view().get(), true, reply.msg, kSystemNoticeAnswerRefusedSeconds);
                return;
            }
            const auto list = reply.result.is_object() ? reply.result.value("city_cat_list", nlohmann::json()) : nlohmann::json();
            KvrNestCacheManager::defaultManager().archiveMyselfGodInfoCityAllCategory(KvrModelMapper::modelsFromJson<CityCategory>(list));
        },
        [screen = self(), failureText](const std::shared_ptr<net::Request>&) {
            ui::ProgressHUD::hideAllForView(*screen->view(), true);
            if (failureText)
                KvrNestUtility::showTextHudInView(screen->view().get(), true, *failureText, kSystemNoticeAnswerRefusedSeconds);
        });
}

// ---- The guide card ----

void MessageSystemNotifyViewController::setUpGuideBlocks(KvrMessageKestroGuideCell& cell, const Notice& notice, bool isVURNAccount)
{
    const std::weak_ptr<MessageSystemNotifyViewController> weak = self();
    cell.applyGodGuideBlock = [weak] {
        if (const auto screen = weak.lock())
            screen->applyGodGuide();
    };
    cell.orderGuideBlock = [weak] {
        if (const auto screen = weak.lock())
            screen->push(std::make_shared<CouponListViewController>());
    };
    cell.firstRechargeGuideBlock = nullptr;
    if (isVURNAccount) {
        cell.firstRechargeGuideBlock = [weak] {
            if (const auto screen = weak.lock())
                screen->firstRechargeGuide();
        };
    }
    cell.extendGuideBlock = nullptr;
    if (!notice->user_guides.empty()) {
        cell.extendGuideBlock = [weak, notice](long position) {
            if (const auto screen = weak.lock())
                screen->openUserGuide(notice, position);
        };
    }
}

void MessageSystemNotifyViewController::applyGodGuide()
{
    if (!AppDelegate::shared().mainController())
        return;
    if (auto* navigation = navigationController())
        navigation->popToRootViewController(false);
    const auto me = switchToMeTabFromGuide();
    auto& session = MySelfSingleton::sharedInstance();
    const std::string isGod = session.is_god();
    if (isGod == "1") {
        // A god's guide fetches the god's categories and opens nothing.
        const auto city = session.god_model() ? session.god_model()->city_name.value_or("") : "";
        requestGodCategories(city.empty() ? kSystemNoticeWholeCountry : city, localizedString("Request Failed"));
    } else if (isGod == "0") {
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

void MessageSystemNotifyViewController::firstRechargeGuide()
{
    if (auto* navigation = navigationController())
        navigation->popToRootViewController(false);
    pushOnMeTab(switchToMeTabFromGuide(), std::make_shared<AccountBalanceViewController>(false));
}

void MessageSystemNotifyViewController::openUserGuide(const Notice& notice, long position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= notice->user_guides.size())
        return;
    const auto& guide = notice->user_guides[static_cast<std::size_t>(position)];
    if (guide && !guide->link.value_or("").empty())
        push(std::make_shared<NewUserGuideInfoViewController>(guide->title.value_or(""), *guide->link));
}

// ---- Answers ----

MessageSystemNotifyViewController::Notice MessageSystemNotifyViewController::noticeOfButton(const ui::View& button) const
{
    if (dataSource_.empty())
        return nullptr;
    const auto path = tableView_->indexPathForRowAtPoint(button.convertPoint({0, 0}, tableView_.get()));
    if (!path || path->row < 0 || static_cast<std::size_t>(path->row) >= dataSource_.size())
        return nullptr;
    return dataSource_[static_cast<std::size_t>(path->row)];
}

std::optional<std::size_t> MessageSystemNotifyViewController::positionOf(const Notice& notice) const
{
    const auto found = std::find_if(dataSource_.begin(), dataSource_.end(), [&](const Notice& listed) {
        return notice->id ? listed->id == notice->id : listed == notice;
    });
    return found == dataSource_.end() ? std::nullopt : std::optional(static_cast<std::size_t>(found - dataSource_.begin()));
}

void MessageSystemNotifyViewController::approveInviteButtonAction(ui::View& button)
{
    if (const auto notice = noticeOfButton(button))
        approveJoinGroupInvite(notice, "1");
}

void MessageSystemNotifyViewController::rejectInviteButtonAction(ui::View& button)
{
    if (const auto notice = noticeOfButton(button))
        approveJoinGroupInvite(notice, "0");
}

void MessageSystemNotifyViewController::joinGroupButtonAction(ui::View& button)
{
    const auto notice = noticeOfButton(button);
    if (notice && notice->invite_group_model)
        push(std::make_shared<RequestJoinGroupViewController>(notice->invite_group_model->group_id));
}

void MessageSystemNotifyViewController::approveGroupApplyButtonAction(ui::View& button)
{
    if (const auto notice = noticeOfButton(button))
        auditJoinGroupApply(notice, "1");
}

void MessageSystemNotifyViewController::rejectGroupApplyButtonAction(ui::View& button)
{
    if (const auto notice = noticeOfButton(button))
        auditJoinGroupApply(notice, "2");
}

void MessageSystemNotifyViewController::approveJoinGroupInvite(const Notice& notice, const std::string& agree)
{
    if (dataSource_.empty() || !notice)
        return;
    const auto& invite = notice->invite_group_model;
    sendAnswer(notice,
               std::make_shared<ApproveJoinGroupInviteRequest>(MySelfSingleton::sharedInstance().token(), agree,
                                                               invite ? invite->invite_id : std::nullopt),
               agree == "1" ? ApproveJoinGroupInviteRequest::kStatusAccepted : ApproveJoinGroupInviteRequest::kStatusRefused);
}

void MessageSystemNotifyViewController::auditJoinGroupApply(const Notice& notice, const std::string& agree)
{
    if (dataSource_.empty() || !notice)
        return;
    const auto& apply = notice->group_apply_model;
    sendAnswer(notice,
               std::make_shared<AuditJoinGroupApplyRequest>(MySelfSingleton::sharedInstance().token(), agree,
                                                            apply ? apply->group_member_id : std::nullopt),
               agree == "1" ? AuditJoinGroupApplyRequest::kStatusAccepted : AuditJoinGroupApplyRequest::kStatusRefused);
}

void MessageSystemNotifyViewController::sendAnswer(const Notice& notice, const std::shared_ptr<net::Request>& request,
                                                   std::string answeredStatus)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    request->start(
        [screen = self(), notice, answeredStatus](const std::shared_ptr<net::Request>& finished) {
            screen->answerArrived(notice, answeredStatus, KvrResult::of(*finished));
        },
        [screen = self()](const std::shared_ptr<net::Request>&) { ui::ProgressHUD::hideAllForView(*screen->view(), true); });
}

void MessageSystemNotifyViewController::answerArrived(const Notice& notice, const std::string& answeredStatus, const KvrResult& reply)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    // The answer acts on its notice where it stands now, after any refresh in between.
    const auto position = positionOf(notice);
    if (reply.succeeded()) {
        if (position) {
            dataSource_[*position]->status = answeredStatus;
            tableView_->reloadData();
        }
    } else {
        if (reply.code == ApproveJoinGroupInviteRequest::kNoticeInvalid && position) {
            dataSource_.erase(dataSource_.begin() + static_cast<std::ptrdiff_t>(*position));
            tableView_->beginUpdates();
            tableView_->deleteRows({{0, static_cast<long>(*position)}}, ui::TableViewRowAnimation::Fade);
            tableView_->endUpdates();
        }
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kSystemNoticeAnswerRefusedSeconds);
    }
    if (!shown_)
        archive();
}

} // namespace kvr
