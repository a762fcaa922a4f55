/*
 * Shows one place per row and computes its frames by hand from the measured text. Filling the row
 * replaces every shown value and forces a layout at once, because the badge follows the end of the
 * name and the address ends where the distance begins. Taps on the star go straight to the owner's
 * callback and change nothing in the row.
 */
#include "Views/CommonChoosePOITableViewCell/CommonChoosePOITableViewCell.h"

#include <algorithm>

namespace kvr {
namespace {

const ui::Color kDetailGrey = ui::Color::rgb(155, 155, 155);
constexpr double kNameLeft = 14;
constexpr double kNameTop = 9;
constexpr double kBadgeGap = 8;
constexpr ui::Size kBadgeSize{28, 14};
constexpr double kButtonWidth = 55;
constexpr double kButtonBottomGap = 20;
constexpr double kDistanceRight = 10;

} // namespace

CommonChoosePOITableViewCell::CommonChoosePOITableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      poiNameLabel_(ui::Label::make(ui::Font::systemFont(14))),
      poiAddressLabel_(ui::Label::make(ui::Font::systemFont(12), kDetailGrey)),
      poiDistanceLabel_(ui::Label::make(ui::Font::systemFont(12), kDetailGrey)),
      recommendedImageView_(std::make_shared<ui::ImageView>(ui::Image::named("tuijian"))),
      favouriteButton_(std::make_shared<ui::Button>())
{
    poiDistanceLabel_->setTextAlignment(ui::TextAlignment::Right);
    recommendedImageView_->setHidden(true);
    favouriteButton_->setImage(ui::Image::named(kUnfavouriteImage));
    favouriteButton_->setContentMode(ui::ContentMode::Center);
    // The action is registered on favouriteButton_ alone, so the control passed in is that button
    // and the downcast holds.
    favouriteButton_->addAction(ui::ControlEvent::TouchUpInside,
                                [this](ui::Control& button) { favouriteButtonAction(static_cast<ui::Button&>(button)); });
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             poiNameLabel_, recommendedImageView_, poiAddressLabel_, favouriteButton_, poiDistanceLabel_})
        contentView()->addSubview(view);
}

// Sets both states of the badge and the star explicitly, so a reused row keeps nothing from its
// previous place. Missing texts become empty strings.
void CommonChoosePOITableViewCell::configWithKVRMapPOIViewModel(const KVRMapPOIViewModel& place)
{
    poiNameLabel_->setText(place.vurnShopNameText.value_or(""));
    poiAddressLabel_->setText(place.vurnShopAddressText.value_or(""));
    poiDistanceLabel_->setText(place.vurnShopDistanceText.value_or(""));
    recommendedImageView_->setHidden(!place.isRecommendedShop);
    favouriteButton_->setImage(ui::Image::named(place.isSelected ? kFavouriteImage : kUnfavouriteImage));
    setNeedsLayout();
    layoutIfNeeded();
}

void CommonChoosePOITableViewCell::favouriteButtonAction(ui::Button& button)
{
    if (selectFavoriteBlock)
        selectFavoriteBlock(button);
}

void CommonChoosePOITableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const double width = bounds.width();
    const double height = bounds.height();
    // The name takes what it needs, short of the badge and the star.
    const double nameRoom = std::max(0.0, width - kNameLeft - kBadgeGap - kBadgeSize.width - kButtonWidth);
    // At width 320 the room is 320 - 14 - 8 - 28 - 55 = 215. A name needing 300 is cut to 215 and
    // ends at 229; the badge then spans 237 to 265, exactly where the star button starts.
    const auto nameSize = poiNameLabel_->sizeThatFits({nameRoom, 0});
    poiNameLabel_->setFrame({{kNameLeft, kNameTop}, {std::min(nameSize.width, nameRoom), nameSize.height}});
    const auto name = poiNameLabel_->frame();
    recommendedImageView_->setFrame({{name.maxX() + kBadgeGap, name.midY() - kBadgeSize.height / 2}, kBadgeSize});
    // Leaves the lowest 20 points to the distance label: in a content height of 55 the button is
    // 35 high.
    favouriteButton_->setFrame({{width - kButtonWidth, 0}, {kButtonWidth, std::max(0.0, height - kButtonBottomGap)}});
    // The distance shows whole; the address gives way.
    const double distanceTop = favouriteButton_->frame().maxY();
    const double distanceWidth = poiDistanceLabel_->sizeThatFits({0, 0}).width;
    // Must be placed before the address, whose width is taken from this frame. At width 320 a
    // distance 40 wide spans 270 to 310, which leaves the address 270 - 8 - 14 = 248.
    poiDistanceLabel_->setFrame({{width - kDistanceRight - distanceWidth, distanceTop}, {distanceWidth, height - distanceTop}});
    const double addressTop = name.maxY() + 8;
    const double addressHeight = poiAddressLabel_->sizeThatFits({0, 0}).height;
    poiAddressLabel_->setFrame({{kNameLeft, addressTop},
                                {std::max(0.0, poiDistanceLabel_->frame().minX() - 8 - kNameLeft), addressHeight}});
}

} // namespace kvr
