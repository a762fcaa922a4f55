/*
 * Turns a raw coupon into the texts, date and colours that coupon rows show, all worked out in the
 * constructor. One test for gift-only coupons steers the amount, the label and its colour, so the
 * three agree. Archiving writes out the derived values too, but reading uses the stored coupon
 * alone and runs the constructor again.
 */
#include "Views/CouponTableViewCell/CouponViewModel.h"

#include "Money.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "ui/ColorArchiving.h"

namespace kvr {
namespace {

constexpr double kGiftTextGrey = 0.608;

/// Gift money only: no face value, but gift money.
bool isGiftMoneyOnly(const Coupon& coupon)
{
    // "money" is compared as a number but "give_money" only as text: "0" with "5" is gift-only,
    // while "0" with an empty gift is not and shows the sum.
    return Money::fromText(coupon.money) <= Money() && !coupon.give_money.value_or("").empty();
}

// For "20.50" plus a gift of "10" the sum is shown as 30.5 before the 元.
ui::AttributedString amountText(const Coupon& coupon)
{
    const auto amount = isGiftMoneyOnly(coupon)
        ? coupon.give_money.value_or("")
        : (Money::fromText(coupon.money) + Money::fromText(coupon.give_money)).shortText();
    ui::AttributedString shown(amount);
    shown.append(ui::TextRun("元", ui::Font::systemFont(CouponViewModel::kYuanFontSize)));
    return shown;
}

} // namespace

// `coupon` must stay the first member declared: members are initialised in declaration order and
// the others read from it, `from` having been moved away by then. A null argument is replaced by
// an empty coupon, so the pointer can be dereferenced here and in the rows.
CouponViewModel::CouponViewModel(std::shared_ptr<const Coupon> from)
    : coupon(from ? std::move(from) : std::make_shared<const Coupon>()),
      id(coupon->id.value_or("")),
      couponId(coupon->coupon_id.value_or("")),
      couponCode(coupon->coupon_code.value_or("")),
      couponName(coupon->coupon_name.value_or("")),
      money(coupon->money.value_or("")),
      endTime(coupon->validUntil()),
      userId(coupon->user_id.value_or("")),
      status(coupon->status.value_or("")),
      createTime(coupon->create_time.value_or("")),
      couponType(coupon->coupon_type.value_or("")),
      drinkId(coupon->drink_id.value_or("")),
      drinkName(coupon->drink_name.value_or("")),
      useTime(coupon->use_time.value_or("")),
      vurnooCode(coupon->vurnoo_code.value_or("")),
      limitMoney(coupon->limit_money.value_or("")),
      limit_city_name(coupon->limit_city_name.value_or("")),
      limit_cat_id(coupon->limit_cat_id.value_or("")),
      cat_icon(coupon->cat_icon.value_or("")),
      internalCoupnMoneyText(isGiftMoneyOnly(*coupon) ? std::string(Coupon::kGiftMoneyLabel)
                                                      : "含" + coupon->give_money.value_or("") + "元赠送金"),
      internalColor(isGiftMoneyOnly(*coupon) ? *hexcolor::colorWithHexString(Coupon::kGiftColorHex)
                                             : ui::Color::white(kGiftTextGrey)),
      internalMoneyAttributedString(amountText(*coupon))
{
}

// A null entry still yields a model, that of an empty coupon, so positions match those in
// `coupons`.
std::vector<CouponViewModelPtr> couponViewModels(const std::vector<std::shared_ptr<Coupon>>& coupons)
{
    std::vector<CouponViewModelPtr> models;
    models.reserve(coupons.size());
    for (const auto& coupon : coupons)
        models.push_back(std::make_shared<const CouponViewModel>(coupon));
    return models;
}

} // namespace kvr

namespace ns {

std::optional<nlohmann::json> ArchiveCoding<kvr::CouponViewModel>::encode(const kvr::CouponViewModel& model)
{
    // A coupon that cannot be encoded is written as an empty object, which keeps the "coupon" key
    // that decode looks for. The amount is stored as plain text without its fonts.
    nlohmann::json json = {
        {"coupon", ArchiveCoding<kvr::Coupon>::encode(*model.coupon).value_or(nlohmann::json::object())},
        {"id", model.id},
        {"couponId", model.couponId},
        {"couponCode", model.couponCode},
        {"couponName", model.couponName},
        {"money", model.money},
        {"userId", model.userId},
        {"status", model.status},
        {"createTime", model.createTime},
        {"couponType", model.couponType},
        {"drinkId", model.drinkId},
        {"drinkName", model.drinkName},
        {"useTime", model.useTime},
        {"vurnooCode", model.vurnooCode},
        {"limitMoney", model.limitMoney},
        {"limit_city_name", model.limit_city_name},
        {"limit_cat_id", model.limit_cat_id},
        {"cat_icon", model.cat_icon},
        {"internalCoupnMoneyText", model.internalCoupnMoneyText},
        {"internalColor", *ArchiveCoding<ui::Color>::encode(model.internalColor)},
        {"internalMoneyAttributedString", model.internalMoneyAttributedString.string()},
    };
    // The key is left out when there is no end time.
    if (model.endTime)
        json["endTime"] = model.endTime->timeIntervalSince1970();
    return json;
}

// Decodes into a local coupon first, so `model` is unchanged when the entry is absent or
// unreadable and false is returned.
bool ArchiveCoding<kvr::CouponViewModel>::decode(const nlohmann::json& json, kvr::CouponViewModel& model)
{
    const auto* entry = json.is_object() ? KeyedArchiver::entryOfProperty(json, "coupon") : nullptr;
    auto coupon = std::make_shared<kvr::Coupon>();
    if (!entry || !ArchiveCoding<kvr::Coupon>::decode(*entry, *coupon))
        return false;
    model = kvr::CouponViewModel(std::move(coupon));
    return true;
}

} // namespace ns
