/*
 * Holds a seat area's values as optional texts, so that an absent value stays distinct from an
 * empty one.
 */
#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// A seat area of a store: an entry of "GetShopSeat".
struct ShopSeat : KvrModel {
    std::optional<std::string> can_reserve;
    // Also the price on days 1, 6 and 7 outside the night hours, as ShopSeatViewModel::priceTextAt
    // chooses.
    std::optional<std::string> holiday_price;
    std::optional<std::string> id;
    std::optional<std::string> logo;
    std::optional<std::string> machine_count;
    std::optional<std::string> night_price;
    std::optional<std::string> orderno;
    std::optional<std::string> region_id;          // sent as "region_id" by "ReserveSeat"
    std::optional<std::string> region_name;
    std::optional<std::string> status;
    std::optional<std::string> store_id;
    std::optional<std::string> work_price;
};
// Names the members a second time; one added above must be added here too to be visited by name.
KVR_DESCRIBE_STRUCT(ShopSeat, (KvrModel),
                    (can_reserve, holiday_price, id, logo, machine_count, night_price, orderno, region_id,
                     region_name, status, store_id, work_price))

} // namespace kvr
