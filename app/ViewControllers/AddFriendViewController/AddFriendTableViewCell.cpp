/*
 * Lays out the row of a found user with computed frames. The constructor creates the views once;
 * each fill sets their texts, swaps the icons and requests a layout. layoutSubviews then measures
 * the filled labels, so it depends on the fill having come first.
 */
#include "ViewControllers/AddFriendViewController/AddFriendTableViewCell.h"

#include "KvrNestUtility.h"
#include "Views/NearUsersTableViewCell/UserRowParts.h"

namespace kvr {
namespace {

// Inset, avatar and inset add up to 9 + 68 + 9 = 86, which is AddFriendViewController::kRowHeight.
// The two are separate constants and have to change together.
constexpr double kAddFriendRowInset = 9;
constexpr double kAddFriendAvatarSide = 68;
// The three centres count from the top inset, not from the row's edge: 12, 34 and 56 put the lines
// at 21, 43 and 65. The middle one is also the avatar's centre, 9 + 34.
constexpr double kAddFriendNameCentre = 12;
constexpr double kAddFriendAgeCentre = 34;
constexpr double kAddFriendSignatureCentre = 56;
constexpr double kAddFriendSignatureRightInset = 8;
constexpr double kAddFriendIconSide = 14;
constexpr double kAddFriendIconGap = 4;

} // namespace

// The base class takes a copy of the identifier, because it is initialised before reuseID_ moves
// the string away.
AddFriendTableViewCell::AddFriendTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier),
      reuseID_(std::move(reuseIdentifier)),
      userAvatarImageView_(std::make_shared<ui::ImageView>()),
      userNickNameLabel_(userrow::label(KvrNestUtility::getFontForDeviceSize())),
      userExtraInfoLabel_(userrow::label(ui::Font::systemFont(11), ui::Color::lightGrayColor())),
      ageLabel_(userrow::label(ui::Font::systemFont(12))),
      userSignatureLabel_(userrow::label(ui::Font::systemFont(12), ui::Color::darkGrayColor()))
{
    userAvatarImageView_->setCornerRadius(4);
    userAvatarImageView_->setClipsToBounds(true);
    userExtraInfoLabel_->setTextAlignment(ui::TextAlignment::Right);
    userSignatureLabel_->setNumberOfLines(1);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{userAvatarImageView_, userNickNameLabel_, userExtraInfoLabel_,
                                                                             ageLabel_, userSignatureLabel_})
        contentView()->addSubview(view);
}

void AddFriendTableViewCell::configWithAddFriendViewModel(const AddFriendViewModel& model)
{
    userrow::fill({*userAvatarImageView_, *userNickNameLabel_, *userExtraInfoLabel_, *ageLabel_, userSignatureLabel_.get()}, model);
    // The new icons are kept because layoutSubviews has to place them; their position depends on
    // the width of the age text.
    icons_ = userrow::replaceIcons(*contentView(), model.gameIconURLs);
    setNeedsLayout();
}

void AddFriendTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    userAvatarImageView_->setFrame({{kAddFriendRowInset, kAddFriendRowInset}, {kAddFriendAvatarSide, kAddFriendAvatarSide}});
    const double top = kAddFriendRowInset;
    const double textLeft = kAddFriendRowInset + kAddFriendAvatarSide + kAddFriendRowInset;
    const double infoRight = width - kAddFriendRowInset;
    // The line is as wide as its text and ends at the right inset. In a row 320 wide, a text of 80
    // starts at 311 - 80 = 231.
    const double infoWidth = userExtraInfoLabel_->sizeThatFits({0, 0}).width;
    userrow::centre(*userExtraInfoLabel_, infoRight - infoWidth, top + kAddFriendNameCentre, infoWidth);
    userrow::centre(*userNickNameLabel_, textLeft, top + kAddFriendNameCentre, infoRight - kAddFriendRowInset - textLeft);
    const double ageWidth = ageLabel_->sizeThatFits({0, 0}).width;
    userrow::centre(*ageLabel_, textLeft, top + kAddFriendAgeCentre, ageWidth);
    // The icons follow the measured age text: with textLeft at 86 and an age 30 wide, they start
    // at 86 + 30 + 4 = 120.
    userrow::placeIcons(icons_, textLeft + ageWidth + kAddFriendIconGap, top + kAddFriendAgeCentre, kAddFriendIconSide, kAddFriendIconGap);
    userrow::centre(*userSignatureLabel_, textLeft, top + kAddFriendSignatureCentre, width - kAddFriendSignatureRightInset - textLeft);
}

} // namespace kvr
