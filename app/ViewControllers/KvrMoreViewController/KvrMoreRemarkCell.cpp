/*
 * Builds a row with one centred label pinned to all four edges; the constructor sets no text, so
 * it stays blank until a caller fills it through remarkLabel().
 */
#include "ViewControllers/KvrMoreViewController/KvrMoreRemarkCell.h"

#include "ui/ConstraintMaker.h"

namespace kvr {

KvrMoreRemarkCell::KvrMoreRemarkCell() : ui::TableViewCell(ui::TableViewCellStyle::Default), remarkLabel_(std::make_shared<ui::Label>())
{
    remarkLabel_->setFont(ui::Font::systemFont(14));
    remarkLabel_->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(remarkLabel_);
    remarkLabel_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
}

} // namespace kvr
