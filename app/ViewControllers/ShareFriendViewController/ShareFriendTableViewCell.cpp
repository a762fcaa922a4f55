/*
 * Builds the row's three views once, fills them through two separate calls and places them by
 * fixed distances in layoutSubviews; whoever configures the row decides about the dot.
 */
#include "ViewControllers/ShareFriendViewController/ShareFriendTableViewCell.h"

#include "KvrNestUtility.h"

#include "ui/WebImage.h"

namespace kvr {
namespace {

constexpr double kShareFriendAvatarSide = 36;
constexpr double kShareFriendAvatarLeft = 12;
constexpr double kShareFriendAvatarTop = 8;
constexpr double kShareFriendNameGap = 12;
constexpr double kShareFriendDotSide = 10;
// In a 52-point row the dot is centred, 21 + 10 + 21, as is the avatar, 8 + 36 + 8; another row
// height needs both tops changed.
constexpr double kShareFriendDotTop = 21;
constexpr double kShareFriendDotRight = 10;

} // namespace

ShareFriendTableViewCell::ShareFriendTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      userAvatarImageView_(std::make_shared<ui::ImageView>()),
      userNickNameLabel_(std::make_shared<ui::Label>()),
      roundPoint_(std::make_shared<ui::View>())
{
    userAvatarImageView_->setCornerRadius(5);
    userAvatarImageView_->setClipsToBounds(true);
    userNickNameLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    roundPoint_->setCornerRadius(kShareFriendDotSide / 2);
    roundPoint_->setHidden(true);
    // The dot is added last, so it is drawn above the name label, whose frame reaches beneath it.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{userAvatarImageView_, userNickNameLabel_, roundPoint_})
        contentView()->addSubview(view);
}

// Leaves the dot alone: a reused row keeps its last dot until configWithColor is called.
void ShareFriendTableViewCell::configWithAvatar(const std::string& avatarImageUrl, const std::string& name)
{
    ui::WebImage::shared().setImage(*userAvatarImageView_, avatarImageUrl, ui::Image::named("touxiang_moren.png"), nullptr,
                                    {.progressive = true, .fadeIn = true});
    userNickNameLabel_->setText(name);
}

void ShareFriendTableViewCell::configWithColor(ui::Color color, bool IsHidden)
{
    roundPoint_->setBackgroundColor(color);
    roundPoint_->setHidden(IsHidden);
}

void ShareFriendTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    userAvatarImageView_->setFrame({{kShareFriendAvatarLeft, kShareFriendAvatarTop}, {kShareFriendAvatarSide, kShareFriendAvatarSide}});
    const double nameLeft = kShareFriendAvatarLeft + kShareFriendAvatarSide + kShareFriendNameGap;
    // At a width of 375 the name starts at 60 and is 303 wide, and the dot starts at 355. The
    // maximum with zero keeps the label's width from going negative in a very narrow row.
    userNickNameLabel_->setFrame({{nameLeft, kShareFriendAvatarTop}, {std::max(0.0, width - kShareFriendNameGap - nameLeft), kShareFriendAvatarSide}});
    roundPoint_->setFrame({{width - kShareFriendDotRight - kShareFriendDotSide, kShareFriendDotTop}, {kShareFriendDotSide, kShareFriendDotSide}});
}

} // namespace kvr
