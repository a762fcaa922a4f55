/*
 * Builds a table row around a button strip with a single item and passes that item's tap to a
 * block, which can be replaced each time the row is configured.
 */
#include "ViewControllers/KVRGroupMoreViewController/KVRGroupMoreActionCell.h"

#include "KvrNestUtility.h"

#include "ui/ConstraintMaker.h"
#include "ui/Screen.h"

namespace kvr {

KVRGroupMoreActionCell::KVRGroupMoreActionCell() : ui::TableViewCell(ui::TableViewCellStyle::Default), strip_(10, 10)
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    contentView()->setBackgroundColor(ui::Color::white(0.973));
    contentView()->addSubview(strip_.scrollView());
    // The item must be added before the caption is measured, because groupSettingLabel reads item
    // 0 of the strip.
    strip_.add("group_more_setting", "群设置", [this] { groupSettingButtonAction(); });
    const double captionHeight =
        KvrNestUtility::sizeForString(groupSettingLabel()->text(), ui::Screen::main().bounds().size.width, ui::Font::systemFont(12)).height;
    strip_.scrollView()->makeConstraints([captionHeight](ui::ConstraintMaker& make) {
        make.left().right().top().equalToSuperview();
        // The fixed parts make 102, so a caption 15 points high gives a strip of 117.
        make.height().equalTo(16 + 70 + captionHeight + 16);
    });
}

void KVRGroupMoreActionCell::configWithGroupDetailViewModel(const GroupDetailViewModel&, std::function<void()> groupSettingBlock)
{
    groupSettingBlock_ = std::move(groupSettingBlock);
}

void KVRGroupMoreActionCell::groupSettingButtonAction()
{
    if (groupSettingBlock_)
        groupSettingBlock_();
}

} // namespace kvr
