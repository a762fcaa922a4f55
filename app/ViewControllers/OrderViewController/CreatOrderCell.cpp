/*
 * Places a form row's title and value by hand at each layout pass. The title keeps its natural
 * size, and the value gets the width that is left before the arrow's room, so a longer title
 * shortens the value.
 */
#include "ViewControllers/OrderViewController/CreatOrderCell.h"

#include "KvrNestUtility.h"

namespace kvr {
namespace {

constexpr double kTitleLeft = 14;
constexpr double kArrowRoom = 35;
constexpr double kGap = 9;

} // namespace

CreatOrderCell::CreatOrderCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), titleLabel_(std::make_shared<ui::Label>()), subTitle_(std::make_shared<ui::Label>())
{
    titleLabel_->setTextColor(ui::Color::blackColor());
    titleLabel_->setFont(KvrNestUtility::getFontForDeviceSize());
    subTitle_->setFont(ui::Font::systemFont(14));
    subTitle_->setTextAlignment(ui::TextAlignment::Right);
    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(subTitle_);
}

void CreatOrderCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    // Placed in the cell's own width, so the accessory does not move the value.
    const auto size = bounds().size;
    const auto title = titleLabel_->sizeThatFits({0, 0});
    titleLabel_->setFrame({{kTitleLeft, (size.height - title.height) / 2}, title});
    const double left = kTitleLeft + title.width + kGap;
    const double height = subTitle_->sizeThatFits({0, 0}).height;
    // In a cell 320 wide with a title 60 wide, the value starts at 14 + 60 + 9 = 83 and is 320 −
    // 35 − 83 = 202 wide. The lower bound of 0 keeps a very long title from giving a negative
    // width.
    subTitle_->setFrame({{left, (size.height - height) / 2}, {std::max(0.0, size.width - kArrowRoom - left), height}});
}

} // namespace kvr
