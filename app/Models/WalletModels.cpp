/*
 * Works out what a coupon shows from its text fields and the time the caller passes in. Dates go
 * through validUntil, on which isExpired and isActive build; amounts go through Money, where a
 * missing text counts as 0.
 */
#include "Models/WalletModels.h"

#include "Money.h"

#include "foundation/DateFormatter.h"

namespace kvr {

std::optional<ns::Date> Coupon::validUntil() const
{
    if (!end_time)
        return std::nullopt;
    return ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(*end_time + " 23:59:59");
}

bool Coupon::isExpired(ns::Date now) const
{
    const auto lastMoment = validUntil();
    // The comparison is strict, so the coupon still holds at 23:59:59 itself.
    return !lastMoment || *lastMoment < now;
}

bool Coupon::isActive(ns::Date now) const { return status == "1" && !isExpired(now); }

CouponHistoryReason Coupon::historyReason() const
{
    return status == "2" ? CouponHistoryReason::used : CouponHistoryReason::expired;
}

bool Coupon::isGiftMoneyOnly() const { return Money::fromText(money) <= Money(); }

std::string Coupon::amountText() const
{
    const Money gift = Money::fromText(give_money);
    // "money" "20" with "give_money" "5" shows "25元"; "money" "0" with "5" shows "5元".
    const Money shown = isGiftMoneyOnly() ? gift : Money::fromText(money) + gift;
    return shown.shortText() + "元";
}

std::optional<std::string> Coupon::giftMoneyText() const
{
    const Money gift = Money::fromText(give_money);
    if (isGiftMoneyOnly() || gift <= Money())
        return std::nullopt;
    return "含" + gift.shortText() + "元赠送金";
}

std::optional<std::string> Coupon::limitMoneyText() const
{
    // A missing limit reads as 0 and returns here, which makes the dereference below valid.
    if (Money::fromText(limit_money) <= Money())
        return std::nullopt;
    return "满" + *limit_money + "元使用";
}

std::string Coupon::exchangeCodeText() const { return "兑换码:" + coupon_code.value_or(std::string()); }

} // namespace kvr
