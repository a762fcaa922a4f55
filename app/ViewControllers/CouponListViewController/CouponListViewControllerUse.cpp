// My coupons: using a tapped coupon. A category coupon opens the gods of its category; a
// member-account coupon is cashed, and the user is then taken to the member-account screen.
#include "ViewControllers/CouponListViewController/CouponListViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/CategoryRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/WalletRequests.h"
#include "MySelfSingleton.h"
#include "ViewControllers/AboutMeViewController/AboutMeViewController.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/AllCategoryViewController/AllCategoryViewController.h"
#include "ViewControllers/GodZpViewController/GodZpViewController.h"
#include "ViewControllers/ModifyVipViewController/ModifyVipViewController.h"
#include "ViewControllers/MyWalletViewController/MyWalletViewController.h"

#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kNoCategorySeconds = 1;
constexpr double kChargeSeconds = 1;
// Counts from zero, so this is the fifth tab.
constexpr long kMeTab = 4;
// Buttons count from the cancel button at 0, so the first of the other titles is 1.
constexpr long kBindCardButton = 1;

} // namespace

// Sends the tapped coupon down one of two paths by its type; a coupon of any other type does
// nothing. The model is a reference into dataSource_, so whatever a later reply needs has to be
// copied out of it before the request starts.
void CouponListViewController::didSelectRow(ui::TableView&, ui::IndexPath path)
{
    const auto& model = *dataSource_[static_cast<size_t>(path.row)];
    if (ns::TextValue::intValue(model.couponType) == 1)
        useCategoryCoupon(model);
    else if (model.couponType == CouponType::kMemberAccount)
        useMemberAccountCoupon(model);
}

// Category coupons -------------------------------------------------------------------------------

void CouponListViewController::useCategoryCoupon(const CouponViewModel& model)
{
    // A coupon without the field matches no sub-category; an empty one opens all categories.
    const auto limitCatId = model.coupon->limit_cat_id;
    // A filled cache opens the category at once, with no request and no waiting HUD. An empty
    // cache counts as not loaded, and the categories are then fetched for the city on display.
    const auto cached = KvrNestCacheManager::defaultManager().getCityCategoryCache().cityCategoryList;
    if (!cached.empty()) {
        openCategory(cached, limitCatId);
        return;
    }
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    auto request = std::make_shared<GetCityCategoryListRequest>(MySelfSingleton::sharedInstance().token(),
                                                                AppDelegate::shared().displayCity());
    const auto arrived = ui::weakCall(this, &CouponListViewController::categoriesArrived);
    // limitCatId is captured by value, because a refresh may replace dataSource_ and its models
    // before the reply arrives.
    request->start(
        [arrived, limitCatId](const std::shared_ptr<net::Request>& done) {
            arrived(limitCatId, done->responseJSONObject());
        },
        [hide = ui::weakCall(this, &CouponListViewController::hideHuds)](const std::shared_ptr<net::Request>& failed) {
            KVR_LOGW("GetCityCategoryList failed: HTTP {}", failed->responseStatusCode());
            // The waiting HUD has no end time of its own here, so the failure path must take it
            // down as the success path does.
            hide();
        });
}

void CouponListViewController::hideHuds() { ui::ProgressHUD::hideAllForView(*view(), true); }

void CouponListViewController::categoriesArrived(const std::optional<std::string>& limitCatId, const nlohmann::json& reply)
{
    // Comes first, since it hides every HUD of the view; called later it would also take away the
    // message shown below.
    hideHuds();
    const auto result = KvrResult::fromReply(reply);
    if (!result.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, result.msg, kMessageSeconds);
        return;
    }
    const auto categories = GetCityCategoryListRequest::cityCategoriesOf(result.result);
    if (!categories.empty())
        openCategory(categories, limitCatId);
}

// Pushes at most one screen, or shows a message when the city has no match. With limitCatId "12"
// and categories holding the sub-categories {10, 11} and {12, 13}, the search passes the first
// category and opens the first sub-category of the second.
void CouponListViewController::openCategory(const std::vector<std::shared_ptr<CityCategory>>& categories,
                                            const std::optional<std::string>& limitCatId)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    if (limitCatId && limitCatId->empty()) {
        navigation->pushViewController(std::make_shared<AllCategoryViewController>(), true);
        return;
    }
    // The first match wins and the return leaves both loops; with only a break, the outer loop
    // would go on and could push a second screen.
    for (const auto& category : categories) {
        for (const auto& sub : category->sub_cat_list) {
            if (limitCatId && sub->cat_id == *limitCatId) {
                navigation->pushViewController(std::make_shared<GodZpViewController>(sub), true);
                return;
            }
        }
    }
    KvrNestUtility::showTextHudInView(view().get(), true, "该城市无法使用哦", kNoCategorySeconds);
}

// Member-account coupons -------------------------------------------------------------------------

void CouponListViewController::useMemberAccountCoupon(const CouponViewModel& model)
{
    // Only the exact text "0" stops here and asks for a card; any other value goes on to the
    // charge. The check comes before the HUD and the request, so neither has to be undone when the
    // alert is shown.
    if (MySelfSingleton::sharedInstance().isbind() == "0") {
        auto alert = std::make_shared<ui::AlertView>("去绑卡才能给\nVurn账户充值", "",
                                                     std::dynamic_pointer_cast<ui::AlertViewDelegate>(shared_from_this()),
                                                     "取消", std::vector<std::string>{"绑卡"});
        alert->show();
        return;
    }
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    auto request = std::make_shared<CouponToChargeRequest>(MySelfSingleton::sharedInstance().token(), model.couponId);
    // Both outcomes take the HUD down: chargeArrived and chargeFailed each begin with hideHuds.
    request->start([arrived = ui::weakCall(this, &CouponListViewController::chargeArrived)](
                       const std::shared_ptr<net::Request>& done) { arrived(done->responseJSONObject()); },
                   [failed = ui::weakCall(this, &CouponListViewController::chargeFailed)](
                       const std::shared_ptr<net::Request>& done) {
                       KVR_LOGW("CouponToCharge failed: HTTP {}", done->responseStatusCode());
                       failed();
                   });
}

// The card alert is the only one this controller shows as delegate, so the button index alone
// decides and the alert itself is not looked at.
void CouponListViewController::clickedButtonAtIndex(ui::AlertView&, long buttonIndex)
{
    if (buttonIndex != kBindCardButton)
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<ModifyVipViewController>(), true);
}

// Runs when the request itself fails. There is no server message to show then, so the text is
// fixed.
void CouponListViewController::chargeFailed()
{
    hideHuds();
    KvrNestUtility::showTextHudInView(view().get(), true, "充值失败", kChargeSeconds);
}

void CouponListViewController::chargeArrived(const nlohmann::json& reply)
{
    hideHuds();
    const auto result = KvrResult::fromReply(reply);
    if (result.succeeded()) {
        // The move to the member account is handed over as the message's completion, so the user
        // can read the message before the screen changes.
        KvrNestUtility::showTextHudInView(view().get(), true, "充值成功", kChargeSeconds,
                                          ui::weakCall(this, &CouponListViewController::showMemberAccount));
    } else {
        // This one code gets the fixed failure text; other refusals show the message the server
        // sent.
        const bool failed = result.code == CouponToChargeRequest::kCodeRechargeFailed;
        KvrNestUtility::showTextHudInView(view().get(), true, failed ? "充值失败" : result.msg, kChargeSeconds);
    }
}

// Finds the Me tab's root, gives it an action that pushes the wallet, then brings that root on
// screen so the action runs. The wallet in turn carries an action that pushes the member-account
// screen. The action must be set before the tab is selected or a stack popped, as either can make
// the root appear.
void CouponListViewController::showMemberAccount()
{
    auto* tabBar = dynamic_cast<MainTabBarController*>(tabBarController());
    // Without a tab bar of the expected class this is an empty list, so the size test below fails
    // and root ends up null. Each later step passes a null on in the same way, and one check
    // covers them all.
    const auto& tabs = tabBar ? tabBar->viewControllers() : std::vector<std::shared_ptr<ui::ViewController>>{};
    auto me = tabs.size() > kMeTab ? std::dynamic_pointer_cast<ui::NavigationController>(tabs[kMeTab]) : nullptr;
    auto root = me ? std::dynamic_pointer_cast<AboutMeViewController>(me->viewControllers().front()) : nullptr;
    if (!root) {
        KVR_LOGW("the coupon list is not inside the tab bar; the member account is not shown");
        return;
    }
    // The Me stack owns the root, and the root keeps this block, so a strong pointer to the stack
    // would form a cycle and neither would be freed. The wallet's own block below holds the wallet
    // weakly for the same reason.
    root->setJumpToSettingViewControllerBlock([weakMe = std::weak_ptr<ui::NavigationController>(me)] {
        auto stack = weakMe.lock();
        if (!stack)
            return;
        auto wallet = std::make_shared<MyWalletViewController>();
        wallet->setJumpToAuthorViewControllerBlock([weakWallet = std::weak_ptr<ui::ViewController>(wallet)] {
            auto shown = weakWallet.lock();
            if (auto* navigation = shown ? shown->navigationController() : nullptr)
                navigation->pushViewController(std::make_shared<AccountBalanceViewController>(false), true);
        });
        wallet->hidesBottomBarWhenPushed = true;
        // Pushed without animation, so the wallet is passed through and only the push of the
        // member-account screen is animated.
        stack->pushViewController(wallet, false);
    });
    // When this list lies on another tab, the Me stack comes back to its root too, so the root
    // appears and runs its action. Whether it must is read before the tab is selected: a Me tab
    // shown at its root runs the action at once and pushes the wallet, which must stay.
    auto* own = navigationController();
    // With this list on another tab, a Me stack of 3 screens gives true and is popped below. A Me
    // stack of 1 gives false; read after the selection it could already hold the wallet, count 2,
    // and the pop would remove it.
    const bool meAwayFromRoot = me.get() != own && me->viewControllers().size() > 1;
    tabBar->setSelectedIndex(kMeTab);
    // When the list lies on the Me tab, this pop is the one that brings the root back. It also
    // takes this controller off its stack, so the lines after it use locals only and no members.
    if (own)
        own->popToRootViewController(true);
    if (meAwayFromRoot)
        me->popToRootViewController(true);
}

} // namespace kvr
