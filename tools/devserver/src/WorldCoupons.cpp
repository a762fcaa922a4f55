// Coupons: the caller's coupon lists and whether a coupon may lower a payment.
#include "devserver/WorldCoupons.h"

#include "devserver/WorldPaging.h"

#include <algorithm>
#include <vector>

namespace devserver {
namespace {

constexpr const char* kCouponActive = "1";
constexpr const char* kCouponUsed = "2";
constexpr const char* kCouponExpired = "3";

bool used(const nlohmann::json& user, const std::string& couponId)
{
    return listHas(user.value("used_coupons", nlohmann::json::array()), couponId);
}

// "yyyy-MM-dd" of `now` in the service's zone.
std::string serviceDay(std::time_t now) { return serviceTime(now).substr(0, 10); }

// The coupon's status at `now`: used once its user used it, expired after its last day, else its own.
std::string statusNow(const nlohmann::json& user, const std::string& couponId, const nlohmann::json& coupon, std::time_t now)
{
    if (used(user, couponId) || textOf(coupon, "status") == kCouponUsed)
        return kCouponUsed;
    if (textOf(coupon, "end_time") < serviceDay(now))
        return kCouponExpired;
    return textOf(coupon, "status");
}

// Whether a coupon limited by `limit` (empty for none) fits what is `asked`.
bool fitsLimit(const std::string& limit, const std::string& asked) { return limit.empty() || limit == asked; }

// The caller's coupons the body asks for, from their rows, each with its status now: for an order
// ("coupon_type" "1", "limit_cat_id") or a recharge ("2", "charge_type") those usable for it; by
// "coupon_status" the usable ones ("1") or the history ("2": those used since the seed first, then
// the used and expired); all of them otherwise; a page at a time.
std::optional<nlohmann::json> couponList(WorldCall& call)
{
    const auto* user = call.caller();
    if (!user)
        return notSignedIn();
    const auto* coupons = call.world.row("coupons", call.field("token"));
    const auto& owned = coupons ? *coupons : nlohmann::json::object();
    const auto type = call.field("coupon_type");
    const auto status = call.field("coupon_status");
    std::vector<nlohmann::json> rows;
    for (const auto& [id, coupon] : owned.items()) {
        auto row = coupon;
        row["status"] = statusNow(*user, id, coupon, call.now);
        const bool usable = textOf(row, "status") == kCouponActive;
        if (!type.empty() && (!usable || textOf(coupon, "coupon_type") != type ||
                              !fitsLimit(textOf(coupon, "limit_cat_id"), call.field("limit_cat_id")) ||
                              !fitsLimit(textOf(coupon, "limit_merchant"), call.field("charge_type"))))
            continue;
        if ((status == kCouponActive && !usable) || (status == kCouponUsed && usable))
            continue;
        rows.push_back(std::move(row));
    }
    // The history starts with the coupons used since the seed, the last used first.
    const auto& usedSince = user->value("used_coupons", nlohmann::json::array());
    const auto usedAt = [&usedSince](const nlohmann::json& row) {
        const auto found = std::find(usedSince.begin(), usedSince.end(), nlohmann::json(textOf(row, "id")));
        return found == usedSince.end() ? -1 : static_cast<long>(found - usedSince.begin());
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const nlohmann::json& a, const nlohmann::json& b) { return usedAt(a) > usedAt(b); });
    auto page = pageOf(nlohmann::json(std::move(rows)), call.body);
    return page ? succeeded(std::move(*page)) : refused("8020", "参数错误");
}

} // namespace

std::optional<Cents> usableCoupon(const WorldState& world, const std::string& token, const std::string& couponId,
                                  const CouponUse& use, std::time_t now)
{
    const auto* user = world.user(token);
    const auto* owned = world.row("coupons", token);
    if (!user || !owned || !owned->contains(couponId))
        return std::nullopt;
    const auto& coupon = (*owned)[couponId];
    if (statusNow(*user, couponId, coupon, now) != kCouponActive || textOf(coupon, "coupon_type") != use.type ||
        !fitsLimit(textOf(coupon, "limit_cat_id"), use.category) || !fitsLimit(textOf(coupon, "limit_merchant"), use.merchant) ||
        use.total < centsFromText(textOf(coupon, "limit_money")).value_or(0))
        return std::nullopt;
    return centsFromText(textOf(coupon, "money"));
}

std::size_t activeCouponCount(const WorldState& world, const std::string& token, std::time_t now)
{
    const auto* user = world.user(token);
    const auto* owned = world.row("coupons", token);
    if (!user || !owned)
        return 0;
    std::size_t count = 0;
    for (const auto& [id, coupon] : owned->items())
        if (statusNow(*user, id, coupon, now) == kCouponActive)
            ++count;
    return count;
}

void useCoupon(WorldState& world, nlohmann::json& user, const std::string& couponId, std::time_t now)
{
    user["used_coupons"].push_back(couponId);
    auto& coupon = world.put("coupons", textOf(user, "token"))[couponId];
    coupon["status"] = kCouponUsed;
    coupon["use_time"] = serviceTime(now);
}

bool couponStillUnused(const nlohmann::json& user, const std::string& couponId)
{
    return couponId.empty() || !listHas(user.value("used_coupons", nlohmann::json::array()), couponId);
}

void addCouponMethods(WorldMethodTable& table) { table["GetUserCouponList"] = couponList; }

} // namespace devserver
