#pragma once
// The wallet's server models: the user's coupons and the recharge screen's promotions.
#include "Models/KvrModel.h"

#include "foundation/Date.h"

#include <optional>
#include <string>
#include <vector>

namespace kvr {

/// Values of a coupon's "coupon_type".
namespace CouponType {
inline constexpr char kCategory[] = "1";      // lowers the price of an order in its category (and city)
inline constexpr char kRecharge[] = "2";      // adds money to a recharge of the account in "limit_merchant"
inline constexpr char kDrink[] = "3";         // exchanged for a drink at a store
inline constexpr char kMemberAccount[] = "4"; // recharges the café chain's member account at once
} // namespace CouponType

/// Values of a recharge coupon's "limit_merchant" (empty text: any account).
namespace CouponMerchant {
inline constexpr char kAppBalance[] = "kvr";
inline constexpr char kMemberAccount[] = "vurn";
} // namespace CouponMerchant

/// Why a coupon of the history list is no longer usable.
enum class CouponHistoryReason { used, expired };

/// One coupon of the current user. Archived whole by the lists that keep coupons.
struct Coupon : KvrModel {
    std::optional<std::string> id;
    std::optional<std::string> coupon_id;
    std::optional<std::string> coupon_code;
    std::optional<std::string> coupon_name;
    std::optional<std::string> money;
    std::optional<std::string> end_time;
    std::optional<std::string> user_id;
    std::optional<std::string> status;
    std::optional<std::string> create_time;
    std::optional<std::string> coupon_type;
    std::optional<std::string> drink_id;
    std::optional<std::string> drink_name;
    std::optional<std::string> use_time;
    std::optional<std::string> vurnoo_code;
    std::optional<std::string> limit_money;
    std::optional<std::string> limit_city_name;
    std::optional<std::string> limit_cat_id;
    std::optional<std::string> cat_icon;
    std::optional<std::string> limit_merchant;
    std::optional<std::string> coupon_des;
    std::optional<std::string> give_money;

    /// The coupon's last valid moment: 23:59:59 of its "end_time" day; none when that cannot be read.
    std::optional<ns::Date> validUntil() const;
    /// Expired once its last valid moment has passed. A last day that cannot be read counts as
    /// expired, so such a coupon is never offered for payment.
    bool isExpired(ns::Date now) const;
    /// Shown as active: "status" "1" and not expired.
    bool isActive(ns::Date now) const;
    /// For a coupon of the history: "status" "2" was used, any other expired.
    CouponHistoryReason historyReason() const;

    /// The amount the coupon shows, "%@元": "money" + "give_money", or "give_money" alone when the
    /// coupon holds gift money only.
    std::string amountText() const;
    /// A coupon whose "money" is 0 or less: its amount is labelled "赠送金" in pink (kGiftColorHex).
    bool isGiftMoneyOnly() const;
    /// "含%@元赠送金" for a coupon with both money and gift money; none otherwise.
    std::optional<std::string> giftMoneyText() const;
    /// "满%@元使用"; none when "limit_money" is "0" (no minimum).
    std::optional<std::string> limitMoneyText() const;
    /// "兑换码:%@" with the exchange code (drink coupons).
    std::string exchangeCodeText() const;

    static constexpr char kGiftMoneyLabel[] = "赠送金";
    static constexpr char kGiftColorHex[] = "ff7093";
};
KVR_DESCRIBE_STRUCT(Coupon, (KvrModel),
                    (id, coupon_id, coupon_code, coupon_name, money, end_time, user_id, status, create_time,
                     coupon_type, drink_id, drink_name, use_time, vurnoo_code, limit_money, limit_city_name,
                     limit_cat_id, cat_icon, limit_merchant, coupon_des, give_money))

/// The recharge screen's promotion texts and colours, and the exchange rate of the app's balance
/// into the café chain's member account.
struct RechargePromotion : KvrModel {
    std::vector<std::string> recharge_titles;
    std::optional<std::string> vurna_color;
    std::optional<std::string> alipay_title;
    std::optional<std::string> alipay_color;
    std::optional<std::string> baidu_title;
    std::optional<std::string> weixin_title;
    std::optional<std::string> weixin_color;
    std::optional<std::string> kvr_to_vn;
    std::optional<std::string> promotion_title;
};
KVR_DESCRIBE_STRUCT(RechargePromotion, (KvrModel),
                    (recharge_titles, vurna_color, alipay_title, alipay_color, baidu_title, weixin_title, weixin_color,
                     kvr_to_vn, promotion_title))

} // namespace kvr
