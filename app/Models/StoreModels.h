#pragma once
// Stores of the café chain: a store as the store lists deliver it, and a store the current user
// manages.
#include "Models/KvrModel.h"

#include <optional>
#include <string>

namespace kvr {

/// One store of the chain, or one place of the user's, as "GetShopList" and the recommended stores
/// of an order's category deliver it. Entries without "name" are places of the user's and are shown
/// with their "poi_" fields. Not archived.
struct VURNShop : KvrModel {
    std::optional<std::string> address;
    std::optional<std::string> area_id;
    std::optional<std::string> can_reserve;        // "1": takes seat reservations
    std::optional<std::string> cat_id;
    std::optional<std::string> circle_id;
    std::optional<std::string> city_id;
    std::optional<std::string> distance;           // metres from the position sent
    std::optional<std::string> geohash;
    std::optional<std::string> id;                 // sent as "shopid" and "store_id"
    std::optional<std::string> image;
    std::optional<std::string> ip_address;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> name;
    std::optional<std::string> port;
    std::optional<std::string> province_id;
    std::optional<std::string> reserve_price;
    std::optional<std::string> status;
    std::optional<std::string> tag;
    std::optional<std::string> tel;
    std::optional<std::string> wangbano;           // the store's number within the chain
    std::optional<std::string> vurnoo_code;        // the store's code in the chain's own systems
    std::optional<std::string> city_name;
    std::optional<std::string> count;              // visits of the user (often-used stores)
    std::optional<std::string> last_update_time;
    std::optional<std::string> poi_address;
    std::optional<std::string> poi_lat;
    std::optional<std::string> poi_lng;
    std::optional<std::string> poi_name;
    std::optional<std::string> user_id;
};
KVR_DESCRIBE_STRUCT(VURNShop, (KvrModel),
                    (address, area_id, can_reserve, cat_id, circle_id, city_id, distance, geohash, id, image,
                     ip_address, lat, lng, name, port, province_id, reserve_price, status, tag, tel, wangbano,
                     vurnoo_code, city_name, count, last_update_time, poi_address, poi_lat, poi_lng, poi_name,
                     user_id))

/// A store the current user manages: an element of the user's "store_list", archived with the user.
struct Store : KvrModel {
    std::optional<std::string> store_id;           // sent as "store_id" by the store manager's lists
    std::optional<std::string> store_name;
};
KVR_DESCRIBE_STRUCT(Store, (KvrModel), (store_id, store_name))

} // namespace kvr
