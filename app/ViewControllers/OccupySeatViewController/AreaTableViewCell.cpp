/*
 * Builds a fresh set of tiles, labels and marks at every configure and finds them again by tag, so
 * no pointers to them are kept. configWithDataSource clears the old grid, lays out the new one and
 * makes the first choice; a later tap goes through areaButtonClick, which turns the tile's tag
 * back into an index into dataSourceArray_. Both paths draw through placeMark, which picks an
 * image by the kind read from the area's id. The tiles on screen and dataSourceArray_ must
 * therefore come from the same configure.
 */
#include "ViewControllers/OccupySeatViewController/AreaTableViewCell.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"

#include "foundation/TextValue.h"
#include "ui/Button.h"
#include "ui/ConstraintMaker.h"
#include "ui/ImageView.h"
#include "ui/WebImage.h"

#include <cmath>

namespace kvr {
namespace {

constexpr double kAreaNameLabelWidth = 70;
constexpr double kAreaNameLabelHeight = 20;
constexpr double kAreaPriceLabelWidth = 80;
constexpr double kAreaPriceLabelHeight = 16;
constexpr double kAreaPriceBelowName = 15;
constexpr double kAreaSpaceBelowGrid = 10;

int areaMachineCount(const ShopSeatViewModel& area)
{
    // A missing count is read as empty text, which gives 0, so such an area is shown as full.
    return ns::TextValue::intValue(area.machine_count.value_or(""));
}

ui::LabelPtr areaCentredLabel(const std::string& text, double fontSize, ui::Size size, ui::Point center, long tag)
{
    auto label = ui::Label::make(ui::Font::systemFont(fontSize), ui::Color::blackColor(), ui::TextAlignment::Center);
    label->setText(text);
    label->setBounds({0, 0, size.width, size.height});
    label->setCenter(center);
    label->setTag(tag);
    return label;
}

} // namespace

AreaTableViewCell::AreaTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      areaStaticLabel_(std::make_shared<ui::Label>()),
      lineView_(std::make_shared<ui::View>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    areaStaticLabel_->setText(localizedString("Area"));
    areaStaticLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    areaStaticLabel_->setTextColor(ui::Color::white(0.29));
    lineView_->setBackgroundColor(ui::Color::white(0.898));
    // Neither view is given a tag here, so clearing the views tagged above 1000 leaves both
    // standing when the cell is configured again.
    contentView()->addSubview(areaStaticLabel_);
    contentView()->addSubview(lineView_);
    areaStaticLabel_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().top().equalToSuperview().offset(15);
        make.right().equalToSuperview();
    });
    lineView_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(0.5);
    });
}

const std::array<std::string, 9>& AreaTableViewCell::selectImageNameArray()
{
    // An image's position is its kind less one. enoughImageNameArray keeps the same order, so an
    // area's full mark and chosen mark show the same kind.
    static const std::array<std::string, 9> names{"selectXiuxian", "selectDuizhan", "selectKazuo",  "selectQingshuang",  "selectQingdan",
                                                  "selectGaoduan", "selectHeifang", "selectTatami", "selectAppleHeifang"};
    return names;
}

const std::array<std::string, 9>& AreaTableViewCell::enoughImageNameArray()
{
    static const std::array<std::string, 9> names{"enoughXiuxian", "enoughDuizhan", "enoughKazuo",  "enoughQingshuang",  "enoughQingdan",
                                                  "enoughGaoduan", "enoughHeifang", "enoughTatami", "enoughAppleHeifang"};
    return names;
}

int AreaTableViewCell::getSeatIndexWithSeatID(const std::optional<std::string>& seatId)
{
    std::string rest = seatId.value_or("");
    // The search resumes where the text was cut. "A003" leaves "3" and gives kind 3; "A0012"
    // leaves "12", a kind that placeMark turns away.
    for (auto at = rest.find("A00"); at != std::string::npos; at = rest.find("A00", at))
        rest.erase(at, 3);
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
        ++digits;
    return ns::TextValue::intValue(rest.substr(0, digits));
}

double AreaTableViewCell::fittingHeight(std::size_t count, const AreaTileMetrics& tiles, double minimum)
{
    // The count is unsigned, so count - 1 below would wrap round to a huge number for an empty
    // grid.
    if (count == 0)
        return minimum;
    // For 5 areas, (5 - 1) / 4 puts one row above the last. With areaSize 60 and areaLabelHeight
    // 45 the last row starts at 50 + 110 = 160, its price ends at 160 + 30 + 45 + 15 + 8 = 258 and
    // the grid needs 268. areaLabelHeight is the distance from a tile's centre to its name's
    // centre, so the sums here must follow the label positions in configWithDataSource.
    const double lastRowTop = kTileTop + static_cast<double>((count - 1) / 4) * (tiles.areaSize + kTileRowSpace);
    const double priceBottom = lastRowTop + tiles.areaSize / 2 + tiles.areaLabelHeight + kAreaPriceBelowName + kAreaPriceLabelHeight / 2;
    return std::max(minimum, priceBottom + kAreaSpaceBelowGrid);
}

void AreaTableViewCell::removeViewsTaggedAbove(long tag)
{
    // Walks a copy of the list, because removing a view changes the content view's own list.
    const auto views = contentView()->subviews();
    for (const auto& view : views)
        if (view->tag() > tag)
            view->removeFromSuperview();
}

void AreaTableViewCell::placeMark(const ui::View& tile, long tag, const std::array<std::string, 9>& names, const ShopSeatViewModel& area)
{
    // Kinds count from 1. An area of an unlisted kind gets no mark, but the callers still disable
    // its tile or record it as chosen.
    const int kind = getSeatIndexWithSeatID(area.id);
    if (kind < 1 || kind > static_cast<int>(names.size()))
        return;
    auto mark = std::make_shared<ui::ImageView>(ui::Image::named(names[static_cast<std::size_t>(kind - 1)]));
    mark->setBounds(tile.bounds());
    mark->setCenter(tile.center());
    mark->setTag(tag);
    contentView()->addSubview(mark);
}

void AreaTableViewCell::configWithDataSource(std::vector<std::shared_ptr<ShopSeatViewModel>> areas)
{
    removeViewsTaggedAbove(1000);
    dataSourceArray_ = std::move(areas);
    ui::WebImageOptions progressive;
    progressive.progressive = true;
    progressive.fadeIn = true;
    for (std::size_t i = 0; i < dataSourceArray_.size(); ++i) {
        const auto& area = *dataSourceArray_[i];
        const long tag = kFirstAreaTag + static_cast<long>(i);
        // Area 5 stands in column 5 % 4 = 1 of row 5 / 4 = 1, one tile and two gaps from the left
        // edge.
        const double x = area.areaGap + static_cast<double>(i % 4) * (area.areaSize + area.areaGap);
        const double y = kTileTop + static_cast<double>(i / 4) * (area.areaSize + kTileRowSpace);
        auto tile = std::make_shared<ui::Button>(ui::Rect{x, y, area.areaSize, area.areaSize});
        tile->setTag(tag);
        // The cell owns the tile through its content view, so a strong capture would keep the two
        // alive in a ring.
        tile->addAction(ui::ControlEvent::TouchUpInside, [weakSelf = weak_from_this()](ui::Control& control) {
            if (auto cell = std::static_pointer_cast<AreaTableViewCell>(weakSelf.lock()))
                cell->areaButtonClick(static_cast<ui::Button&>(control));
        });
        ui::WebImage::shared().setButtonBackgroundImage(*tile, area.logoUrl, ui::ControlState::Normal, nullptr, progressive);
        const auto tileCenter = tile->center();
        auto name = areaCentredLabel(area.region_name.value_or(""), 14, {kAreaNameLabelWidth, kAreaNameLabelHeight},
                                     {tileCenter.x, tileCenter.y + area.areaLabelHeight}, tag);
        auto price = areaCentredLabel(area.priceText, 11, {kAreaPriceLabelWidth, kAreaPriceLabelHeight},
                                      {tileCenter.x, tileCenter.y + area.areaLabelHeight + kAreaPriceBelowName}, tag);
        price->setTextColor(ui::Color::white(0.29));
        contentView()->addSubview(tile);
        contentView()->addSubview(name);
        contentView()->addSubview(price);
        if (areaMachineCount(area) == 0) {
            placeMark(*tile, kFullMarkTag, enoughImageNameArray(), area);
            tile->setEnabled(false);
        }
    }
    for (std::size_t i = 0; i < dataSourceArray_.size(); ++i) {
        const auto& area = *dataSourceArray_[i];
        if (areaMachineCount(area) < 1)
            continue;
        // The lookup relies on the first loop having added this area's tile. The tile shares its
        // tag with two labels, and the mark needs the tile's bounds and centre.
        placeMark(*contentView()->viewWithTag(kFirstAreaTag + static_cast<long>(i)), kChosenMarkTag, selectImageNameArray(), area);
        current_region_id = area.region_id;
        break;
    }
}

void AreaTableViewCell::areaButtonClick(ui::Button& tile)
{
    // The limit of 10000 takes the chosen mark (10001) and spares the full marks (8888).
    removeViewsTaggedAbove(10000);
    const long index = tile.tag() - kFirstAreaTag;
    if (index < 0 || static_cast<std::size_t>(index) >= dataSourceArray_.size())
        return;
    const auto& area = *dataSourceArray_[static_cast<std::size_t>(index)];
    placeMark(tile, kChosenMarkTag, selectImageNameArray(), area);
    current_region_id = area.region_id;
    // An area without a region id is reported as empty text, which the seat screen counts as no
    // choice.
    if (chooseSeatAreaBlock)
        chooseSeatAreaBlock(current_region_id.value_or(""));
}

} // namespace kvr
