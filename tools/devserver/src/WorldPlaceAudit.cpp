#include "devserver/WorldPlaceAudit.h"

#include "devserver/WorldStores.h"

namespace devserver {

std::optional<nlohmann::json> storeNow(const WorldState& world, const nlohmann::json& listed)
{
    const auto* store = storeRow(world, textOf(listed, "id"));
    return store ? std::optional<nlohmann::json>(*store) : std::nullopt;
}

std::optional<nlohmann::json> seatAreaNow(const WorldState& world, const nlohmann::json& listed)
{
    const auto* store = storeRow(world, textOf(listed, "store_id"));
    const auto* area = store ? storeArea(*store, textOf(listed, "region_id")) : nullptr;
    return area ? std::optional<nlohmann::json>(*area) : std::nullopt;
}

std::optional<nlohmann::json> reservationNow(const WorldState& world, const nlohmann::json& listed)
{
    const auto* reservation = world.row("reservations", textOf(listed, "id"));
    if (!reservation || !reservation->is_object() || reservation->value("cancelled", false))
        return std::nullopt;
    auto facts = *reservation;
    const auto* owner = world.user(textOf(*reservation, "owner"));
    if (owner)
        facts["user_id"] = textOf(*owner, "user_id");
    const auto* store = storeRow(world, textOf(*reservation, "store_id"));
    if (!store)
        return facts;
    // The store's facts under the keys a record names them by.
    for (const auto& [shown, key] : {std::pair{"storename", "name"}, std::pair{"storeaddress", "address"}, std::pair{"store_tel", "tel"},
                                     std::pair{"lat", "lat"}, std::pair{"lng", "lng"}, std::pair{"reserve_price", "reserve_price"}})
        facts[shown] = textOf(*store, key);
    if (const auto* area = storeArea(*store, textOf(*reservation, "region_id")))
        facts["region_name"] = textOf(*area, "region_name");
    return facts;
}

} // namespace devserver
