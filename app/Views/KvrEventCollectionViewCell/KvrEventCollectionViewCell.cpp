#include "Views/KvrEventCollectionViewCell/KvrEventCollectionViewCell.h"

#include "ui/WebImage.h"

namespace kvr {

KvrEventCollectionViewCell::KvrEventCollectionViewCell(std::string reuseIdentifier)
    : ui::CollectionViewCell(std::move(reuseIdentifier)),
      pictureImageView_(std::make_shared<ui::ImageView>()),
      titleLabel_(std::make_shared<ui::Label>())
{
    pictureImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    pictureImageView_->setClipsToBounds(true);
    titleLabel_->setFont(ui::Font::systemFont(12));
    titleLabel_->setTextColor(ui::Color::white(0.29));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setHidden(true);
    contentView()->addSubview(pictureImageView_);
    contentView()->addSubview(titleLabel_);
}

void KvrEventCollectionViewCell::configWithHomePageKvrEvent(const HomePageKvrEventViewModel& model, bool)
{
    const auto url = model.homePageKvrEvent ? model.homePageKvrEvent->pic_url.value_or("") : std::string();
    ui::WebImage::shared().setImage(*pictureImageView_, url, ui::Image::named("touxiang_moren.png"));
    titleLabel_->setHidden(true);
    pictureHeight_ = kPictureHeight;
    setNeedsLayout();
}

void KvrEventCollectionViewCell::configWithKvrEvent(const KvrEvent& event, bool shouldShowTitleText)
{
    ui::WebImage::shared().setImage(*pictureImageView_, event.huodong_logo.value_or(""),
                                    ui::Image::named("touxiang_moren.png"));
    titleLabel_->setText(event.huodong_name.value_or(""));
    titleLabel_->setHidden(!shouldShowTitleText);
    pictureHeight_ = kLogoHeight;
    setNeedsLayout();
}

void KvrEventCollectionViewCell::layoutSubviews()
{
    ui::CollectionViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    pictureImageView_->setFrame({{0, 0}, {bounds.width(), pictureHeight_}});
    titleLabel_->setFrame({{0, pictureHeight_}, {bounds.width(), std::max(0.0, bounds.height() - pictureHeight_)}});
}

} // namespace kvr
