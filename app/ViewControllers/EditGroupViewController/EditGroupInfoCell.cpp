/*
 * Shows four captioned values under a heading, with a line above each row and one after the last.
 * Captions, value labels and the view model's texts are matched purely by index, so their orders
 * must stay the same. Configuring only swaps the value texts; `layoutSubviews` then stacks
 * everything from the top, each row starting from the bottom of the one before. A tap on the last
 * value, the description, runs the owner's block.
 */
#include "ViewControllers/EditGroupViewController/EditGroupInfoCell.h"

#include "Resources/LocalizedString.h"

#include "ui/GestureRecognizer.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kEditGroupInfoGap = 8;
constexpr double kEditGroupInfoIndent = 16;
constexpr double kEditGroupInfoFontSize = 14;
// The order must match `values` in `configWithEditGroupViewModel`, and the description must stay
// last, because the constructor attaches the tap to the last value label.
constexpr const char* kEditGroupInfoCaptions[] = {"Group Name", "Group Type", "Group POI", "Group Description"};

} // namespace

EditGroupInfoCell::EditGroupInfoCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default), baseInfoStaticLabel_(ui::Label::make(ui::Font::systemFont(16)))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    baseInfoStaticLabel_->setText(localizedString("Group Base Info"));
    contentView()->addSubview(baseInfoStaticLabel_);
    for (size_t index = 0; index < staticLineViews_.size(); ++index) {
        staticLineViews_[index] = std::make_shared<ui::View>();
        staticLineViews_[index]->setBackgroundColor(index == 0 ? ui::Color::whiteColor() : ui::Color::lightGrayColor());
        contentView()->addSubview(staticLineViews_[index]);
    }
    for (size_t index = 0; index < kValues; ++index) {
        staticLabels_[index] = ui::Label::make(ui::Font::systemFont(kEditGroupInfoFontSize));
        staticLabels_[index]->setText(localizedString(kEditGroupInfoCaptions[index]));
        valueLabels_[index] = ui::Label::make(ui::Font::systemFont(kEditGroupInfoFontSize), ui::Color::lightGrayColor());
        contentView()->addSubview(staticLabels_[index]);
        contentView()->addSubview(valueLabels_[index]);
    }
    const auto& description = valueLabels_.back();
    description->setUserInteractionEnabled(true);
    description->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { groupDescriptionTapAction(); }));
}

void EditGroupInfoCell::configWithEditGroupViewModel(const EditGroupViewModel& viewModel)
{
    // Holds addresses, not copies, which works because the accessors return references; they are
    // used only within this call.
    const std::string* values[] = {&viewModel.groupNameText(), &viewModel.groupTagText(), &viewModel.groupPositionInfoText(),
                                   &viewModel.groupDescriptionText()};
    for (size_t index = 0; index < kValues; ++index)
        valueLabels_[index]->setText(*values[index]);
    setNeedsLayout();
    layoutIfNeeded();
}

void EditGroupInfoCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double right = contentView()->bounds().width() - kEditGroupInfoGap;
    const auto title = baseInfoStaticLabel_->sizeThatFits({0, 0});
    baseInfoStaticLabel_->setFrame({kEditGroupInfoGap, kEditGroupInfoGap, title.width, title.height});
    // Places a line and returns its bottom edge, from which the caption's top is measured.
    const auto placeLine = [&](size_t index, double top) {
        staticLineViews_[index]->setFrame({kEditGroupInfoIndent, top, std::max(0.0, right - kEditGroupInfoIndent), 1});
        return top + 1;
    };
    double bottom = baseInfoStaticLabel_->frame().maxY();
    for (size_t index = 0; index < kValues; ++index) {
        const double captionTop = placeLine(index, bottom + kEditGroupInfoGap) + kEditGroupInfoGap;
        const auto caption = staticLabels_[index]->sizeThatFits({0, 0});
        staticLabels_[index]->setFrame({kEditGroupInfoIndent, captionTop, caption.width, caption.height});
        // For a width of 320 and a caption 60 wide, the value starts at 84 and is 312 - 84 = 228
        // wide. The clamp to 0 avoids a negative width in a narrow cell.
        const double valueLeft = kEditGroupInfoIndent + caption.width + kEditGroupInfoGap;
        // The values sit on one line beside their captions, as high as them.
        valueLabels_[index]->setFrame({valueLeft, captionTop, std::max(0.0, right - valueLeft), caption.height});
        bottom = staticLabels_[index]->frame().maxY();
    }
    // Uses index `kValues`, so `staticLineViews_` needs one element more than there are rows.
    placeLine(kValues, bottom + kEditGroupInfoGap);
}

void EditGroupInfoCell::groupDescriptionTapAction()
{
    if (groupDescriptionTapActionBlock)
        groupDescriptionTapActionBlock();
}

} // namespace kvr
