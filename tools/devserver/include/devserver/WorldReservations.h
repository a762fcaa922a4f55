#pragma once
// Seat reservations at the chain's stores: taking a seat in a store's area ("ReserveSeat"), the
// records ("GetReserveList"), a record's detail ("GetReserveOrder") and cancelling a running one
// ("ReserveCancel"). A reservation is a row of "reservations": {"owner": token, "reserve": the
// record as the screens read it}, or, for a seed record since cancelled, {"owner", "cancelled"}.
// A record runs ("status" "1") until the store completes it ("2") or its owner cancels it (it then
// leaves the records).
#include "devserver/WorldState.h"

#include <ctime>
#include <string>

namespace devserver {

/// The store completes the running reservation `id` at `now`: the time in the seat and its fee at
/// the area's hourly price when the seat was taken (its night, working-day or holiday price, as the
/// area's tile showed it then); false when no reservation of that id runs.
bool completeReservation(WorldState& world, const std::string& id, std::time_t now);

} // namespace devserver
