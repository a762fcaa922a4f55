/*
 * Fills and lays out a picture tile with an optional name below. Both config methods end in
 * showPicture, which starts the image load and stores the height and name flag; layoutSubviews
 * later reads these two to place the views. The stored state is needed because layout runs apart
 * from configuration and has no access to the model.
 */
#include "Views/KvrEventCollectionViewCell/KvrEventCollectionViewCell.h"

#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"

namespace kvr {
namespace {

constexpr double kEventTileCornerRadius = 4;
constexpr double kEventTileNameGap = 2;
constexpr double kEventTileNameHeight = 15;
// What the home row's wide tile shows while its picture loads: a plain light ground, not the
// avatar's silhouette blown up to the tile's size.
constexpr double kEventTileGroundWhite = 0.937;

} // namespace

KvrEventCollectionViewCell::KvrEventCollectionViewCell(std::string reuseIdentifier)
    : ui::CollectionViewCell(std::move(reuseIdentifier)),
      kvrEventAvatarImageView_(std::make_shared<ui::ImageView>()),
      kvrEventNameLabel_(std::make_shared<ui::Label>())
{
    kvrEventAvatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    kvrEventAvatarImageView_->setClipsToBounds(true);
    kvrEventAvatarImageView_->setCornerRadius(kEventTileCornerRadius);
    kvrEventNameLabel_->setFont(ui::Font::systemFont(12));
    kvrEventNameLabel_->setTextColor(ui::Color::white(0.29));
    kvrEventNameLabel_->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(kvrEventAvatarImageView_);
    contentView()->addSubview(kvrEventNameLabel_);
}

// The flag is left unnamed because it has no effect here. A model without an event gives an empty
// label and an empty address. The name label keeps its old text but is hidden.
void KvrEventCollectionViewCell::configWithHomePageKvrEvent(const HomePageKvrEventViewModel& model, bool)
{
    const auto& event = model.homePageKvrEvent;
    kvrEventAvatarImageView_->setAccessibilityLabel(event ? event->compain_name.value_or("") : std::string());
    showPicture(event ? event->pic_url.value_or("") : std::string(), kPictureHeight, false);
}

void KvrEventCollectionViewCell::configWithKvrEvent(const KvrEvent& event, bool shouldShowTitleText)
{
    kvrEventNameLabel_->setText(event.huodong_name.value_or(""));
    kvrEventAvatarImageView_->setAccessibilityLabel(event.huodong_name.value_or(""));
    showPicture(event.huodong_logo.value_or(""), kLogoHeight, shouldShowTitleText);
}

void KvrEventCollectionViewCell::showPicture(const std::string& url, double height, bool showsName)
{
    // The height also selects the placeholder. Comparing doubles for equality works because
    // callers pass the class constants themselves, not computed values.
    const auto placeholder = height == kPictureHeight ? colorimage::imageWithColor(ui::Color::white(kEventTileGroundWhite)) : ui::Image::named("touxiang_moren.png");
    progressiveblur::setImageWithURL(*kvrEventAvatarImageView_, url, placeholder);
    pictureHeight_ = height;
    showsName_ = showsName;
    kvrEventNameLabel_->setHidden(!showsName);
    // A reused tile may keep its size while its picture height changes, so layout has to be
    // requested explicitly.
    setNeedsLayout();
}

void KvrEventCollectionViewCell::layoutSubviews()
{
    ui::CollectionViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    kvrEventAvatarImageView_->setFrame({0, 0, width, pictureHeight_});
    if (!showsName_) {
        // The hidden label is shrunk to nothing at the picture's bottom centre, so no frame from
        // an earlier use remains.
        kvrEventNameLabel_->setFrame({width / 2, pictureHeight_, 0, 0});
        return;
    }
    const double nameWidth = kvrEventNameLabel_->intrinsicContentSize().width;
    // Centred at its natural width: in a 100 wide tile a 60 wide name starts at 20, and under a 69
    // high logo it spans 71 to 86. A name wider than the tile gets a negative left edge and sticks
    // out equally on both sides; 80 in a 60 wide tile starts at -10.
    kvrEventNameLabel_->setFrame({(width - nameWidth) / 2, pictureHeight_ + kEventTileNameGap, nameWidth, kEventTileNameHeight});
}

} // namespace kvr
