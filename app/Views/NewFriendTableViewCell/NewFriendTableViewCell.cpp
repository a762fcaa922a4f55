/*
 * Shows a user with a follow button and reports taps on it through followBlock.
 * configWithNearUsersListViewModel keeps the model, because followButtonAction later reads the
 * friend state and the user's token from it. The same call fills the labels, picks the button
 * picture, rebuilds the icons and requests layout. layoutSubviews places the parts from left to
 * right, with the signature last because its width depends on the button's frame.
 */
#include "Views/NewFriendTableViewCell/NewFriendTableViewCell.h"

#include "KvrNestUtility.h"
#include "Views/NearUsersTableViewCell/UserRowParts.h"

#include "foundation/TextValue.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kNewFriendInset = 9;
constexpr double kNewFriendNicknameCentre = 21;
constexpr double kNewFriendLineStep = 22;
// The extra information and the button share a right margin of 14, wider than the avatar's 9 on
// the left.
constexpr double kNewFriendExtraInset = 14;
constexpr double kNewFriendNicknameGap = 8;
constexpr double kNewFriendIconSide = 12;
constexpr double kNewFriendIconGap = 2;
constexpr double kNewFriendSignatureGap = 8;
constexpr double kNewFriendButtonWidth = 48;
constexpr double kNewFriendButtonHeight = 20;
constexpr double kNewFriendButtonInset = 14;
constexpr double kNewFriendButtonBelowCentre = 10;

} // namespace

NewFriendTableViewCell::NewFriendTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier),
      cellID_(std::move(reuseIdentifier)),
      userAvatarImageView_(std::make_shared<ui::ImageView>()),
      ageLabel_(userrow::label(ui::Font::systemFont(12))),
      userNickNameLabel_(userrow::label(KvrNestUtility::getFontForDeviceSize())),
      userExtraInfoLabel_(userrow::label(ui::Font::systemFont(11), ui::Color::lightGrayColor())),
      userSignatureLabel_(userrow::label(ui::Font::systemFont(11), ui::Color::white(0.608))),
      followButton_(std::make_shared<ui::Button>())
{
    userAvatarImageView_->setCornerRadius(4);
    userAvatarImageView_->setClipsToBounds(true);
    userSignatureLabel_->setNumberOfLines(1);
    followButton_->setCornerRadius(2);
    followButton_->setClipsToBounds(true);
    followButton_->setBackgroundColor(ui::Color::clearColor());
    followButton_->setAccessibilityLabel("follow");
    // The cell owns the button, so the action captures a plain this; an owning pointer to the cell
    // would make the two keep each other alive.
    followButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { followButtonAction(); });
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{userAvatarImageView_, userNickNameLabel_, userExtraInfoLabel_,
                                                                             ageLabel_, userSignatureLabel_, followButton_})
        contentView()->addSubview(view);
}

void NewFriendTableViewCell::configWithNearUsersListViewModel(const std::shared_ptr<NearUsersListViewModel>& model)
{
    // The model is stored before the null check, so after a null model a tap finds nothing to
    // report. The labels and icons are left as they were.
    nearUsersListViewModel_ = model;
    if (!model)
        return;
    userrow::fill({*userAvatarImageView_, *userNickNameLabel_, *userExtraInfoLabel_, *ageLabel_, userSignatureLabel_.get()}, *model);
    // A missing is_friend counts as not mutual, as does text whose integer value is 0; \"1\"
    // selects the mutual picture.
    const bool mutual = model->is_friend && ns::TextValue::intValue(*model->is_friend) != 0;
    const auto picture = ui::Image::named(mutual ? kMutualFollowImage : kFollowImage);
    followButton_->setImage(picture, ui::ControlState::Normal);
    // The same picture is set for both states, so pressing the button does not switch to another
    // image.
    followButton_->setImage(picture, ui::ControlState::Highlighted);
    icons_ = userrow::replaceIcons(*contentView(), model->gameIconURLs);
    setNeedsLayout();
}

void NewFriendTableViewCell::followButtonAction()
{
    // The tap is dropped without a model, without a followBlock, or when is_friend is exactly
    // \"1\". A missing is_friend does not equal \"1\", so that tap goes through.
    if (!nearUsersListViewModel_ || nearUsersListViewModel_->is_friend == "1" || !followBlock)
        return;
    const auto& user = nearUsersListViewModel_->user;
    // A model without a user, or a user without a token, still calls the block, with an empty
    // string; the receiver must expect that.
    followBlock(user ? user->user_token.value_or("") : "");
}

void NewFriendTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto content = contentView()->bounds();
    const double avatar = cellID_ == "FollowingCellId" || cellID_ == "FollowersCellId" ? 68 : 70;
    userAvatarImageView_->setFrame({{kNewFriendInset, kNewFriendInset}, {avatar, avatar}});
    const double avatarRight = kNewFriendInset + avatar;
    const double textLeft = avatarRight + kNewFriendInset;
    const double extraWidth = userExtraInfoLabel_->sizeThatFits({0, 0}).width;
    const double extraRight = content.width() - kNewFriendExtraInset;
    userrow::centre(*userExtraInfoLabel_, extraRight - extraWidth, kNewFriendNicknameCentre, extraWidth);
    // The nickname runs on under the extra information rather than stopping before it.
    userrow::centre(*userNickNameLabel_, textLeft, kNewFriendNicknameCentre, extraRight - kNewFriendNicknameGap - textLeft);
    // The text lines sit 22 apart, at centres 21, 43 and 65.
    const double ageCentre = kNewFriendNicknameCentre + kNewFriendLineStep;
    const double ageWidth = ageLabel_->sizeThatFits({0, 0}).width;
    userrow::centre(*ageLabel_, textLeft, ageCentre, ageWidth);
    userrow::placeIcons(icons_, textLeft + ageWidth + kNewFriendIconGap, ageCentre, kNewFriendIconSide, kNewFriendIconGap);
    // The right edge comes from the cell's own bounds, while the height comes from the content
    // view. In a content height of 88 the button's top is 44 + 10 - 10 = 44, so it spans 44 to 64,
    // below the extra information.
    const double buttonRight = bounds().width() - kNewFriendButtonInset;
    followButton_->setFrame({buttonRight - kNewFriendButtonWidth, content.height() / 2 + kNewFriendButtonBelowCentre - kNewFriendButtonHeight / 2,
                             kNewFriendButtonWidth, kNewFriendButtonHeight});
    // The signature ends 8 before the button, so the button's frame must be set first. In a cell
    // 375 wide the button starts at 375 - 14 - 48 = 313; with a 70-point avatar the signature
    // starts at 79 + 8 = 87 and gets 313 - 8 - 87 = 218.
    const double signatureLeft = avatarRight + kNewFriendSignatureGap;
    userrow::centre(*userSignatureLabel_, signatureLeft, ageCentre + kNewFriendLineStep,
                    followButton_->frame().x() - kNewFriendSignatureGap - signatureLeft);
}

} // namespace kvr
