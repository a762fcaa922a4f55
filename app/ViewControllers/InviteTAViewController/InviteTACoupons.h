#pragma once
// The coupons a direct order may use: the user's category coupons as loaded, the chooser's two lists
// (usable, unusable) and the count the coupon row shows, and the coupon chosen, if any.
//
// A coupon applies to a category when its "limit_cat_id" is empty or the category's "cat_id"; one
// that does not apply is in neither list. An applying coupon limited to a city other than the god's
// (every city-limited one while the god's city is unknown) is unusable; otherwise the order's
// amount decides, as whole price × whole hours against the coupon's minimum (equal is enough), or
// nothing decides when no amount is given.
#include "Money.h"
#include "Models/WalletModels.h"
#include "ViewControllers/ChooseCouponViewController/CouponEligibility.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class InviteTACoupons {
public:
    using CouponList = std::vector<std::shared_ptr<Coupon>>;

    /// The order's amount as the coupon minimums are tested: whole price × whole hours (49.9 × 2
    /// gives 98); an empty text counts as 0.
    static Money wholeAmount(const std::string& price, const std::string& hours);

    /// The coupons arrived: the count is every coupon, the first list those applying to
    /// `selectedCategoryId` (only those without a category limit when none is selected).
    void loaded(CouponList coupons, const std::optional<std::string>& selectedCategoryId);
    /// The count's text becomes the row's kept text ("无可用优惠券", "有3张优惠券").
    void keepCountText() { couponCellString_ = countText(usableOrderCouponCount_); }
    /// Sorts the coupons for the category `categoryId` in the god's city `godCityName`, testing the
    /// minimums against `amount` when one is given; the count becomes the usable ones.
    void sort(const std::string& categoryId, const std::optional<std::string>& godCityName, const std::optional<Money>& amount);

    void choose(const Coupon& coupon);
    void drop();
    /// Drops the chosen coupon when `amount` no longer reaches its minimum.
    void dropWhenBelowMinimum(const Money& amount);

    const CouponList& couponListArray() const { return couponListArray_; }
    /// Empty until the coupons arrived, then always the two lists.
    const std::optional<CouponEligibility>& chooseCouponDataSource() const { return chooseCouponDataSource_; }
    std::int64_t usableOrderCouponCount() const { return usableOrderCouponCount_; }
    const std::string& selectedCouponMoney() const { return selectedCouponMoney_; }
    const std::string& selectedCouponLimitMoney() const { return selectedCouponLimitMoney_; }
    const std::string& selectedCouponId() const { return selectedCouponId_; }
    const std::string& couponCellString() const { return couponCellString_; }
    bool hasChosenCoupon() const { return !selectedCouponMoney_.empty(); }

    /// The coupon row's value: the chosen coupon ("-10元"), else the count's text.
    std::string rowText() const;
    /// The coupon row's height: 0 without coupons, or while both lists are empty.
    double rowHeight(double fullHeight) const;

private:
    static std::string countText(std::int64_t count);

    CouponList couponListArray_;
    std::optional<CouponEligibility> chooseCouponDataSource_;
    std::int64_t usableOrderCouponCount_ = 0;
    std::string selectedCouponMoney_;
    std::string selectedCouponLimitMoney_;
    std::string selectedCouponId_;
    std::string couponCellString_;
};

} // namespace kvr
