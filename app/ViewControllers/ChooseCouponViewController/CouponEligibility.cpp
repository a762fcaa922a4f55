#include "ViewControllers/ChooseCouponViewController/CouponEligibility.h"

namespace kvr {

CouponEligibility CouponEligibility::split(const std::vector<CouponViewModelPtr>& coupons, const Money& amount)
{
    CouponEligibility lists;
    for (const auto& coupon : coupons)
        (isUsable(amount, coupon->limitMoney) ? lists.usable : lists.unusable).push_back(coupon);
    return lists;
}

bool CouponEligibility::isUsable(const Money& amount, const std::string& limitMoney)
{
    return Money::reachesCouponMinimum(amount, Money::fromText(limitMoney));
}

} // namespace kvr
