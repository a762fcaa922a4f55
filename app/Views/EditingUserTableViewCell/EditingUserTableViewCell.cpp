/*
 * Fills and lays out one title-and-value row. configWithModel only sets texts, colours and the
 * mark's visibility, then asks for a layout; layoutSubviews works out the frames from the title's
 * measured width and from whether the mark is shown. The value label gets what is left between the
 * title and the right edge.
 */
#include "Views/EditingUserTableViewCell/EditingUserTableViewCell.h"

#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "ui/Screen.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kEditingRowTitleLeft = 14;
constexpr double kEditingRowValueGap = 20;
constexpr double kEditingRowRightInset = 6;
constexpr double kEditingRowMarkSide = 13;
/// Beside a shown mark the value stops 16 pt left of the mark's right edge.
constexpr double kEditingRowValueBesideMark = 16;
constexpr double kEditingRowWrapInset = 103.5;

// A text that does not parse as a colour gives grey instead of an empty optional.
ui::Color editingRowColour(const char* hex) { return hexcolor::colorWithHexString(hex).value_or(ui::Color::grayColor()); }

} // namespace

EditingUserTableViewCell::EditingUserTableViewCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier),
      staticLabel_(std::make_shared<ui::Label>()),
      signDetailLabel_(std::make_shared<ui::Label>()),
      warningImageView_(std::make_shared<ui::ImageView>(ui::Image::named("me_need_info")))
{
    staticLabel_->setFont(ui::Font::systemFont(15));
    staticLabel_->setTextColor(editingRowColour("A5A4A4"));
    signDetailLabel_->setFont(ui::Font::systemFont(15));
    signDetailLabel_->setNumberOfLines(0);
    signDetailLabel_->setTextAlignment(ui::TextAlignment::Right);
    signDetailLabel_->setPreferredMaxLayoutWidth(ui::Screen::main().bounds().width() - kEditingRowWrapInset);
    // Hidden until a configure decides, so a fresh row shows no mark.
    warningImageView_->setHidden(true);
    contentView()->addSubview(staticLabel_);
    contentView()->addSubview(signDetailLabel_);
    contentView()->addSubview(warningImageView_);
}

void EditingUserTableViewCell::configWithModel(const std::string& title, const std::string& detailLabelText, const std::string& tipText,
                                               bool warningImageViewHidden)
{
    staticLabel_->setText(title);
    warningImageView_->setHidden(warningImageViewHidden);
    // The same label carries the value or the tip, so text and colour are both set each time;
    // otherwise a reused row could show a value in the tip's grey.
    const bool empty = detailLabelText.empty();
    signDetailLabel_->setText(empty ? tipText : detailLabelText);
    signDetailLabel_->setTextColor(empty ? ui::Color::white(0.608) : editingRowColour("6B6B6B"));
    // The value's frame depends on the title's width and the mark, and both may just have changed.
    setNeedsLayout();
}

void EditingUserTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto content = contentView()->bounds();
    const double centre = content.height() / 2;
    // The title is measured first because its own height centres it and its right edge fixes where
    // the value starts.
    staticLabel_->sizeToFit();
    staticLabel_->setFrame({kEditingRowTitleLeft, centre - staticLabel_->frame().height() / 2, staticLabel_->frame().width(),
                            staticLabel_->frame().height()});
    const double markRight = content.width() - kEditingRowRightInset;
    warningImageView_->setFrame({markRight - kEditingRowMarkSide, centre - kEditingRowMarkSide / 2, kEditingRowMarkSide, kEditingRowMarkSide});
    const double valueLeft = staticLabel_->frame().maxX() + kEditingRowValueGap;
    // In a content view 320 wide the value ends at 314 without the mark. With it the value ends at
    // 298, 3 pt short of the mark, which spans 301 to 314.
    const double valueRight = warningImageView_->isHidden() ? markRight : markRight - kEditingRowValueBesideMark;
    // A long title could push the left edge past the right one; the width then stays at zero
    // instead of going negative.
    const double valueWidth = std::max(0.0, valueRight - valueLeft);
    // The height follows from the width, since a narrower label wraps into more lines.
    const double valueHeight = signDetailLabel_->sizeThatFits({valueWidth, 0}).height;
    signDetailLabel_->setFrame({valueLeft, centre - valueHeight / 2, valueWidth, valueHeight});
}

} // namespace kvr
