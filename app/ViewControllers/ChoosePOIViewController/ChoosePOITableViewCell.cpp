#include "ViewControllers/ChoosePOIViewController/ChoosePOITableViewCell.h"

#include "Models/KVRMapPOI.h"

namespace kvr {
namespace {

constexpr double kMargin = 8;

} // namespace

ChoosePOITableViewCell::ChoosePOITableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      poiNameLabel_(std::make_shared<ui::Label>()),
      poiAddressLabel_(std::make_shared<ui::Label>()),
      poiDistanceLabel_(std::make_shared<ui::Label>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    poiNameLabel_->setFont(ui::Font::systemFont(15));
    for (const auto& grey : {poiAddressLabel_, poiDistanceLabel_}) {
        grey->setFont(ui::Font::systemFont(14));
        grey->setTextColor(ui::Color::lightGrayColor());
    }
    poiDistanceLabel_->setTextAlignment(ui::TextAlignment::Right);
    for (const auto& label : {poiNameLabel_, poiAddressLabel_, poiDistanceLabel_})
        contentView()->addSubview(label);
}

void ChoosePOITableViewCell::configWithPlace(const svc::map::Place& place)
{
    poiNameLabel_->setText(place.name);
    poiAddressLabel_->setText(place.address);
    poiDistanceLabel_->setText(kilometreText(static_cast<double>(place.distance)));
    setNeedsLayout();
}

void ChoosePOITableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    const double nameHeight = poiNameLabel_->sizeThatFits({0, 0}).height;
    poiNameLabel_->setFrame({{kMargin, kMargin}, {std::max(0.0, size.width - 2 * kMargin), nameHeight}});
    const double lineHeight = poiDistanceLabel_->sizeThatFits({0, 0}).height;
    const double distanceWidth = poiDistanceLabel_->sizeThatFits({0, 0}).width;
    poiDistanceLabel_->setFrame({{size.width - kMargin - distanceWidth, size.height - kMargin - lineHeight}, {distanceWidth, lineHeight}});
    poiAddressLabel_->setFrame({{kMargin, kMargin + nameHeight + kMargin},
                                {std::max(0.0, poiDistanceLabel_->frame().minX() - kMargin - kMargin), lineHeight}});
}

} // namespace kvr
