/*
 * Shows one banner picture in a table row: configWithBannerViewModel starts the image load and
 * keeps the height, and layoutSubviews applies that height to the frame.
 */
#include "ViewControllers/BannerListViewController/BannerListTableViewCell.h"

#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"

#include "ui/Screen.h"

namespace kvr {

BannerListTableViewCell::BannerListTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), bannerImageView_(std::make_shared<ui::ImageView>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    // A left inset as wide as the screen pushes the separator out of sight.
    separatorInset = ui::EdgeInsets{0, ui::Screen::main().bounds().width(), 0, 0};
    bannerImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    // Aspect fill can draw beyond the frame, so the overflow is cut off here.
    bannerImageView_->setClipsToBounds(true);
    contentView()->addSubview(bannerImageView_);
}

void BannerListTableViewCell::configWithBannerViewModel(const BannerViewModel& model)
{
    imageHeight_ = model.imageHeight;
    progressiveblur::setImageWithURL(*bannerImageView_, model.imageURL,
                                     colorimage::generateImageWithColor(ui::Color::white(0.973)));
    // A reused cell still has the frame of its previous banner; the layout request makes it take
    // on the new height.
    setNeedsLayout();
}

void BannerListTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    bannerImageView_->setFrame({0, kPictureTop, contentView()->bounds().width(), imageHeight_});
}

} // namespace kvr
