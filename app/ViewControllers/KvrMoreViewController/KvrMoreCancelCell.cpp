/*
 * Builds a row holding only a centred cancel caption pinned to all four edges; it has no tap
 * handler of its own, so acting on a tap is left to the table's delegate.
 */
#include "ViewControllers/KvrMoreViewController/KvrMoreCancelCell.h"

#include "Resources/LocalizedString.h"

#include "ui/ConstraintMaker.h"

namespace kvr {

KvrMoreCancelCell::KvrMoreCancelCell() : ui::TableViewCell(ui::TableViewCellStyle::Default), cancelLabel_(std::make_shared<ui::Label>())
{
    contentView()->setBackgroundColor(ui::Color::white(1));
    cancelLabel_->setFont(ui::Font::systemFont(17));
    cancelLabel_->setTextAlignment(ui::TextAlignment::Center);
    cancelLabel_->setText(localizedString("Cancel"));
    contentView()->addSubview(cancelLabel_);
    cancelLabel_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
}

} // namespace kvr
