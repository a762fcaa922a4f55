// Coupons: the caller's coupon lists and whether a coupon may lower a payment.
#include "devserver/WorldCoupons.h"

#include <algorithm>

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

// The fixture's page of the caller's coupons without those used since the seed; the first page of
// the history led by them.
std::optional<nlohmann::json> couponList(WorldCall& call)
{
    const auto* user = call.caller();
    if (!user)
        return notSignedIn();
    auto reply = call.fixtureReply();
    if (textOf(reply, "code") != "8000" || !reply["result"].is_array())
        return reply;
    auto& rows = reply["result"];
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const nlohmann::json& row) { return used(*user, textOf(row, "id")); }),
               rows.end());
    const auto page = call.field("pageno");
    if (call.field("coupon_status") == kCouponUsed && (page.empty() || page == "0"))
        if (const auto* owned = call.world.row("coupons", call.field("token")))
            for (const auto& id : (*user)["used_coupons"])
                if (owned->contains(id.get<std::string>()))
                    rows.insert(rows.begin(), (*owned)[id.get<std::string>()]);
    return reply;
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
