/*
 * Keeps a value label at the right of a caption row: the constructor fixes its alignment and line
 * count from the width mode, and each layout pass measures the text again.
 */
#include "ViewControllers/GroupSettingsUserViewController/GroupTextSettingTableViewCell.h"

namespace kvr {

GroupTextSettingTableViewCell::GroupTextSettingTableViewCell(std::string captionKey, ValueWidth width)
    : GroupSettingCaptionCell(std::move(captionKey)), width_(width), valueLabel_(rowLabel("6B6B6B"))
{
    if (width_ != ValueWidth::Natural)
        valueLabel_->setTextAlignment(ui::TextAlignment::Right);
    valueLabel_->setNumberOfLines(width_ == ValueWidth::WrappingFixed ? 0 : 1);
    contentView()->addSubview(valueLabel_);
}

void GroupTextSettingTableViewCell::layoutSubviews()
{
    GroupSettingCaptionCell::layoutSubviews();
    const double width = width_ == ValueWidth::Natural ? valueLabel_->sizeThatFits({0, 0}).width
                                                       : GroupSettingsUserViewModel::valueWidth(accessoryView() != nullptr);
    // Measured after the width, since a wrapping value (0 lines, so no limit) grows taller as it
    // gets narrower; the height then centres it.
    const double height = valueLabel_->sizeThatFits({width, 0}).height;
    const auto bounds = contentView()->bounds();
    valueLabel_->setFrame({bounds.width() - kSideInset - width, (bounds.height() - height) / 2, width, height});
}

} // namespace kvr
