#pragma once
// What the buyer's and the god's view of a play order share: the order's facts copied as the server
// sent them (absent kept apart from empty), and the texts and sizes both sides work out. Each side's
// view model fills the derived values its own way.
#include "Models/KvrModel.h"
#include "Models/OrderModels.h"

#include "ui/Color.h"
#include "ui/ColorArchiving.h"

#include <optional>
#include <string>

namespace kvr {

struct OrderViewFacts : KvrModel {
    /// The row height of the party cell of an order detail.
    static constexpr double kPlayDetailsCellHeight = 170;

    // Copied from the order.
    std::optional<std::string> id;
    std::optional<std::string> catName; // "play_category_name"
    std::optional<std::string> hours;
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> playPoiName;
    std::optional<std::string> playPoiAddress;
    std::optional<std::string> beginTime;
    std::optional<std::string> endTime;
    std::optional<std::string> price;
    std::optional<std::string> totalFee;
    std::optional<std::string> status;
    std::optional<std::string> pre_status;
    std::optional<std::string> order_type;
    std::optional<std::string> catIcon;
    std::optional<std::string> is_rate;
    std::optional<std::string> is_shensu;
    std::optional<std::string> is_online;
    std::optional<std::string> rate_money;

    // Derived texts.
    std::string unit;
    std::string constellation;
    ui::Color genderColor;
    std::string totalPriceText;
    std::string feeStaticText;
    std::string rateShowTime;

    // Derived sizes, in points.
    double playDetailsTableViewCellHeight = 0;
    double feeForOrderCellHeight = 0;
    double commentDetailsTableViewCellHeight = 0;
    double categoryContainWidth = 0;

protected:
    /// Copies the shared facts of `order`.
    void copyFacts(const PlayOrder& order);
    /// The unit, the fee caption, and the other party's sign-and-age line and gender colour, as
    /// `display` shows the order to its side.
    void deriveSharedTexts(const PlayOrderDisplay& display);
    /// The height of the fee row's price and hours lines, 15-pt texts each with its 10-pt gaps.
    double priceAndHoursHeight() const;
};
KVR_DESCRIBE_STRUCT(OrderViewFacts, (KvrModel),
                    (id, catName, hours, lat, lng, playPoiName, playPoiAddress, beginTime, endTime, price, totalFee,
                     status, pre_status, order_type, catIcon, is_rate, is_shensu, is_online, rate_money, unit,
                     constellation, genderColor, totalPriceText, feeStaticText, rateShowTime,
                     playDetailsTableViewCellHeight, feeForOrderCellHeight, commentDetailsTableViewCellHeight,
                     categoryContainWidth))

} // namespace kvr
