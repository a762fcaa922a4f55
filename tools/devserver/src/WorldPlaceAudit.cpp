/*
 * Fetches what the world holds now for an object a reply listed, so that the listed facts can be
 * held against it. The lookups take their keys from the listed object itself and answer by value;
 * those that read a row here give none where it is missing or, for a reservation, cancelled. Two
 * further checks, on event tiles and on event items, work out values afresh from the world and the
 * row given to them, and report a difference through `fault` as key, listed value and drawn value.
 */
#include "devserver/WorldPlaceAudit.h"

#include "devserver/WorldEventPages.h"
#include "devserver/WorldEvents.h"
#include "devserver/WorldReservations.h"
#include "devserver/WorldStores.h"

namespace devserver {

std::optional<nlohmann::json> storeNow(const WorldState& world, const nlohmann::json& listed)
{
    const auto* store = storeRow(world, textOf(listed, "id"));
    return store ? std::optional<nlohmann::json>(*store) : std::nullopt;
}

std::optional<nlohmann::json> seatAreaNow(const WorldState& world, const nlohmann::json& listed)
{
    // The region id is sought only within the store the object names, so an unknown store ends in
    // none before an area is looked for.
    const auto* store = storeRow(world, textOf(listed, "store_id"));
    const auto* area = store ? storeArea(*store, textOf(listed, "region_id")) : nullptr;
    return area ? std::optional<nlohmann::json>(*area) : std::nullopt;
}

std::optional<nlohmann::json> reservationNow(const WorldState& world, const nlohmann::json& listed)
{
    const auto* reservation = world.row("reservations", textOf(listed, "id"));
    if (!reservation || !reservation->is_object() || reservation->value("cancelled", false))
        return std::nullopt;
    // The facts are gathered on a copy, which leaves the world's row as it is. The store's facts
    // go in last and win over a fact already there under the same key.
    auto facts = *reservation;
    const auto* owner = world.user(textOf(*reservation, "owner"));
    if (owner)
        facts["user_id"] = textOf(*owner, "user_id");
    facts.update(reservationStoreFacts(world, *reservation));
    return facts;
}

namespace {

std::optional<nlohmann::json> eventRow(const WorldState& world, const std::string& id)
{
    const auto* event = world.row("events", id);
    return event ? std::optional<nlohmann::json>(*event) : std::nullopt;
}

} // namespace

std::optional<nlohmann::json> eventNow(const WorldState& world, const nlohmann::json& listed)
{
    return eventRow(world, textOf(listed, "activity_id"));
}

std::optional<nlohmann::json> eventTileNow(const WorldState& world, const nlohmann::json& listed)
{
    auto event = eventRow(world, textOf(listed, "id"));
    // A tile shown to a signed-in viewer leads to his page with the pass of his row of page passes.
    const auto address = textOf(listed, "h5_link_url");
    const auto named = address.find("?viewer=");
    if (!event || named == std::string::npos)
        return event;
    // The viewer runs from behind the 8 characters of "?viewer=" to the next "&": in
    // "p?viewer=ab&pass=x" `named` is 1 and the "&" is at 11, so 2 characters from 9 on give "ab".
    // Without an "&" the count is huge, and substr stops at the end of the text.
    const auto viewer = address.substr(named + 8, address.find('&', named) - named - 8);
    const auto* pass = world.row(kPagePasses, viewer);
    (*event)["h5_link_url"] = textOf(*event, "h5_link_url") + "?viewer=" + viewer + "&pass=" + (pass ? textOf(*pass, "pass") : "(none)");
    return event;
}

std::optional<nlohmann::json> eventItemNow(const WorldState& world, const nlohmann::json& listed)
{
    return eventItemOf(world, textOf(listed, "huodong_id"), textOf(listed, "id"));
}

std::optional<nlohmann::json> eventOrderNow(const WorldState& world, const nlohmann::json& listed)
{
    const auto* signedUp = world.row("event_orders", textOf(listed, "request_id"));
    if (!signedUp || !signedUp->is_object())
        return std::nullopt;
    auto facts = *signedUp;
    // Facts of the order's item replace those the sign-up row keeps under the same keys.
    facts.update(eventOrderItemFacts(world, *signedUp));
    return facts;
}

void auditEventTileSignUps(const WorldState& world, const nlohmann::json& listed, const nlohmann::json& row, const DerivedFault& fault)
{
    const auto drawn = takesSignUps(world, textOf(listed, "id"), row) ? "1" : "0";
    if (textOf(listed, "is_can_order") != drawn)
        fault("is_can_order", textOf(listed, "is_can_order"), drawn);
}

void auditEventItemFields(const WorldState& world, const nlohmann::json& listed, const nlohmann::json& row, const DerivedFault& fault)
{
    const auto drawnFields = eventItemShown(world, textOf(listed, "huodong_id"), row).value("huodong_ext", nlohmann::json());
    const auto fields = listed.value("huodong_ext", nlohmann::json::array());
    // Only the places left and the fields of type "price" are compared; a listing whose form is no
    // array has nothing to compare.
    for (const auto& field : fields.is_array() ? fields : nlohmann::json::array())
        if (const auto key = textOf(field, "key"); key == kPlacesLeftRowKey || textOf(field, "value_type") == "price")
            if (const auto drawn = formFieldValue(drawnFields, key); textOf(field, "value") != drawn)
                fault(key, textOf(field, "value"), drawn);
}

} // namespace devserver
