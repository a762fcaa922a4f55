/*
 * Sorts a user's coupons for one direct order and holds the one picked. The loaded list stays
 * whole, and each sorting rebuilds the two chooser lists and the count from it, so sorting again
 * for another category or amount loses nothing. The picked coupon is kept as copied texts apart
 * from the lists, so sorting leaves it alone and the caller has to drop it when it no longer fits.
 */
#include "ViewControllers/InviteTAViewController/InviteTACoupons.h"

#include <fmt/format.h>

namespace kvr {
namespace {

// With an empty `categoryId`, only coupons without a category limit pass.
bool inviteTACouponApplies(const Coupon& coupon, const std::string& categoryId)
{
    const auto limit = coupon.limit_cat_id.value_or("");
    return limit.empty() || limit == categoryId;
}

// A god's city of "" counts like an unknown one here: any city limit differs from it.
bool inviteTACouponOutsideCity(const Coupon& coupon, const std::optional<std::string>& godCityName)
{
    const auto limit = coupon.limit_city_name.value_or("");
    return !limit.empty() && (!godCityName || limit != *godCityName);
}

} // namespace

// Each factor is cut to its whole part before multiplying, so 49.9 × 2.5 gives 49 × 2 = 98, not
// 124.75.
Money InviteTACoupons::wholeAmount(const std::string& price, const std::string& hours)
{
    const auto whole = [](const std::string& text) { return Money::fromText(std::to_string(Money::fromText(text).wholePart())); };
    return whole(price) * whole(hours);
}

// Null entries are counted but never listed. City and minimum are not tested yet, so the unusable
// list starts empty until sort() runs.
void InviteTACoupons::loaded(CouponList coupons, const std::optional<std::string>& selectedCategoryId)
{
    couponListArray_ = std::move(coupons);
    usableOrderCouponCount_ = static_cast<std::int64_t>(couponListArray_.size());
    CouponEligibility lists;
    for (const auto& coupon : couponListArray_) {
        const auto limit = coupon ? coupon->limit_cat_id.value_or("") : "";
        if (coupon && (limit.empty() || (selectedCategoryId && *selectedCategoryId == limit)))
            lists.usable.push_back(std::make_shared<const CouponViewModel>(coupon));
    }
    chooseCouponDataSource_ = std::move(lists);
}

void InviteTACoupons::sort(const std::string& categoryId, const std::optional<std::string>& godCityName,
                           const std::optional<Money>& amount)
{
    CouponEligibility lists;
    usableOrderCouponCount_ = 0;
    for (const auto& coupon : couponListArray_) {
        if (!coupon || !inviteTACouponApplies(*coupon, categoryId))
            continue;
        // The city is tested first; without an amount, the minimum is skipped and the city alone
        // decides.
        const bool usable = !inviteTACouponOutsideCity(*coupon, godCityName) &&
                            (!amount || CouponEligibility::isUsable(*amount, coupon->limit_money.value_or("")));
        (usable ? lists.usable : lists.unusable).push_back(std::make_shared<const CouponViewModel>(coupon));
        if (usable)
            ++usableOrderCouponCount_;
    }
    chooseCouponDataSource_ = std::move(lists);
}

void InviteTACoupons::choose(const Coupon& coupon)
{
    // hasChosenCoupon() looks at this text alone, so a coupon without money does not count as
    // chosen.
    selectedCouponMoney_ = coupon.money.value_or("");
    couponCellString_ = fmt::format("-{}元", selectedCouponMoney_);
    selectedCouponId_ = coupon.id.value_or("");
    selectedCouponLimitMoney_ = coupon.limit_money.value_or("");
}

void InviteTACoupons::drop()
{
    selectedCouponMoney_.clear();
    couponCellString_.clear();
    selectedCouponId_.clear();
    selectedCouponLimitMoney_.clear();
}

void InviteTACoupons::dropWhenBelowMinimum(const Money& amount)
{
    if (!CouponEligibility::isUsable(amount, selectedCouponLimitMoney_))
        drop();
}

std::string InviteTACoupons::rowText() const
{
    return hasChosenCoupon() ? couponCellString_ : countText(usableOrderCouponCount_);
}

double InviteTACoupons::rowHeight(double fullHeight) const
{
    // Coupons that all belong to other categories leave both lists empty, which also folds the row
    // away.
    if (couponListArray_.empty())
        return 0;
    if (chooseCouponDataSource_)
        return chooseCouponDataSource_->usable.empty() && chooseCouponDataSource_->unusable.empty() ? 0 : fullHeight;
    return fullHeight;
}

std::string InviteTACoupons::countText(std::int64_t count)
{
    return count < 1 ? "无可用优惠券" : fmt::format("有{}张优惠券", count);
}

} // namespace kvr
