/*
 * Builds the two subviews once, fills them for each row and places them by hand. The constructor
 * sets what all rows share, such as font and rounding, and configWithAvatar sets what differs, so
 * a reused cell takes on its new row. The frames wait for layoutSubviews, which derives them from
 * the content view's current bounds.
 */
#include "ViewControllers/ContactGroupViewController/ContactGroupTableViewCell.h"

#include "KvrNestUtility.h"

#include "ui/WebImage.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kContactGroupAvatarSide = 44;
constexpr double kContactGroupGap = 9;
constexpr double kContactGroupNameRight = 15;

} // namespace

ContactGroupTableViewCell::ContactGroupTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      groupAvatarImageView_(std::make_shared<ui::ImageView>()),
      groupNameLabel_(std::make_shared<ui::Label>())
{
    // Half the side turns the square into a circle (44 / 2 = 22); the clipping below cuts the
    // picture to it.
    groupAvatarImageView_->setCornerRadius(kContactGroupAvatarSide / 2);
    groupAvatarImageView_->setClipsToBounds(true);
    groupNameLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    groupNameLabel_->setTextColor(ui::Color::blackColor());
    contentView()->addSubview(groupAvatarImageView_);
    contentView()->addSubview(groupNameLabel_);
}

void ContactGroupTableViewCell::configWithAvatar(const std::optional<std::string>& imageUrl, const std::string& name)
{
    ui::WebImage::shared().setImage(*groupAvatarImageView_, imageUrl.value_or(""), ui::Image::named("touxiang_moren.png"), nullptr,
                                    {.progressive = true, .fadeIn = true});
    groupNameLabel_->setText(name);
}

void ContactGroupTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto box = contentView()->bounds();
    groupAvatarImageView_->setFrame({kContactGroupGap, (box.height() - kContactGroupAvatarSide) / 2, kContactGroupAvatarSide, kContactGroupAvatarSide});
    // The name starts at 9 + 44 + 9 = 62. In a content view 320 wide it gets 320 - 15 - 62 = 243;
    // below a width of 77 the max holds it at 0 instead of going negative.
    const double nameLeft = kContactGroupGap + kContactGroupAvatarSide + kContactGroupGap;
    const double nameHeight = groupNameLabel_->intrinsicContentSize().height;
    groupNameLabel_->setFrame({nameLeft, (box.height() - nameHeight) / 2, std::max(0.0, box.width() - kContactGroupNameRight - nameLeft), nameHeight});
}

} // namespace kvr
