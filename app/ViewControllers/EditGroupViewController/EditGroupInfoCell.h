#pragma once
// The group's base information in one row: the caption "Group Base Info", then the name, tag,
// place and description, each under a one-point line with a caption exactly as wide as its text
// and the value in grey beside it; a last line closes the row. A tap on the description value
// calls the row's block. No screen shows it: the editor shows the same values in rows of their own.
#include "ViewControllers/EditGroupViewController/EditGroupViewModel.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <array>
#include <functional>
#include <memory>

namespace kvr {

class EditGroupInfoCell final : public ui::TableViewCell {
public:
    static constexpr size_t kValues = 4;

    EditGroupInfoCell();

    std::function<void()> groupDescriptionTapActionBlock;

    const ui::LabelPtr& baseInfoStaticLabel() const { return baseInfoStaticLabel_; }
    /// The captions and values in order: name, type (the tag), place, description.
    const std::array<ui::LabelPtr, kValues>& staticLabels() const { return staticLabels_; }
    const std::array<ui::LabelPtr, kValues>& valueLabels() const { return valueLabels_; }
    const ui::LabelPtr& nameStaticLabel() const { return staticLabels_[0]; }
    const ui::LabelPtr& typeStaticLabel() const { return staticLabels_[1]; }
    const ui::LabelPtr& poiStaticLabel() const { return staticLabels_[2]; }
    const ui::LabelPtr& descriptionStaticLabel() const { return staticLabels_[3]; }
    const ui::LabelPtr& nameLabel() const { return valueLabels_[0]; }
    const ui::LabelPtr& typeLabel() const { return valueLabels_[1]; }
    const ui::LabelPtr& poiLabel() const { return valueLabels_[2]; }
    const ui::LabelPtr& descriptionLabel() const { return valueLabels_[3]; }
    /// `staticLineView_0` to `staticLineView_4`: the line above each block, then the one closing the row.
    const std::array<std::shared_ptr<ui::View>, kValues + 1>& staticLineViews() const { return staticLineViews_; }

    void configWithEditGroupViewModel(const EditGroupViewModel& viewModel);
    void groupDescriptionTapAction();
    void layoutSubviews() override;

private:
    ui::LabelPtr baseInfoStaticLabel_;
    std::array<ui::LabelPtr, kValues> staticLabels_;
    std::array<ui::LabelPtr, kValues> valueLabels_;
    std::array<std::shared_ptr<ui::View>, kValues + 1> staticLineViews_;
};

} // namespace kvr
