/*
 * Fills and lays out one row for a followed user by hand, without layout constraints. Configuring
 * copies the model into subviews built once in the constructor, swaps the icon views and asks for
 * a layout pass. That pass measures the name and age texts, because what stands to their right
 * starts where they end. The icon list is the state both steps share: configuring replaces it and
 * layout places what it holds.
 */
#include "ViewControllers/ContactNewViewController/ContactFriendTableViewCell.h"

#include "KvrNestUtility.h"
#include "Views/NearUsersTableViewCell/UserRowParts.h"

#include "foundation/TextValue.h"

#include <algorithm>

namespace kvr {
namespace {

// Top inset, avatar side and an equal bottom inset give 9 + 68 + 9 = 86, the height the contacts
// table gives these rows; change them together.
constexpr double kContactRowInset = 9;
constexpr double kContactRowAvatarSide = 68;
constexpr double kContactRowNameCentre = 21;
constexpr double kContactRowLineStep = 22;
constexpr double kContactRowRightInset = 18;
constexpr double kContactRowNameGap = 5;
constexpr double kContactRowSignatureGap = 8;
constexpr double kContactRowRelationshipWidth = 18;
constexpr double kContactRowRelationshipHeight = 16;
constexpr double kContactRowIconSide = 14;
constexpr double kContactRowIconGap = 4;

} // namespace

ContactFriendTableViewCell::ContactFriendTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      userAvatarImageView_(std::make_shared<ui::ImageView>()),
      userNickNameLabel_(userrow::label(KvrNestUtility::getFontForDeviceSize())),
      userExtraInfoLabel_(userrow::label(ui::Font::systemFont(11), ui::Color::lightGrayColor())),
      ageLabel_(userrow::label(ui::Font::systemFont(12))),
      userSignatureLabel_(userrow::label(ui::Font::systemFont(12), ui::Color::white(0.608))),
      relationShipImageView_(std::make_shared<ui::ImageView>(ui::Image::named(kRelationshipImage)))
{
    userAvatarImageView_->setCornerRadius(5);
    userAvatarImageView_->setClipsToBounds(true);
    userExtraInfoLabel_->setTextAlignment(ui::TextAlignment::Right);
    userSignatureLabel_->setNumberOfLines(1);
    // The picture itself never changes; configuring only shows or hides it, so it starts hidden
    // until a model has been read.
    relationShipImageView_->setHidden(true);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{userAvatarImageView_, userNickNameLabel_, userExtraInfoLabel_,
                                                                             ageLabel_, userSignatureLabel_, relationShipImageView_})
        contentView()->addSubview(view);
}

void ContactFriendTableViewCell::configWithContactViewModel(const ContactViewModel& model, bool shouldHidInfo)
{
    configure(model, shouldHidInfo);
}

void ContactFriendTableViewCell::configure(const UserRowModel& model, bool hideInfo)
{
    userrow::fill({*userAvatarImageView_, *userNickNameLabel_, *userExtraInfoLabel_, *ageLabel_, userSignatureLabel_.get()}, model);
    icons_ = userrow::replaceIcons(*contentView(), model.gameIconURLs);
    relationShipImageView_->setHidden(ns::TextValue::intValue(model.is_friend.value_or("")) == 0);
    userExtraInfoLabel_->setHidden(hideInfo);
    // The new name, age text and icons change the measured widths, so a reused row would keep the
    // previous user's positions without this.
    setNeedsLayout();
}

void ContactFriendTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    const double textLeft = kContactRowInset + kContactRowAvatarSide + kContactRowInset;
    const double avatarBottom = kContactRowInset + kContactRowAvatarSide;
    userAvatarImageView_->setFrame({{kContactRowInset, kContactRowInset}, {kContactRowAvatarSide, kContactRowAvatarSide}});
    const double infoRight = width - kContactRowRightInset;
    const double nameWidth = std::min(userNickNameLabel_->sizeThatFits({0, 0}).width, infoRight - kContactRowNameGap - textLeft);
    userrow::centre(*userNickNameLabel_, textLeft, kContactRowNameCentre, nameWidth);
    const double infoLeft = textLeft + nameWidth + kContactRowNameGap;
    userrow::centre(*userExtraInfoLabel_, infoLeft, kContactRowNameCentre, infoRight - infoLeft);
    const double ageCentre = kContactRowNameCentre + kContactRowLineStep;
    const double ageWidth = ageLabel_->sizeThatFits({0, 0}).width;
    userrow::centre(*ageLabel_, textLeft, ageCentre, ageWidth);
    userrow::placeIcons(icons_, textLeft + ageWidth + kContactRowIconGap, ageCentre, kContactRowIconSide, kContactRowIconGap);
    // Lines the picture's bottom up with the avatar's: 77 - 16 puts its top at 61.
    relationShipImageView_->setFrame({{infoRight - kContactRowRelationshipWidth, avatarBottom - kContactRowRelationshipHeight},
                                      {kContactRowRelationshipWidth, kContactRowRelationshipHeight}});
    // The signature ends 8 points before the mutual-follow picture even when that is hidden, so
    // its width is the same for all users: at 320 points, 284 - 8 - 85 = 191.
    const double signatureLeft = kContactRowInset + kContactRowAvatarSide + kContactRowSignatureGap;
    userrow::centre(*userSignatureLabel_, signatureLeft, ageCentre + kContactRowLineStep,
                    relationShipImageView_->frame().minX() - kContactRowSignatureGap - signatureLeft);
}

} // namespace kvr
