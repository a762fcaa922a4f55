/*
 * Plain data holder for one reservation, in which each field is optional text, numbers and times
 * included. The struct only carries values: parsing and checking are left to the code that reads
 * it. The macro at the end describes the same fields by name, so the two lists have to change
 * together.
 */
#pragma once
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// A seat reservation made in a store, as the store's manager sees it: an entry of
/// "GetStoreReserveOrderList". It carries other users' phone, card number, machine address and
/// token as received: it is never archived and never logged.
struct Placeholder : KvrModel {
    // An unset optional means no value was given, which is different from an empty string; test
    // for both before showing a field.
    std::optional<std::string> avatar;
    std::optional<std::string> begin_time;
    std::optional<std::string> cardno;
    std::optional<std::string> create_time;
    std::optional<std::string> fail_reason;
    std::optional<std::string> finished_time;
    std::optional<std::string> gender;
    std::optional<std::string> id;
    std::optional<std::string> is_god;
    std::optional<std::string> last_update_time;
    std::optional<std::string> last_warn_time;
    // Coordinates are text as well, so convert them before any distance calculation.
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> machine_ip;
    std::optional<std::string> mobile;
    std::optional<std::string> nickname;
    std::optional<std::string> pay_status;
    std::optional<std::string> pay_time;
    std::optional<std::string> pay_trade_no;
    std::optional<std::string> region_id;
    std::optional<std::string> region_name;
    // Convert prices before comparing or adding them: as text, "10" sorts before "9".
    std::optional<std::string> reserve_price;
    std::optional<std::string> seat_no;
    std::optional<std::string> status;
    std::optional<std::string> store_id;
    std::optional<std::string> store_tel;
    std::optional<std::string> storeaddress;
    std::optional<std::string> storename;
    std::optional<std::string> total;
    std::optional<std::string> user_id;
    std::optional<std::string> user_number;
    std::optional<std::string> user_token;
    std::optional<std::string> xiaofei;
    std::optional<std::string> yufukuan;
    // The members stand in alphabetical order, which puts the end of the period before its start.
    std::optional<std::string> yuyue_end_time;
    std::optional<std::string> yuyue_start_time;
};
// A field added, renamed or removed above needs the same change in this list.
KVR_DESCRIBE_STRUCT(Placeholder, (KvrModel),
                    (avatar, begin_time, cardno, create_time, fail_reason, finished_time, gender, id, is_god,
                     last_update_time, last_warn_time, lat, lng, machine_ip, mobile, nickname, pay_status, pay_time,
                     pay_trade_no, region_id, region_name, reserve_price, seat_no, status, store_id, store_tel,
                     storeaddress, storename, total, user_id, user_number, user_token, xiaofei, yufukuan,
                     yuyue_end_time, yuyue_start_time))

} // namespace kvr
