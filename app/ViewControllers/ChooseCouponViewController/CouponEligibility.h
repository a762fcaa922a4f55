#pragma once
// Which of the user's coupons a payment of an amount may use: a coupon whose minimum ("limit_money")
// the amount reaches, both taken as whole numbers (an amount of 49 may use a minimum of "49.5").
// Every payment that lists coupons, and every one that drops a chosen coupon after the amount
// changed, asks here, so a coupon listed as usable is never dropped at the same amount.
#include "Money.h"
#include "Views/CouponTableViewCell/CouponViewModel.h"

#include <string>
#include <vector>

namespace kvr {

struct CouponEligibility {
    std::vector<CouponViewModelPtr> usable;
    std::vector<CouponViewModelPtr> unusable;

    /// The coupons split by whether `amount` may use them, each list in the given order.
    static CouponEligibility split(const std::vector<CouponViewModelPtr>& coupons, const Money& amount);
    /// Whether `amount` may use a coupon of the minimum `limitMoney` (a text that is no number is 0).
    static bool isUsable(const Money& amount, const std::string& limitMoney);
};

} // namespace kvr
