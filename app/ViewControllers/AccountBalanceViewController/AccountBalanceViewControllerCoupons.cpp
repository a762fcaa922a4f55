// The recharge screen's coupons: loading them once, counting the usable ones, the coupon row, the
// chooser and dropping a chosen coupon the amount may no longer use.
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/WalletRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/ChooseCouponViewController/ChooseCouponViewController.h"
#include "Views/PreferentialTableViewCell/PreferentialTableViewCell.h"

#include "foundation/Log.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr char kCouponCellIdentifier[] = "PreferentialCell";
constexpr double kCouponMessageSeconds = 0.5;

} // namespace

void AccountBalanceViewController::getUserCouponList()
{
    // isKVRBalance_ decides whose coupons are asked for, and also which recharge request
    // clickRechargeButton sends.
    auto request = std::make_shared<GetUserCouponListRequest>(MySelfSingleton::sharedInstance().token(),
                                                              CouponType::kRecharge, "1", 0, "", "",
                                                              isKVRBalance_ ? CouponMerchant::kAppBalance
                                                                            : CouponMerchant::kMemberAccount);
    // A failed request is only logged. The list keeps what it had, and an empty list leaves the
    // coupon row hidden with no height.
    request->start([arrived = ui::weakCall(this, &AccountBalanceViewController::couponsArrived)](
                       const std::shared_ptr<net::Request>& done) { arrived(done->responseJSONObject()); },
                   [](const std::shared_ptr<net::Request>& failed) {
                       KVR_LOGW("GetUserCouponList failed: HTTP {}", failed->responseStatusCode());
                   });
}

void AccountBalanceViewController::couponsArrived(const nlohmann::json& reply)
{
    const auto result = KvrResult::fromReply(reply);
    // A refused reply shows the server's message and leaves the present coupons and count alone.
    if (!result.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, result.msg, kCouponMessageSeconds);
        return;
    }
    // The new list replaces the old one whole, and the split must follow at once, because the
    // chooser is given the split and not this list.
    couponListArray = KvrModelMapper::modelsFromJson<Coupon>(result.result);
    updateCouponCount();
}

// Sorts the loaded coupons into usable and unusable for the committed amount in money, then
// redraws what depends on it. Run it after couponListArray changes, or the count and the chooser
// would still describe the earlier list.
void AccountBalanceViewController::updateCouponCount()
{
    chooseCouponDataSource = CouponEligibility::split(couponViewModels(couponListArray), Money::fromText(money));
    rechargeCouponCount = static_cast<long>(chooseCouponDataSource.usable.size());
    tableView_->reloadData();
    refreshRechargeButtonTitle();
}

// Checks the chosen coupon against the limit stored when it was chosen. True means it was cleared,
// which tells amountChanged to count again. Redrawing is left to the caller, and a coupon must be
// chosen before the call.
bool AccountBalanceViewController::dropCouponBelowMinimum()
{
    if (CouponEligibility::isUsable(Money::fromText(money), couponLimitMoney))
        return false;
    clearCoupon();
    return true;
}

std::shared_ptr<ui::TableViewCell> AccountBalanceViewController::couponCell(ui::TableView& table)
{
    // An empty queue or a cell of another type gives null here, and a new cell is made under the
    // same identifier.
    auto reused = std::dynamic_pointer_cast<PreferentialTableViewCell>(table.dequeueReusableCell(kCouponCellIdentifier));
    auto cell = reused ? reused
                       : std::make_shared<PreferentialTableViewCell>(ui::TableViewCellStyle::Default,
                                                                     kCouponCellIdentifier);
    cell->configWithRechargeCouponCount(couponListArray.size());
    cell->textLabel()->setText(localizedString("My coupon"));
    cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    // A chosen coupon takes precedence over the count: a coupon of 5 shows "-5" and the currency
    // word. Without one, three usable coupons read "3张", and none reads "无可用优惠券".
    if (!couponId.empty())
        cell->chargeLabel->setText("-" + couponMoneyString);
    else
        cell->chargeLabel->setText(rechargeCouponCount < 1 ? "无可用优惠券"
                                                            : std::to_string(rechargeCouponCount) + "张");
    cell->chargeLabel->setTextColor(rechargeCouponCount < 1 ? ui::Color::white(0.608) : ui::Color::rgb(0, 185, 239));
    // Arrow and visibility follow the whole list, not the usable count, so the chooser can still
    // be opened when every coupon is unusable. Both are set in either case because a reused cell
    // keeps its former state.
    cell->setAccessoryView(couponListArray.empty()
                               ? nullptr
                               : std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")));
    cell->setHidden(couponListArray.empty());
    return cell;
}

void AccountBalanceViewController::chooseCoupon()
{
    auto* navigation = navigationController();
    if (couponListArray.empty() || !navigation)
        return;
    // The chooser receives the latest split, and its last argument says whether a coupon is chosen
    // now. Both callbacks are set before it is pushed.
    auto chooser = std::make_shared<ChooseCouponViewController>(
        chooseCouponDataSource,
        std::array<std::string, 2>{localizedString("Usable Coupon"), localizedString("Unusable Coupon")},
        !couponId.empty());
    chooser->setSelectedCoupon(ui::weakCall(this, &AccountBalanceViewController::couponChosen));
    chooser->setCancelSelectedCoupon(ui::weakCall(this, &AccountBalanceViewController::couponCancelled));
    navigation->pushViewController(chooser, true);
}

// A null coupon leaves the earlier choice in place, and absent fields become empty text. A
// non-empty couponId is what marks a coupon as chosen for amountChanged, the coupon row and the
// chooser.
void AccountBalanceViewController::couponChosen(const std::shared_ptr<const Coupon>& coupon)
{
    if (!coupon)
        return;
    couponMoney = coupon->money.value_or("");
    couponMoneyString = couponMoney + localizedString("Yuan");
    couponLimitMoney = coupon->limit_money.value_or("");
    couponId = coupon->id.value_or("");
    tableView_->reloadData();
    refreshRechargeButtonTitle();
}

void AccountBalanceViewController::couponCancelled()
{
    clearCoupon();
    tableView_->reloadData();
    refreshRechargeButtonTitle();
}

// The four fields describe one coupon and are emptied together: a leftover couponMoney would still
// be subtracted in the title and sent with the request. Callers redraw.
void AccountBalanceViewController::clearCoupon()
{
    couponMoney.clear();
    couponMoneyString.clear();
    couponLimitMoney.clear();
    couponId.clear();
}

} // namespace kvr
