/*
 * Creates the caption label once, from its string-table key, and centres it again at each layout,
 * leaving the value side of the row to the subclasses.
 */
#include "ViewControllers/GroupSettingsUserViewController/GroupSettingCaptionCell.h"

#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"

namespace kvr {

GroupSettingCaptionCell::GroupSettingCaptionCell(std::string captionKey)
    : ui::TableViewCell(ui::TableViewCellStyle::Default), captionKey_(std::move(captionKey)), captionLabel_(rowLabel("A5A4A4"))
{
    captionLabel_->setText(localizedString(captionKey_));
    contentView()->addSubview(captionLabel_);
}

ui::LabelPtr GroupSettingCaptionCell::rowLabel(const char* hexColour)
{
    return ui::Label::make(ui::Font::systemFont(15), zv::toColor(hexColour));
}

void GroupSettingCaptionCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const auto size = captionLabel_->sizeThatFits({0, 0});
    // The label takes its own text size: 18 points of text in a 45-point row start at (45 - 18) /
    // 2 = 13.5.
    captionLabel_->setFrame({{kSideInset, (contentView()->bounds().height() - size.height) / 2}, size});
}

} // namespace kvr
