#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// A seat reservation of the user: an entry of "reserve_list" ("GetReserveList"), the "reserve" of
/// "GetReserveOrder", and the result of "ReserveSeat".
struct Reserve : KvrModel {
    std::optional<std::string> id;
    std::optional<std::string> store_id;
    std::optional<std::string> user_id;
    std::optional<std::string> begin_time;
    std::optional<std::string> region_name;
    std::optional<std::string> status;
    std::optional<std::string> seat_no;
    std::optional<std::string> create_time;
    std::optional<std::string> finished_time;
    std::optional<std::string> xiaofei;            // the amount spent
    std::optional<std::string> storename;
    std::optional<std::string> storeaddress;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> store_tel;
    std::optional<std::string> server_current_time;
    std::optional<std::string> view_time;
};
KVR_DESCRIBE_STRUCT(Reserve, (KvrModel),
                    (id, store_id, user_id, begin_time, region_name, status, seat_no, create_time, finished_time,
                     xiaofei, storename, storeaddress, lat, lng, store_tel, server_current_time, view_time))

} // namespace kvr
