/*
 * Shows one picture from the view model and turns a tap on it into a call of the block its owner
 * sets; without a block the tap does nothing.
 */
#include "ViewControllers/EditGroupViewController/EditGroupAvatarCell.h"

#include "Vender/Category/UIKit/UIImageView/UIImageView+ProgressiveBlur.h"

#include "ui/GestureRecognizer.h"

namespace kvr {

EditGroupAvatarCell::EditGroupAvatarCell() : ui::TableViewCell(ui::TableViewCellStyle::Default), avatarImageView_(std::make_shared<ui::ImageView>())
{
    avatarImageView_->setCornerRadius(5);
    avatarImageView_->setClipsToBounds(true);
    avatarImageView_->setBorderWidth(2);
    avatarImageView_->setBorderColor(ui::Color::whiteColor());
    avatarImageView_->setUserInteractionEnabled(true);
    // The handler captures a raw `this`, so the image view must not receive taps once the cell is
    // destroyed.
    avatarImageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { avatarImageViewTapAction(); }));
    contentView()->addSubview(avatarImageView_);
}

void EditGroupAvatarCell::configWithEditGroupViewModel(const EditGroupViewModel& viewModel)
{
    progressiveblur::setImageWithURL(*avatarImageView_, viewModel.avatarImageURL(), ui::Image::named("touxiang_moren.png"));
    // Lays the cell out at once instead of waiting for the next pass.
    setNeedsLayout();
    layoutIfNeeded();
}

void EditGroupAvatarCell::avatarImageViewTapAction()
{
    if (avatarImageViewTapActionBlock)
        avatarImageViewTapActionBlock();
}

void EditGroupAvatarCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    // In a content view 320 wide the left edge is (320 - 80) / 2 = 120.
    avatarImageView_->setFrame({(contentView()->bounds().width() - kAvatarSide) / 2, 8, kAvatarSide, kAvatarSide});
}

} // namespace kvr
