/*
 * Draws one member row in three steps. The constructor creates the subviews once without placing
 * them, configWithGroupManagementViewModel fills them from a row model and asks for layout, and
 * layoutSubviews computes the frames from the content view's width and the measured texts. The
 * icon views pass between the last two through icons_, which has to match what the strip currently
 * holds.
 */
#include "ViewControllers/GroupManagementViewController/GroupManagementTableViewCell.h"

#include "Views/NearUsersTableViewCell/UserRowParts.h"

#include "ui/Screen.h"

#include <algorithm>
#include <initializer_list>

namespace kvr {
namespace {

constexpr double kMemberRowInset = 8;
constexpr double kMemberRowAvatarSide = 68;
constexpr double kMemberRowNameCentre = 21;
constexpr double kMemberRowLineGap = 22;
constexpr double kMemberRowStripHeight = 16;
constexpr double kMemberRowIconSide = 14;
constexpr double kMemberRowIconGap = 2;

/// Whether icons of the count `icons` need a scrolling strip: the screen leaves its width less 100
/// points for them, and each takes up to 24.
bool memberRowIconsScroll(std::size_t icons)
{
    // On a 320-point screen 220 points are left: 9 icons count as 208 and stay fixed, 10 count as
    // 232 and scroll.
    return ui::Screen::main().bounds().width() - 100 <= 24.0 * static_cast<double>(icons) - 8;
}

} // namespace

GroupManagementTableViewCell::GroupManagementTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier),
      userAvatarImageView_(std::make_shared<ui::ImageView>()),
      userExtraInfoLabel_(userrow::label(ui::Font::systemFont(11), ui::Color::lightGrayColor())),
      userNickNameLabel_(userrow::label(ui::Font::systemFont(15))),
      ageLabel_(userrow::label(ui::Font::systemFont(12))),
      userSignatureLabel_(userrow::label(ui::Font::systemFont(12), ui::Color::white(0.608))),
      gameIconsScrollView_(std::make_shared<ui::ScrollView>())
{
    userAvatarImageView_->setCornerRadius(5);
    // Clipping makes the picture follow the rounded corners.
    userAvatarImageView_->setClipsToBounds(true);
    userExtraInfoLabel_->setTextAlignment(ui::TextAlignment::Right);
    userSignatureLabel_->setNumberOfLines(1);
    gameIconsScrollView_->setUserInteractionEnabled(false);
    gameIconsScrollView_->showsVerticalScrollIndicator = false;
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{userAvatarImageView_, userExtraInfoLabel_, userNickNameLabel_,
                                                                           ageLabel_, userSignatureLabel_, gameIconsScrollView_})
        contentView()->addSubview(view);
}

void GroupManagementTableViewCell::configWithGroupManagementViewModel(const GroupManagementViewModel& model)
{
    userrow::fill({*userAvatarImageView_, *userNickNameLabel_, *userExtraInfoLabel_, *ageLabel_, userSignatureLabel_.get()}, model);
    // The new icon views are kept because layoutSubviews places them and sizes the strip's content
    // by their number.
    icons_ = userrow::replaceIcons(*gameIconsScrollView_, model.gameIconURLs);
    gameIconsScrollView_->setScrollEnabled(memberRowIconsScroll(icons_.size()));
    // New texts change the measured widths, and the new icons have no place yet, so the frames
    // must be computed again.
    setNeedsLayout();
}

void GroupManagementTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    userAvatarImageView_->setFrame({kMemberRowInset, kMemberRowInset, kMemberRowAvatarSide, kMemberRowAvatarSide});
    const double textLeft = kMemberRowInset + kMemberRowAvatarSide + kMemberRowInset;
    // The right-hand text is measured first because the name gets only what it leaves. In a
    // 375-point row with 100 points of text, extraLeft is 267 and the name runs from 84 for 267 -
    // 8 - 84 = 175 points.
    const auto extraSize = userExtraInfoLabel_->sizeThatFits({0, 0});
    const double extraLeft = width - kMemberRowInset - extraSize.width;
    userExtraInfoLabel_->setFrame({{extraLeft, kMemberRowInset}, extraSize});
    userrow::centre(*userNickNameLabel_, textLeft, kMemberRowNameCentre, extraLeft - kMemberRowInset - textLeft);
    // The three text lines are centred at 21, 43 and 65.
    const double ageCentre = kMemberRowNameCentre + kMemberRowLineGap;
    const double ageWidth = ageLabel_->sizeThatFits({0, 0}).width;
    userrow::centre(*ageLabel_, textLeft, ageCentre, ageWidth);
    userrow::centre(*userSignatureLabel_, textLeft, ageCentre + kMemberRowLineGap, width - kMemberRowInset - textLeft);
    const double stripLeft = textLeft + ageWidth + kMemberRowInset;
    // A long age text can push stripLeft past the right inset; the width then stops at zero
    // instead of going negative.
    gameIconsScrollView_->setFrame({stripLeft, ageCentre - kMemberRowStripHeight / 2, std::max(0.0, width - kMemberRowInset - stripLeft),
                                    kMemberRowStripHeight});
    userrow::placeIcons(icons_, 0, kMemberRowStripHeight / 2, kMemberRowIconSide, kMemberRowIconGap);
    // The icons set the strip's content width, 2 points past the last one; none leave it as wide as the strip.
    const double iconsWidth = static_cast<double>(icons_.size()) * (kMemberRowIconSide + kMemberRowIconGap);
    gameIconsScrollView_->setContentSize({icons_.empty() ? gameIconsScrollView_->bounds().width() : iconsWidth, kMemberRowStripHeight});
}

} // namespace kvr
