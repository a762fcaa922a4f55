// Coupons: the caller's coupon lists and whether a coupon may lower a payment.
#include "devserver/WorldCoupons.h"

#include "devserver/WorldPaging.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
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

// Whether a coupon limited by `limit` (empty for none) fits what is `asked` (anything when not asked).
bool fitsLimit(const std::string& limit, const std::optional<std::string>& asked) { return limit.empty() || !asked || limit == *asked; }

// Whether the coupon `coupon`, of the status `status` now, may lower what `use` asks.
bool servesUse(const nlohmann::json& coupon, const std::string& status, const CouponUse& use)
{
    return status == kCouponActive && textOf(coupon, "coupon_type") == use.type && fitsLimit(textOf(coupon, "limit_cat_id"), use.category) &&
           fitsLimit(textOf(coupon, "limit_city_name"), use.city) && fitsLimit(textOf(coupon, "limit_merchant"), use.merchant) &&
           (!use.total || *use.total >= centsFromText(textOf(coupon, "limit_money")).value_or(0));
}

// A limit of a list's body: unset when the body names none.
std::optional<std::string> askedLimit(const WorldCall& call, const std::string& key)
{
    const auto asked = call.field(key);
    return asked.empty() ? std::nullopt : std::optional<std::string>(asked);
}

// The coupon `coupon` of `owner` as a list shows it: its status now, its owner's user id and the
// icon of its category.
nlohmann::json couponShown(const WorldState& world, const nlohmann::json& owner, const std::string& id, const nlohmann::json& coupon,
                           std::time_t now)
{
    auto row = coupon;
    row["id"] = id;
    row["status"] = statusNow(owner, id, coupon, now);
    row["user_id"] = textOf(owner, "user_id");
    const auto* category = world.row("categories", textOf(coupon, "limit_cat_id"));
    row["cat_icon"] = category ? textOf(*category, "cat_icon") : std::string();
    return row;
}

// The caller's coupons the body asks for, from their rows, in the order they were received: for an
// order ("coupon_type" "1", "limit_cat_id", "limit_city_name") or a recharge ("2", "charge_type")
// those usable for it; by "coupon_status" the usable ones ("1") or the history ("2": those used since
// the seed first, then the used and expired); all of them otherwise; a page at a time.
std::optional<nlohmann::json> couponList(WorldCall& call)
{
    const auto* user = call.caller();
    if (!user)
        return notSignedIn();
    const auto* coupons = call.world.row("coupons", call.field("token"));
    const auto& owned = coupons ? *coupons : nlohmann::json::object();
    const auto type = call.field("coupon_type");
    const auto status = call.field("coupon_status");
    const CouponUse use{.type = type,
                        .category = askedLimit(call, "limit_cat_id"),
                        .city = askedLimit(call, "limit_city_name"),
                        .merchant = askedLimit(call, "charge_type")};
    // Received first, listed first; the history starts with the coupons used since the seed, the last
    // used first. Each row is kept with where it sorts: how late it was used since the seed (-1 for
    // not), when it was received and its id.
    const auto& usedSince = user->value("used_coupons", nlohmann::json::array());
    const auto usedAt = [&usedSince](const std::string& id) {
        const auto found = std::find(usedSince.begin(), usedSince.end(), nlohmann::json(id));
        return found == usedSince.end() ? -1 : static_cast<long>(found - usedSince.begin());
    };
    struct Listed {
        long usedAt;
        std::string received;
        std::int64_t id;
        nlohmann::json row;
    };
    std::vector<Listed> listed;
    for (const auto& [id, coupon] : owned.items()) {
        auto row = couponShown(call.world, *user, id, coupon, call.now);
        const bool usable = textOf(row, "status") == kCouponActive;
        if ((!type.empty() && !servesUse(coupon, textOf(row, "status"), use)) || (status == kCouponActive && !usable) ||
            (status == kCouponUsed && usable))
            continue;
        listed.push_back({usedAt(id), textOf(row, "create_time"), countFromText(id), std::move(row)});
    }
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        return a.usedAt != b.usedAt ? a.usedAt > b.usedAt : std::tie(a.received, a.id) < std::tie(b.received, b.id);
    });
    auto rows = nlohmann::json::array();
    for (auto& each : listed)
        rows.push_back(std::move(each.row));
    auto page = pageOf(rows, call.body);
    return page ? succeeded(std::move(*page)) : refused("8020", "参数错误");
}

// Redeems the body's "coupon_code" for the caller ("ExchangeCoupon"): the coupon its offer gives
// becomes one of theirs, received now, once to each account.
std::optional<nlohmann::json> exchangeCoupon(WorldCall& call)
{
    auto* user = call.caller();
    if (!user)
        return notSignedIn();
    const auto code = call.field("coupon_code");
    if (code.empty())
        return refused("8020", "请输入兑换码");
    auto* offer = call.world.edit("coupon_offers", code);
    if (!offer)
        return refused("8020", "兑换码无效");
    const auto token = call.field("token");
    if (listHas(offer->value("redeemed_by", nlohmann::json::array()), token))
        return refused("8020", "兑换码已使用");
    (*offer)["redeemed_by"].push_back(token);
    auto coupon = *offer;
    coupon.erase("redeemed_by");
    coupon["create_time"] = serviceTime(call.now);
    const auto id = call.world.takeId("next_coupon_id");
    call.world.put("coupons", token)[id] = coupon;
    call.changed = true;
    return succeeded(couponShown(call.world, *user, id, coupon, call.now), "兑换成功");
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
    if (!servesUse(coupon, statusNow(*user, couponId, coupon, now), use))
        return std::nullopt;
    return centsFromText(textOf(coupon, "money"));
}

std::optional<nlohmann::json> couponShownTo(const WorldState& world, const std::string& token, const std::string& couponId, std::time_t now)
{
    const auto* user = world.user(token);
    const auto* owned = world.row("coupons", token);
    if (!user || !owned || couponId.empty() || !owned->contains(couponId))
        return std::nullopt;
    return couponShown(world, *user, couponId, (*owned)[couponId], now);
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

void addCouponMethods(WorldMethodTable& table)
{
    table["GetUserCouponList"] = couponList;
    table["ExchangeCoupon"] = exchangeCoupon;
}

} // namespace devserver
