/*
 * Shows one user in a people list, in one of two row kinds chosen by the reuse identifier at
 * construction. configWithNearUsersListViewModel hands the labels to userrow::fill, rebuilds the
 * icons and asks for a new layout. layoutSubviews then works from the measured text widths and
 * from icons_, so both must be up to date by then. The signature label exists only in rows of the
 * second kind, and its null pointer is what the other code tests.
 */
#include "Views/NearUsersTableViewCell/NearUsersTableViewCell.h"

#include "KvrNestUtility.h"
#include "Views/NearUsersTableViewCell/UserRowParts.h"

namespace kvr {
namespace {

constexpr double kNearRowInset = 9;
constexpr double kNearRowNicknameCentre = 12;
constexpr double kNearRowAgeCentre = 34;
constexpr double kNearRowSignatureCentre = 56;
constexpr double kNearRowIconSide = 14;
constexpr double kNearRowIconGap = 4;

} // namespace

// The identifier is copied into the base and then moved into cellID_; the body already relies on
// cellID_ through isFollowingRow.
NearUsersTableViewCell::NearUsersTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier),
      cellID_(std::move(reuseIdentifier)),
      avatarImageView_(std::make_shared<ui::ImageView>()),
      ageLabel_(userrow::label(ui::Font::systemFont(12))),
      userNickNameLabel_(userrow::label(KvrNestUtility::getFontForDeviceSize())),
      userExtraInfoLabel_(userrow::label(ui::Font::systemFont(11), ui::Color::lightGrayColor()))
{
    avatarImageView_->setCornerRadius(4);
    avatarImageView_->setClipsToBounds(true);
    userExtraInfoLabel_->setTextAlignment(ui::TextAlignment::Right);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{avatarImageView_, userNickNameLabel_, userExtraInfoLabel_, ageLabel_})
        contentView()->addSubview(view);
    if (!isFollowingRow()) {
        userSignatureLabel_ = userrow::label(ui::Font::systemFont(12), ui::Color::white(0.608));
        userSignatureLabel_->setNumberOfLines(1);
        contentView()->addSubview(userSignatureLabel_);
    }
}

bool NearUsersTableViewCell::isFollowingRow() const { return cellID_ == "FollowingCellId" || cellID_ == "FollowersCellId"; }

void NearUsersTableViewCell::configWithNearUsersListViewModel(const NearUsersListViewModel& model)
{
    // userSignatureLabel_ is null on following rows, and fill skips the signature in that case.
    userrow::fill({*avatarImageView_, *userNickNameLabel_, *userExtraInfoLabel_, *ageLabel_, userSignatureLabel_.get()}, model);
    icons_ = userrow::replaceIcons(*contentView(), model.gameIconURLs);
    // New texts change the measured widths, and the new icons have no frame until layoutSubviews
    // places them.
    setNeedsLayout();
}

void NearUsersTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    const double avatar = isFollowingRow() ? 70 : 68;
    avatarImageView_->setFrame({{kNearRowInset, kNearRowInset}, {avatar, avatar}});
    const double textLeft = kNearRowInset + avatar + kNearRowInset;
    // The extra information is set against the right edge at its measured width; only its left
    // edge moves with the text.
    const double extraWidth = userExtraInfoLabel_->sizeThatFits({0, 0}).width;
    const double extraRight = width - kNearRowInset;
    userrow::centre(*userExtraInfoLabel_, extraRight - extraWidth, kNearRowNicknameCentre, extraWidth);
    // The nickname runs on under the extra information rather than stopping before it.
    userrow::centre(*userNickNameLabel_, textLeft, kNearRowNicknameCentre, extraRight - kNearRowInset - textLeft);
    const double ageWidth = ageLabel_->sizeThatFits({0, 0}).width;
    userrow::centre(*ageLabel_, textLeft, kNearRowAgeCentre, ageWidth);
    // Icons start after the age text. With a 68-point avatar textLeft is 9 + 68 + 9 = 86, so an
    // age 30 wide puts the first icon at 86 + 30 + 4 = 120 and the next at 138.
    userrow::placeIcons(icons_, textLeft + ageWidth + kNearRowIconGap, kNearRowAgeCentre, kNearRowIconSide, kNearRowIconGap);
    if (userSignatureLabel_)
        userrow::centre(*userSignatureLabel_, textLeft, kNearRowSignatureCentre, width - 8 - textLeft);
}

} // namespace kvr
