/*
 * Creates the cell's four views once and places them by plain arithmetic on every layout pass.
 * Placement runs from the right edge inwards: the arrow, then the count beside it, then the icon,
 * whose top follows the count's, and last the title in the width left over.
 */
#include "ViewControllers/ContactNewViewController/ContactTableViewCell.h"

#include "KvrNestUtility.h"
#include "Views/NearUsersTableViewCell/UserRowParts.h"

namespace kvr {
namespace {

constexpr double kContactEntryArrowSide = 20;
constexpr double kContactEntryArrowFromRight = 30;
constexpr double kContactEntryCountWidth = 100;
constexpr double kContactEntryCountHeight = 20;
constexpr double kContactEntryCountGap = 5;
constexpr double kContactEntryInset = 9;
constexpr double kContactEntryIconSide = 25;
constexpr double kContactEntryIconAboveCount = 3;

} // namespace

ContactTableViewCell::ContactTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      iconImageView_(std::make_shared<ui::ImageView>()),
      staticLabel_(userrow::label(KvrNestUtility::getFontForDeviceSize())),
      countLabel_(userrow::label(KvrNestUtility::getFontForDeviceSize(), ui::Color::lightGrayColor())),
      greyArrowView_(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")))
{
    greyArrowView_->setContentMode(ui::ContentMode::Center);
    countLabel_->setTextAlignment(ui::TextAlignment::Right);
    // Must follow the creation of the labels, since it writes to countLabel_ as well as to the
    // stored count.
    setCountNumber("0");
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{iconImageView_, staticLabel_, countLabel_, greyArrowView_})
        contentView()->addSubview(view);
}

// Sets the stored count and the shown text together; text set straight on countLabel() would leave
// countNumber() behind.
void ContactTableViewCell::setCountNumber(std::string count)
{
    countNumber_ = std::move(count);
    countLabel_->setText(countNumber_);
}

void ContactTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double height = bounds().height();
    // In a row 320 wide and 48 high, arrowLeft is 290, both tops are 14 and the count starts at
    // 290 - 5 - 100 = 185.
    const double arrowLeft = bounds().width() - kContactEntryArrowFromRight;
    greyArrowView_->setFrame({{arrowLeft, (height - kContactEntryArrowSide) / 2}, {kContactEntryArrowSide, kContactEntryArrowSide}});
    const double countTop = (height - kContactEntryCountHeight) / 2;
    countLabel_->setFrame({{arrowLeft - kContactEntryCountGap - kContactEntryCountWidth, countTop}, {kContactEntryCountWidth, kContactEntryCountHeight}});
    iconImageView_->setFrame({{kContactEntryInset, countTop - kContactEntryIconAboveCount}, {kContactEntryIconSide, kContactEntryIconSide}});
    // The title starts at 9 + 25 + 9 = 43 and is 185 - 43 = 142 wide in that row. It reads the
    // icon's and the count's frames, so both must be set first.
    const double titleLeft = kContactEntryInset + kContactEntryIconSide + kContactEntryInset;
    userrow::centre(*staticLabel_, titleLeft, iconImageView_->frame().midY(), countLabel_->frame().minX() - titleLeft);
}

} // namespace kvr
