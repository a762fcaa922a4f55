#pragma once
// The seat areas of a store as a grid of square tiles, four to a row, each with the area's name and
// its price of the hour below it. A full area (no machine available) carries its kind's full mark
// and cannot be tapped; the first area with a machine available carries the chosen mark until the
// user taps another, which moves the mark and reports the tapped area's region id.
//
// Tags on the content view: the tile and both labels of area i carry 1234 + i, a full mark 8888, the
// chosen mark 10001. A configure removes every view tagged above 1000, a tap those above 10000.
#include "Models/ShopSeatViewModel.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Button;
}

namespace kvr {

class AreaTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "areaCell";
    static constexpr long kFirstAreaTag = 1234;
    static constexpr long kFullMarkTag = 8888;
    static constexpr long kChosenMarkTag = 10001;
    /// The top of the first tile row and the space from one row's tiles to the next row's.
    static constexpr double kTileTop = 50;
    static constexpr double kTileRowSpace = 50;

    explicit AreaTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                               std::string reuseIdentifier = kReuseIdentifier);

    /// Rebuilds the grid from `areas`, marks the full ones and pre-selects the first one with a
    /// machine available (without calling chooseSeatAreaBlock).
    void configWithDataSource(std::vector<std::shared_ptr<ShopSeatViewModel>> areas);
    /// A tile's action: moves the chosen mark to it and reports its area.
    void areaButtonClick(ui::Button& tile);
    /// The kind of an area by its id: every "A00" removed, the leading digits of the rest (0: none).
    static int getSeatIndexWithSeatID(const std::optional<std::string>& seatId);
    /// The height the grid of `count` areas needs with `tiles`: down to the last price label and
    /// 10 pt below it; no less than `minimum`.
    static double fittingHeight(std::size_t count, const AreaTileMetrics& tiles, double minimum);

    std::function<void(const std::string& regionId)> chooseSeatAreaBlock;
    std::optional<std::string> current_region_id;

    const ui::LabelPtr& areaStaticLabel() const { return areaStaticLabel_; }
    const std::vector<std::shared_ptr<ShopSeatViewModel>>& dataSourceArray() const { return dataSourceArray_; }
    static const std::array<std::string, 9>& selectImageNameArray();
    static const std::array<std::string, 9>& enoughImageNameArray();

private:
    void placeMark(const ui::View& tile, long tag, const std::array<std::string, 9>& names, const ShopSeatViewModel& area);
    void removeViewsTaggedAbove(long tag);

    ui::LabelPtr areaStaticLabel_;
    std::shared_ptr<ui::View> lineView_;
    std::vector<std::shared_ptr<ShopSeatViewModel>> dataSourceArray_;
};

} // namespace kvr
