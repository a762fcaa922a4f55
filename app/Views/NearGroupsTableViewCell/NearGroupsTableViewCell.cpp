/*
 * Builds the views of a group row once, in the constructor, and places them by hand in
 * layoutSubviews without constraints. The labels are filled from outside through their accessors,
 * while the picture goes through setAvatar. Layout measures the distance and tag labels from the
 * text they hold at that moment, and their widths decide where the name ends and where the member
 * count starts. The userrow helpers do the vertical centring.
 */
#include "Views/NearGroupsTableViewCell/NearGroupsTableViewCell.h"

#include "KvrNestUtility.h"
#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"
#include "Views/NearUsersTableViewCell/UserRowParts.h"

namespace kvr {
namespace {

constexpr double kGroupRowInset = 9;
constexpr double kGroupRowAvatarSide = 68;
constexpr double kGroupRowTextGap = 16;
// The three centres count from the avatar's top edge, so layout adds the inset to them: 9 + 12 =
// 21, 9 + 34 = 43 and 9 + 56 = 65. The middle one is half the avatar's side.
constexpr double kGroupRowNameCentre = 12;
constexpr double kGroupRowTagCentre = 34;
constexpr double kGroupRowSecondLineCentre = 56;

ui::Color groupRowThemeColor() { return ui::Color::rgb(0, 185, 239); }

} // namespace

NearGroupsTableViewCell::NearGroupsTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      groupAvatarImageView_(std::make_shared<ui::ImageView>()),
      groupNameLabel_(userrow::label(KvrNestUtility::getFontForDeviceSize())),
      groupDistanceLabel_(userrow::label(ui::Font::systemFont(12), ui::Color::lightGrayColor())),
      groupTagLabel_(userrow::label(ui::Font::systemFont(12), groupRowThemeColor())),
      groupMemberInfoLabel_(userrow::label(ui::Font::systemFont(12), groupRowThemeColor())),
      groupPositionNameLabel_(userrow::label(ui::Font::systemFont(13), ui::Color::white(0.538)))
{
    groupAvatarImageView_->setCornerRadius(35);
    groupAvatarImageView_->setClipsToBounds(true);
    groupDistanceLabel_->setTextAlignment(ui::TextAlignment::Right);
    groupTagLabel_->setCornerRadius(4);
    groupTagLabel_->setBorderWidth(0.5);
    groupTagLabel_->setBorderColor(groupRowThemeColor());
    groupTagLabel_->setClipsToBounds(true);
    groupMemberInfoLabel_->setTextAlignment(ui::TextAlignment::Right);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{groupAvatarImageView_, groupNameLabel_, groupDistanceLabel_,
                                                                             groupTagLabel_, groupMemberInfoLabel_, groupPositionNameLabel_})
        contentView()->addSubview(view);
}

void NearGroupsTableViewCell::setAvatar(const std::optional<std::string>& imageUrl)
{
    // The same placeholder serves both branches, so a reused cell without an address does not keep
    // the picture of the group it showed before.
    const auto placeholder = ui::Image::named("touxiang_moren.png");
    if (imageUrl)
        progressiveblur::setImageWithURL(*groupAvatarImageView_, *imageUrl, placeholder);
    else
        groupAvatarImageView_->setImage(placeholder);
}

void NearGroupsTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    groupAvatarImageView_->setFrame({{kGroupRowInset, kGroupRowInset}, {kGroupRowAvatarSide, kGroupRowAvatarSide}});
    const double textLeft = kGroupRowInset + kGroupRowAvatarSide + kGroupRowTextGap;
    // The distance is measured before the name is placed because the name takes what is left. With
    // a content width of 375 and a distance 40 wide, distanceLeft is 375 - 9 - 40 = 326, textLeft
    // is 9 + 68 + 16 = 93, and the name gets 326 - 16 - 93 = 217.
    const double distanceWidth = groupDistanceLabel_->sizeThatFits({0, 0}).width;
    const double distanceLeft = width - kGroupRowInset - distanceWidth;
    userrow::centre(*groupDistanceLabel_, distanceLeft, kGroupRowInset + kGroupRowNameCentre, distanceWidth);
    userrow::centre(*groupNameLabel_, textLeft, kGroupRowInset + kGroupRowNameCentre, distanceLeft - kGroupRowTextGap - textLeft);
    const double tagWidth = groupTagLabel_->sizeThatFits({0, 0}).width;
    userrow::centre(*groupTagLabel_, textLeft, kGroupRowInset + kGroupRowTagCentre, tagWidth);
    // The member count follows the chip's right edge by 9, so it moves with the length of the tag
    // text. Its own width is not limited by the row's right edge.
    userrow::centre(*groupMemberInfoLabel_, textLeft + tagWidth + kGroupRowInset, kGroupRowInset + kGroupRowTagCentre,
                    groupMemberInfoLabel_->sizeThatFits({0, 0}).width);
    userrow::centre(*groupPositionNameLabel_, textLeft, kGroupRowInset + kGroupRowSecondLineCentre, width - kGroupRowTextGap - textLeft);
}

} // namespace kvr
