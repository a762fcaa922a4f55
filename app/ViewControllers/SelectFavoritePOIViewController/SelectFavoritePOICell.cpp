/*
 * Lays out a table row made of a star button and two lines of text. The constructor builds the
 * three views once and adds them to the content view, configWithName only swaps the texts and asks
 * for a new layout, and layoutSubviews then places everything from the current bounds. A tap on
 * the star runs cancelFavoriteBlock if one is set.
 */
#include "ViewControllers/SelectFavoritePOIViewController/SelectFavoritePOICell.h"

namespace kvr {
namespace {

constexpr double kTextLeft = 50;
// Measured down from the top of the row, while kStarCentre runs from its left edge.
constexpr double kNameCentre = 16;
constexpr double kAddressCentre = 32;
constexpr double kStarCentre = 25;

} // namespace

SelectFavoritePOICell::SelectFavoritePOICell()
    : nameLabel_(std::make_shared<ui::Label>()), addressLabel_(std::make_shared<ui::Label>()), favoriteButton_(std::make_shared<ui::Button>())
{
    nameLabel_->setFont(ui::Font::systemFont(14));
    addressLabel_->setFont(ui::Font::systemFont(12));
    addressLabel_->setTextColor(ui::Color::white(0.608));
    favoriteButton_->setImage(ui::Image::named("favourite_order"));
    favoriteButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { favoriteButtonAction(); });
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{favoriteButton_, nameLabel_, addressLabel_})
        contentView()->addSubview(view);
}

void SelectFavoritePOICell::configWithName(const std::string& name, const std::string& addressName)
{
    nameLabel_->setText(name);
    addressLabel_->setText(addressName);
    setNeedsLayout();
}

void SelectFavoritePOICell::favoriteButtonAction()
{
    if (cancelFavoriteBlock)
        cancelFavoriteBlock();
}

void SelectFavoritePOICell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    // A row 320 wide leaves 320 - 50 - 10 = 260 for text; the floor of 0 keeps a very narrow row
    // from giving a negative width.
    const double room = std::max(0.0, size.width - kTextLeft - 10);
    const auto place = [&](const ui::LabelPtr& label, double centreY) {
        // Each label is centred on its line by its measured height: 18 high around 16 starts at 7.
        const double height = label->sizeThatFits({room, 0}).height;
        label->setFrame({{kTextLeft, centreY - height / 2}, {room, height}});
    };
    place(nameLabel_, kNameCentre);
    place(addressLabel_, kAddressCentre);
    const auto image = favoriteButton_->image(ui::ControlState::Normal);
    // Without an image the star still gets a 20 x 20 frame, so the button can be tapped.
    const auto star = image ? image->size() : ui::Size{20, 20};
    favoriteButton_->setFrame({{kStarCentre - star.width / 2, size.height / 2 - star.height / 2}, star});
}

} // namespace kvr
