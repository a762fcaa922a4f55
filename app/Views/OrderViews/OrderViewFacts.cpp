/*
 * Fills the part of an order view model that both sides share: plain copies of the order first,
 * then texts taken from a side's display of it. The height is worked out from the copied price and
 * hours, so copyFacts has to run before it is asked for.
 */
#include "Views/OrderViews/OrderViewFacts.h"

#include "Views/OrderViews/OrderViewText.h"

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

void OrderViewFacts::deriveSharedTexts(const PlayOrderDisplay& display)
{
    unit = display.unitText();
    feeStaticText = orderview::kFeeText;
    // The display decides who the other party is, so the same code serves both sides.
    const auto party = display.otherParty();
    constellation = orderview::constellationText(party.birthday);
    genderColor = orderview::genderColor(party.gender);
}

double OrderViewFacts::priceAndHoursHeight() const
{
    const double width = orderview::screenWidth();
    // Absent texts measure 0, so an order with neither price nor hours still gets 10 + 10 + 10 =
    // 30 points.
    return orderview::textHeight(price.value_or(""), 15, width) + 10 + 10 + orderview::textHeight(hours.value_or(""), 15, width) + 10;
}

} // namespace kvr
