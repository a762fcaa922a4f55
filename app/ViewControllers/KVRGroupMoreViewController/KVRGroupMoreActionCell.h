#pragma once
// The group more sheet's action row: the one button "群设置", which calls the sheet's settings block.
#include "ViewControllers/GroupDetailViewController/GroupDetailViewModel.h"
#include "ViewControllers/KvrMoreViewController/KvrMoreButtonStrip.h"

#include "ui/TableViewCell.h"

#include <functional>

namespace kvr {

class KVRGroupMoreActionCell : public ui::TableViewCell {
public:
    KVRGroupMoreActionCell();

    /// Keeps the block; the view model is not read.
    void configWithGroupDetailViewModel(const GroupDetailViewModel& viewModel, std::function<void()> groupSettingBlock);

    const KvrMoreButtonStrip& strip() const { return strip_; }
    const ui::ButtonPtr& groupSettingButton() const { return strip_.item(0).button; }
    const ui::LabelPtr& groupSettingLabel() const { return strip_.item(0).caption; }
    /// The button's action: calls the block when one is set.
    void groupSettingButtonAction();

private:
    KvrMoreButtonStrip strip_;
    std::function<void()> groupSettingBlock_;
};

} // namespace kvr
