#pragma once
// Seat reservations at the chain's stores (devserver/WorldStores.h): taking a seat in a store's
// area ("ReserveSeat"), the taker's records ("GetReserveList"), a record's detail
// ("GetReserveOrder") and cancelling a running one ("ReserveCancel"). A reservation is a row of
// "reservations": "owner" (the taker's token), "store_id", "region_id", "seat_no", "status" ("1"
// running until its taker opens his card at one of the store's machines and the store completes
// it, "2" completed), "begin_time", "create_time" (the seed may give a seat held since minutes
// before the start as "begin_minutes_ago"),
// "finished_time", "xiaofei" (the fee), "view_time" (the time in the seat), for one taken since
// the seed also "started" (seconds) and "price" (cents an hour), and "cancelled" once its owner
// cancelled it (it then leaves every list). Every record a reply shows is drawn from the row, the
// store's and area's facts from the store's row.
#include "devserver/WorldState.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <ctime>
#include <map>
#include <string>

namespace devserver {

/// A reservation's "status": running, or completed by its store.
inline constexpr const char* kReservationRunning = "1";
inline constexpr const char* kReservationCompleted = "2";

/// The least a member account holds for its owner to take a seat: 30 yuan.
inline constexpr Cents kLeastBalanceToReserve = 3000;

/// What came of a store's completing a seat.
enum class SeatOpening {
    Completed,
    /// No reservation of that id (or of that card at that store) runs.
    NoSeatHeld,
    /// The taker's member account holds less than the fee: the chain gives no credit, so his machine
    /// stays closed and his seat stays held until he recharges.
    BalanceTooLow,
};

/// The store completes the running reservation `id` at `now`: the time in the seat and its fee at
/// the area's hourly price when the seat was taken (its night, working-day or holiday price, as the
/// area's tile showed it then), which its taker pays the store from his member account
/// (spendAtStore). Nothing changes unless it completes.
SeatOpening completeReservation(WorldState& world, const std::string& id, std::time_t now);

/// What a store's machine made of a member's opening his card there.
struct CardOpening {
    SeatOpening outcome = SeatOpening::NoSeatHeld;
    /// The token of the member whose seat it was ("" when he held none there).
    std::string taker;
};

/// The member whose card is `cardNo` opens his card at a machine of the store `storeId` at `now`
/// ("开卡上机"), as the store's machines report it: the seat he holds there is taken up, and his
/// reservation completes (completeReservation).
CardOpening openClientAtStore(WorldState& world, const std::string& storeId, const std::string& cardNo, std::time_t now);

/// How many seats of each area of the store `storeId` (by its region id) running reservations
/// hold, from one look at the reservations; an area none holds is not named.
std::map<std::string, std::int64_t> seatsHeldByArea(const WorldState& world, const std::string& storeId);

/// The reservation `id` (a row of "reservations") as its taker's records show it at `now`.
nlohmann::json reserveShown(const WorldState& world, const std::string& id, const nlohmann::json& reservation, std::time_t now);

/// The facts of the store and area of `reservation` a record shows, under the keys it shows them by
/// ("storename", "storeaddress", "store_tel", "lat", "lng", "reserve_price", "region_name"); empty
/// texts for a store or an area the world does not have.
nlohmann::json reservationStoreFacts(const WorldState& world, const nlohmann::json& reservation);

/// The reservations at the store `storeId` as its managers' list shows them, the latest first.
nlohmann::json storeReservationRows(const WorldState& world, const std::string& storeId);

} // namespace devserver
