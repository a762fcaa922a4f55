/*
 * Shows one store as a picture with three lines of text beside it. The constructor only creates
 * the views and puts them in the content view; fonts, colours, texts and constraints are applied
 * at each configure, which ends in placeViews. The constraints form a chain from the picture to
 * the name to the address, so moving the picture moves the texts too.
 */
#include "Views/ForthwithPlaceholderTableViewCell/ForthwithPlaceholderTableViewCell.h"

#include "KvrNestUtility.h"
#include "Models/VURNShopViewModel.h"

#include "ui/ConstraintMaker.h"
#include "ui/WebImage.h"

namespace kvr {

ForthwithPlaceholderTableViewCell::ForthwithPlaceholderTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      avatarImageView_(std::make_shared<ui::ImageView>()),
      nameLabel_(std::make_shared<ui::Label>()),
      locationLabel_(std::make_shared<ui::Label>()),
      disLabel_(std::make_shared<ui::Label>())
{
    // The views need a superview before placeViews runs, because its constraints refer to it.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{avatarImageView_, nameLabel_, locationLabel_, disLabel_})
        contentView()->addSubview(view);
}

void ForthwithPlaceholderTableViewCell::configWithReserveModel(const VURNShopViewModel& store)
{
    ui::WebImageOptions progressive;
    progressive.progressive = true;
    progressive.fadeIn = true;
    // The placeholder goes in with the request, so a reused row does not go on showing the
    // previous store's picture while the new one loads.
    ui::WebImage::shared().setImage(*avatarImageView_, store.image, ui::Image::named("touxiang_moren.png"), nullptr, progressive);
    avatarImageView_->setCornerRadius(3);
    avatarImageView_->setClipsToBounds(true);
    nameLabel_->setText(store.vurnShopNameText);
    nameLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    locationLabel_->setText(store.vurnShopAddressText);
    locationLabel_->setFont(ui::Font::systemFont(12));
    locationLabel_->setTextColor(ui::Color::white(0.538));
    disLabel_->setText(store.vurnShopDistanceText);
    disLabel_->setFont(ui::Font::systemFont(12));
    disLabel_->setTextColor(ui::Color::white(0.225));
    placeViews();
}

void ForthwithPlaceholderTableViewCell::placeViews()
{
    // Remaking replaces the constraints of the last configure; adding them anew would pile up
    // duplicates on a reused row.
    avatarImageView_->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(10);
        make.top().equalToSuperview().offset(13);
        // With the offset of 13 the picture spans 13 to 89 of the 100-pt row.
        make.size().equalTo(ui::Size{76, 76});
    });
    nameLabel_->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(avatarImageView_, ui::LayoutAttribute::Right).offset(10);
        make.right().equalToSuperview();
        // Puts the top of the name at 13 + 5 = 18 in the row.
        make.top().equalTo(avatarImageView_, ui::LayoutAttribute::Top).offset(5);
    });
    locationLabel_->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(nameLabel_, ui::LayoutAttribute::Left);
        make.right().equalToSuperview();
        make.top().equalTo(nameLabel_, ui::LayoutAttribute::Bottom).offset(10);
    });
    disLabel_->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(locationLabel_, ui::LayoutAttribute::Left);
        make.right().equalToSuperview();
        // The distance hangs from the picture's bottom edge, not from the address, so it stays at
        // 89 whatever height the texts above take.
        make.bottom().equalTo(avatarImageView_, ui::LayoutAttribute::Bottom);
    });
}

} // namespace kvr
