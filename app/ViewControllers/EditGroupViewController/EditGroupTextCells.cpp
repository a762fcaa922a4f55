/*
 * Lays out rows of a caption and a value that share one left margin and one value column. In the
 * wrapping rows the value is placed first and the caption is centred on it; in the chip row the
 * caption comes first and the chip follows. Configuring a row sets its text and then forces a
 * layout, so its frames are current when the call returns.
 */
#include "ViewControllers/EditGroupViewController/EditGroupTextCells.h"

#include "KvrNestUtility.h"
#include "Views/GroupTagChip/GroupTagChip.h"

#include "ui/Screen.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kEditGroupValueLeft = 100;
constexpr double kEditGroupCaptionLeft = 15;
constexpr double kEditGroupValueTop = 15;
constexpr double kEditGroupArrowRight = 15;

ui::LabelPtr editGroupCaption(const char* text)
{
    auto caption = ui::Label::make(KvrNestUtility::getFontForDeviceSize(), ui::Color::white(0.608));
    caption->setText(text);
    return caption;
}

/// `view` at `left`, its own size, centred on `middle`.
void editGroupPlaceCentred(ui::View& view, double left, double middle)
{
    // Gives the view its natural size; one 20 points high around a middle of 25 gets its top at
    // 15.
    const auto size = view.sizeThatFits({0, 0});
    view.setFrame({left, middle - size.height / 2, size.width, size.height});
}

} // namespace

// The value column -------------------------------------------------------------------------------

EditGroupValueCell::EditGroupValueCell(const char* caption, double widthInset)
    : ui::TableViewCell(ui::TableViewCellStyle::Default),
      staticLabel_(editGroupCaption(caption)),
      valueLabel_(ui::Label::make(KvrNestUtility::getFontForDeviceSize()))
{
    valueLabel_->setNumberOfLines(0);
    // Taken from the screen's width, not the row's. On a 320-point screen an inset of 115 gives
    // 205, so the value runs from 100 to 305 and leaves 15 at the right.
    valueLabel_->setPreferredMaxLayoutWidth(ui::Screen::main().bounds().width() - widthInset);
    contentView()->addSubview(staticLabel_);
    contentView()->addSubview(valueLabel_);
}

void EditGroupValueCell::addRightArrowImageView(ui::ImagePtr image)
{
    rightArrowImageView_ = std::make_shared<ui::ImageView>(std::move(image));
    contentView()->addSubview(rightArrowImageView_);
}

void EditGroupValueCell::showValue(const std::string& text)
{
    valueLabel_->setText(text);
    // Marks the layout stale first, as layoutIfNeeded does nothing without a pending layout.
    setNeedsLayout();
    layoutIfNeeded();
}

void EditGroupValueCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double rowWidth = contentView()->bounds().width();
    const double width = valueLabel_->preferredMaxLayoutWidth();
    // The height is measured with the label's own width and font, so it follows the wrapped text.
    // The caption and arrow take their middle from this frame, so it has to be set before them.
    valueLabel_->setFrame({kEditGroupValueLeft, kEditGroupValueTop, width, KvrNestUtility::sizeForString(valueLabel_->text(), width, valueLabel_->font()).height});
    const double middle = valueLabel_->frame().midY();
    editGroupPlaceCentred(*staticLabel_, kEditGroupCaptionLeft, middle);
    // Null in the place row, which adds no arrow view.
    if (rightArrowImageView_) {
        const auto arrow = rightArrowImageView_->sizeThatFits({0, 0});
        rightArrowImageView_->setFrame({rowWidth - kEditGroupArrowRight, middle - arrow.height / 2, 0, arrow.height});
    }
}

EditGroupNameCell::EditGroupNameCell() : EditGroupValueCell("群名", 115)
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    addRightArrowImageView(ui::Image::named("gray_right_arrow.png"));
}

EditGroupPositionCell::EditGroupPositionCell() : EditGroupValueCell("地点", 115)
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
}

// The larger inset leaves 32.5 points at the right for the accessory arrow. The selection style
// keeps its default here, unlike in the other rows, as a tap on this one opens an editor.
EditGroupDescriptionCell::EditGroupDescriptionCell() : EditGroupValueCell("介绍", 132.5)
{
    addRightArrowImageView(nullptr);
}

// The tag chip ----------------------------------------------------------------------------------

EditGroupTagCell::EditGroupTagCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default),
      staticLabel_(editGroupCaption("标签")),
      groupTagLabel_(makeGroupTagChip(EditGroupViewModel::kTagFontSize))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    groupTagLabel_->setNumberOfLines(1);
    contentView()->addSubview(staticLabel_);
    contentView()->addSubview(groupTagLabel_);
}

void EditGroupTagCell::configWithEditGroupViewModel(const EditGroupViewModel& viewModel)
{
    groupTagLabel_->setText(viewModel.groupTagText());
    setNeedsLayout();
    layoutIfNeeded();
}

void EditGroupTagCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto caption = staticLabel_->sizeThatFits({0, 0});
    staticLabel_->setFrame({kEditGroupCaptionLeft, kEditGroupValueTop, caption.width, caption.height});
    // Depends on the caption's frame just set: a caption 20 high has its middle at 25, and the
    // chip is centred there.
    editGroupPlaceCentred(*groupTagLabel_, kEditGroupValueLeft, staticLabel_->frame().midY());
}

} // namespace kvr
