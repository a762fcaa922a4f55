#pragma once
// The display model of one of the user's coupons, built once from its `Coupon` when a list arrives
// and read by every coupon row (the coupon cell, the chooser at payment, the coupon lists, the
// recharge screen). Read-only after creation; screens share it as `CouponViewModelPtr`.
//
// Amount text: "money" (a text that is no number is 0) plus "give_money", at most seven significant
// digits and no trailing zeros, then "元" in the 20-pt system font; a coupon of gift money only
// ("money" 0 or less, "give_money" not empty) shows "give_money" unchanged. The sum is exact decimal.
#include "Models/WalletModels.h"

#include "foundation/Date.h"
#include "foundation/KeyedArchiver.h"
#include "ui/Color.h"
#include "ui/TextStyle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class CouponViewModel {
public:
    /// `initWithCoupon:`; a missing field gives an empty value.
    explicit CouponViewModel(std::shared_ptr<const Coupon> coupon);
    /// The model of an empty coupon (what an archive is read into).
    CouponViewModel() : CouponViewModel(nullptr) {}

    static constexpr double kYuanFontSize = 20;

    std::shared_ptr<const Coupon> coupon;
    std::string id;
    std::string couponId;
    std::string couponCode;
    std::string couponName;
    std::string money;
    /// 23:59:59 of the "end_time" day in the device's zone; none when that day cannot be read.
    std::optional<ns::Date> endTime;
    std::string userId;
    std::string status;
    std::string createTime;
    std::string couponType;
    std::string drinkId;
    std::string drinkName;
    std::string useTime;
    std::string vurnooCode;
    std::string limitMoney;
    std::string limit_city_name;
    std::string limit_cat_id;
    std::string cat_icon;
    /// "赠送金" for a coupon of gift money only, else "含%@元赠送金" with "give_money".
    std::string internalCoupnMoneyText;
    /// Pink "ff7093" for gift money only, else grey 0.608.
    ui::Color internalColor;
    /// The amount text; the digits take the label's font, "元" the 20-pt system font.
    ui::AttributedString internalMoneyAttributedString;
};

using CouponViewModelPtr = std::shared_ptr<const CouponViewModel>;

/// One display model per coupon, in order.
std::vector<CouponViewModelPtr> couponViewModels(const std::vector<std::shared_ptr<Coupon>>& coupons);

} // namespace kvr

namespace ns {

/// Every property by name; reading back rebuilds the model from its "coupon" entry.
template <>
struct ArchiveCoding<kvr::CouponViewModel> {
    static std::optional<nlohmann::json> encode(const kvr::CouponViewModel& model);
    static bool decode(const nlohmann::json& json, kvr::CouponViewModel& model);
};

} // namespace ns
