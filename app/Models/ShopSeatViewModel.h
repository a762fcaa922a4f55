#pragma once
// A seat area of a store as its tile shows it: the record's texts, the price of the hour and the
// tile measures of this phone, all fixed when the view model is made.
//
// The price: from 23:00 to 07:59 (device time zone) the night price; otherwise the work price on
// the days numbered 2 to 5 of the region's week (1 is the region's first weekday), else the holiday
// price. Its leading number (0 when none) is shown without decimals, halves to the even neighbour,
// as "%.f元/小时".
#include "Models/ShopSeat.h"

#include "foundation/Date.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

/// The seat-area tiles of this phone: four to a row with five equal gaps across the screen.
struct AreaTileMetrics {
    double areaSize = 0;         // side of a square tile
    double areaGap = 0;          // gap between tiles and at both edges
    double areaLabelHeight = 0;  // from a tile's centre down to its name label's centre

    /// By the main screen's size class: 60/45 (5.5-inch), 53/40 (4.7-inch), else 45/37.
    static AreaTileMetrics forMainScreen();
};

class ShopSeatViewModel {
public:
    explicit ShopSeatViewModel(std::shared_ptr<const ShopSeat> shopSeat);

    /// The price text of `seat` at `now`: the rule above.
    static std::string priceTextAt(const ShopSeat& seat, ns::Date now);

    std::shared_ptr<const ShopSeat> shopSeat;
    std::optional<std::string> id;
    std::optional<std::string> region_name;
    std::optional<std::string> work_price;
    std::string logoUrl;
    std::optional<std::string> status;
    std::optional<std::string> region_id;
    std::optional<std::string> night_price;
    std::optional<std::string> holiday_price;
    std::optional<std::string> machine_count;
    std::string priceText;
    double areaSize = 0;
    double areaGap = 0;
    double areaLabelHeight = 0;
};

} // namespace kvr
