/*
 * Lays out one black-list row: the avatar at the left, and beside it three lines for the name, the
 * age with its icons, and the signature. Filling the views is left to the inherited configure;
 * only the geometry is set here. Label widths are measured at layout time, so the positions follow
 * the texts the row holds then.
 */
#include "ViewControllers/BlackContactViewController/BlackListCell.h"

#include "Views/NearUsersTableViewCell/UserRowParts.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kBlackRowInset = 9;
// With an inset of 9 above and below, the avatar takes 9 + 68 + 9 = 86 points, the row height the
// list uses.
constexpr double kBlackRowAvatarSide = 68;
constexpr double kBlackRowGap = 8;
constexpr double kBlackRowNameCentre = 21;
// The line centres lie at 21, 43 and 65.
constexpr double kBlackRowLineStep = 22;
constexpr double kBlackRowRelationshipWidth = 18;
constexpr double kBlackRowRelationshipHeight = 23;
constexpr double kBlackRowIconSide = 12;
constexpr double kBlackRowIconGap = 4;

} // namespace

BlackListCell::BlackListCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ContactFriendTableViewCell(style, std::move(reuseIdentifier))
{
    userAvatarImageView()->setCornerRadius(4);
}

void BlackListCell::configWithBlackListViewModel(const BlackListViewModel& model, bool andIfHidInfo) { configure(model, andIfHidInfo); }

void BlackListCell::layoutSubviews()
{
    // Calls the plain cell's layout directly, passing over ContactFriendTableViewCell, because
    // this row sets its own geometry.
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    const double right = width - kBlackRowGap;
    userAvatarImageView()->setFrame({{kBlackRowInset, kBlackRowInset}, {kBlackRowAvatarSide, kBlackRowAvatarSide}});
    const double nameLeft = kBlackRowInset + kBlackRowAvatarSide + kBlackRowGap;
    userrow::centre(*userNickNameLabel(), nameLeft, kBlackRowNameCentre, right - kBlackRowGap - nameLeft);
    const double infoWidth = userExtraInfoLabel()->sizeThatFits({0, 0}).width;
    const double infoHeight = userExtraInfoLabel()->sizeThatFits({0, 0}).height;
    // Right-aligned, with its bottom on that of the name label, so the name must be placed first.
    userExtraInfoLabel()->setFrame({{right - infoWidth, userNickNameLabel()->frame().maxY() - infoHeight}, {infoWidth, infoHeight}});
    const double ageLeft = kBlackRowInset + kBlackRowAvatarSide + kBlackRowInset;
    const double ageCentre = kBlackRowNameCentre + kBlackRowLineStep;
    const double ageWidth = ageLabel()->sizeThatFits({0, 0}).width;
    userrow::centre(*ageLabel(), ageLeft, ageCentre, ageWidth);
    // The icons follow the measured age: for a label 20 wide they start at 86 + 20 + 4 = 110.
    userrow::placeIcons(gameIcons(), ageLeft + ageWidth + kBlackRowIconGap, ageCentre, kBlackRowIconSide, kBlackRowIconGap);
    relationShipImageView()->setFrame({{right - kBlackRowRelationshipWidth, ageCentre - kBlackRowRelationshipHeight / 2},
                                       {kBlackRowRelationshipWidth, kBlackRowRelationshipHeight}});
    userrow::centre(*userSignatureLabel(), nameLeft, ageCentre + kBlackRowLineStep, right - nameLeft);
}

} // namespace kvr
