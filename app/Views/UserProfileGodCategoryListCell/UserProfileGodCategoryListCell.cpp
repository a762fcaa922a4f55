#include "Views/UserProfileGodCategoryListCell/UserProfileGodCategoryListCell.h"

#include "ui/GestureRecognizer.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kCategoryCardInset = 10;
constexpr double kCategoryCardIconSide = 20;
constexpr double kCategoryCardLine = 26;

ui::LabelPtr categoryCardLabel(double size, ui::Color colour)
{
    auto made = std::make_shared<ui::Label>();
    made->setFont(ui::Font::systemFont(size));
    made->setTextColor(colour);
    return made;
}

void placeCategoryCardText(ui::Label& label, double x, double y, double maxWidth)
{
    const auto fitting = label.sizeThatFits({maxWidth, 0});
    label.setFrame({x, y, std::min(fitting.width, maxWidth), fitting.height});
}

} // namespace

UserProfileGodCategoryListCell::UserProfileGodCategoryListCell(ui::TableViewCellStyle style, std::string reuseIdentifier, int type)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      type_(type),
      bigImageView_(std::make_shared<ui::ImageView>()),
      iconImageView_(std::make_shared<ui::ImageView>()),
      nameLabel_(categoryCardLabel(16, ui::Color::white(0.29))),
      levelLabel_(categoryCardLabel(11, ui::Color::whiteColor())),
      orderCountLabel_(categoryCardLabel(12, ui::Color::white(0.608))),
      priceLabel_(categoryCardLabel(12, ui::Color::hex(0xF78B73))),
      scoreLabel_(categoryCardLabel(12, ui::Color::white(0.608))),
      descriptionLabel_(categoryCardLabel(12, ui::Color::white(0.29)))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    bigImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    bigImageView_->setClipsToBounds(true);
    bigImageView_->setUserInteractionEnabled(true);
    bigImageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer&) { pictureTapped(); }));
    levelLabel_->setBackgroundColor(ui::Color::rgb(0, 185, 239));
    levelLabel_->setCornerRadius(3);
    levelLabel_->setClipsToBounds(true);
    descriptionLabel_->setNumberOfLines(0);
    descriptionLabel_->setHidden(type_ != 1);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             bigImageView_, iconImageView_, nameLabel_, levelLabel_, orderCountLabel_, priceLabel_, scoreLabel_, descriptionLabel_})
        contentView()->addSubview(view);
}

void UserProfileGodCategoryListCell::configWithCategoryDetailViewModel(const CategoryDetailViewModel& model, bool showShadow)
{
    auto& images = ui::WebImage::shared();
    images.setImage(*bigImageView_, model.imageURL, ui::Image::named("touxiang_moren"));
    images.setImage(*iconImageView_, model.cat_icon, ui::Image::named("touxiang_moren"));
    nameLabel_->setText(model.cat_name);
    levelLabel_->setText(" " + model.categoryPropertyName + " ");
    levelLabel_->setHidden(model.categoryPropertyName.empty());
    orderCountLabel_->setText(model.userProfileCategoryCount);
    priceLabel_->setText(model.userProfileCategoryPrice);
    priceLabel_->setHidden(model.is_free == "1");
    scoreLabel_->setText(model.categoryScore);
    descriptionLabel_->setText(model.memo);
    showShadow_ = showShadow;
    setNeedsLayout();
    layoutIfNeeded();
}

void UserProfileGodCategoryListCell::pictureTapped()
{
    if (type_ == 1) {
        if (showBigImageBlock)
            showBigImageBlock(bigImageView_);
    } else if (categoryDetailImageViewTapActionBlock) {
        categoryDetailImageViewTapActionBlock();
    }
}

void UserProfileGodCategoryListCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    bigImageView_->setFrame({0, 0, width, kPictureHeight});
    const double top = kPictureHeight + kCategoryCardInset;
    iconImageView_->setFrame({kCategoryCardInset, top, kCategoryCardIconSide, kCategoryCardIconSide});
    const double nameLeft = kCategoryCardInset * 2 + kCategoryCardIconSide;
    placeCategoryCardText(*nameLabel_, nameLeft, top, width / 2);
    placeCategoryCardText(*levelLabel_, nameLabel_->frame().maxX() + 6, top + 2, width / 3);
    placeCategoryCardText(*scoreLabel_, nameLeft, top + kCategoryCardLine, width / 3);
    placeCategoryCardText(*orderCountLabel_, scoreLabel_->frame().maxX() + kCategoryCardInset, top + kCategoryCardLine, width / 3);
    const double priceWidth = priceLabel_->sizeThatFits({0, 0}).width;
    placeCategoryCardText(*priceLabel_, width - kCategoryCardInset - priceWidth, top + kCategoryCardLine, priceWidth);
    placeCategoryCardText(*descriptionLabel_, kCategoryCardInset * 2, top + 2 * kCategoryCardLine + 4, width - 40);
}

} // namespace kvr
