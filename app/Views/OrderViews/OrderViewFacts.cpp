#include "Views/OrderViews/OrderViewFacts.h"

namespace kvr {

void OrderViewFacts::copyFacts(const PlayOrder& order)
{
    id = order.id;
    catName = order.play_category_name;
    hours = order.hours;
    lat = order.play_poi_lat;
    lng = order.play_poi_lng;
    playPoiName = order.play_poi_name;
    playPoiAddress = order.play_poi_address;
    beginTime = order.begin_time;
    endTime = order.end_time;
    price = order.price;
    totalFee = order.total_fee;
    status = order.status;
    pre_status = order.pre_status;
    order_type = order.order_type;
    catIcon = order.cat_icon;
    is_rate = order.is_rate;
    is_shensu = order.is_shensu;
    is_online = order.is_online;
    rate_money = order.rate_money;
}

} // namespace kvr
