/*
 * Turns a seat record into the values its tile shows. The constructor copies the record's texts,
 * then has the price text worked out for the current moment and the tile measures taken from the
 * main screen. Nothing is recomputed later, so a tile that must follow the hour needs a new view
 * model.
 */
#include "Models/ShopSeatViewModel.h"

#include "Money.h"

#include "foundation/DateFormatter.h"
#include "foundation/TextValue.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr int kShopSeatLastNightHour = 7;
constexpr int kShopSeatFirstNightHour = 23;
constexpr int kShopSeatFirstWorkDay = 2;
constexpr int kShopSeatLastWorkDay = 5;

// Formats one field of the date and reads it back as a number: at 23:15 the pattern "HH" gives
// "23", hence 23.
int shopSeatDateNumber(const char* pattern, ns::Date now)
{
    return ns::TextValue::intValue(ns::DateFormatter(pattern).stringFromDate(now));
}

} // namespace

AreaTileMetrics AreaTileMetrics::forMainScreen()
{
    const auto& screen = ui::Screen::main();
    AreaTileMetrics metrics;
    switch (screen.sizeClass()) {
    case ui::DeviceSizeClass::Inch5_5:
        metrics.areaSize = 60;
        metrics.areaLabelHeight = 45;
        break;
    case ui::DeviceSizeClass::Inch4_7:
        metrics.areaSize = 53;
        metrics.areaLabelHeight = 40;
        break;
    default:
        metrics.areaSize = 45;
        metrics.areaLabelHeight = 37;
        break;
    }
    // Four tiles and five gaps fill the width exactly: 375 wide with tiles of 53 leaves (375 -
    // 212) / 5 = 32.6 for each gap.
    metrics.areaGap = (screen.bounds().width() - 4 * metrics.areaSize) / 5;
    return metrics;
}

std::string ShopSeatViewModel::priceTextAt(const ShopSeat& seat, ns::Date now)
{
    const int hour = shopSeatDateNumber("HH", now);
    const int day = shopSeatDateNumber("e", now);
    // The night test joins its bounds with "or" because the night runs over midnight. It comes
    // first, so day 3 at 23:00 takes the night price and not the work price.
    const auto& price = hour >= kShopSeatFirstNightHour || hour <= kShopSeatLastNightHour ? seat.night_price
                        : day >= kShopSeatFirstWorkDay && day <= kShopSeatLastWorkDay  ? seat.work_price
                                                                                         : seat.holiday_price;
    // Rounding half to even makes "12.5" read 12 and "13.5" read 14.
    return Money::fromText(price).fixedTextHalfEven(0) + "元/小时";
}

// A null record is replaced by an empty one, so shopSeat can be dereferenced by the initialisers
// after it; for that it must stay the first member declared in the class.
ShopSeatViewModel::ShopSeatViewModel(std::shared_ptr<const ShopSeat> record)
    : shopSeat(record ? std::move(record) : std::make_shared<const ShopSeat>()),
      id(shopSeat->id),
      region_name(shopSeat->region_name),
      work_price(shopSeat->work_price),
      logoUrl(shopSeat->logo.value_or("")),
      status(shopSeat->status),
      region_id(shopSeat->region_id),
      night_price(shopSeat->night_price),
      holiday_price(shopSeat->holiday_price),
      machine_count(shopSeat->machine_count),
      priceText(priceTextAt(*shopSeat, ns::Date::now()))
{
    const auto metrics = AreaTileMetrics::forMainScreen();
    areaSize = metrics.areaSize;
    areaGap = metrics.areaGap;
    areaLabelHeight = metrics.areaLabelHeight;
}

} // namespace kvr
