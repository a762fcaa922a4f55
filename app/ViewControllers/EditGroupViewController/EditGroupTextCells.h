#pragma once
// The name, place, description and tag rows of the group editor's "基本资料" section: a grey
// caption on the left and the group's value in a column 100 points from the left. The name, place
// and description wrap over as many lines as they need, 15 points below the row's top, with the
// caption centred on them; the tag is a bordered chip on one line, centred on its caption. Each
// configuration sets the value from the editor's view model and lays the row out again.
#include "ViewControllers/EditGroupViewController/EditGroupViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>

namespace kvr {

/// A caption and a wrapping value in the value column.
class EditGroupValueCell : public ui::TableViewCell {
public:
    const ui::LabelPtr& staticLabel() const { return staticLabel_; }

    void layoutSubviews() override;

protected:
    /// `caption`, and a value in the body font as wide as the screen less `widthInset` (its left
    /// edge and its room on the right), where it wraps as the editor measured its row.
    EditGroupValueCell(const char* caption, double widthInset);

    const ui::LabelPtr& valueLabel() const { return valueLabel_; }
    /// Shows `text` as the value and lays the row out.
    void showValue(const std::string& text);
    /// A view 15 points from the right edge, centred on the value, as wide as its picture.
    void addRightArrowImageView(ui::ImagePtr image);
    const ui::ImageViewPtr& arrowImageView() const { return rightArrowImageView_; }

private:
    ui::LabelPtr staticLabel_;
    ui::LabelPtr valueLabel_;
    ui::ImageViewPtr rightArrowImageView_;
};

class EditGroupNameCell final : public EditGroupValueCell {
public:
    EditGroupNameCell();

    const ui::LabelPtr& groupNameLabel() const { return valueLabel(); }
    /// An arrow of no width: it never shows.
    const ui::ImageViewPtr& rightArrowImageView() const { return arrowImageView(); }

    void configWithEditGroupViewModel(const EditGroupViewModel& viewModel) { showValue(viewModel.groupNameText()); }
};

class EditGroupPositionCell final : public EditGroupValueCell {
public:
    EditGroupPositionCell();

    const ui::LabelPtr& groupPositionLabel() const { return valueLabel(); }

    void configWithEditGroupViewModel(const EditGroupViewModel& viewModel) { showValue(viewModel.groupPositionInfoText()); }
};

class EditGroupDescriptionCell final : public EditGroupValueCell {
public:
    EditGroupDescriptionCell();

    const ui::LabelPtr& groupDescriptionLabel() const { return valueLabel(); }
    /// An image view without a picture; the editor gives the row its arrow as the accessory.
    const ui::ImageViewPtr& rightArrowImageView() const { return arrowImageView(); }

    void configWithEditGroupViewModel(const EditGroupViewModel& viewModel) { showValue(viewModel.groupDescriptionText()); }
};

class EditGroupTagCell final : public ui::TableViewCell {
public:
    EditGroupTagCell();

    const ui::LabelPtr& staticLabel() const { return staticLabel_; }
    const ui::LabelPtr& groupTagLabel() const { return groupTagLabel_; }

    void configWithEditGroupViewModel(const EditGroupViewModel& viewModel);
    void layoutSubviews() override;

private:
    ui::LabelPtr staticLabel_;
    ui::LabelPtr groupTagLabel_;
};

} // namespace kvr
