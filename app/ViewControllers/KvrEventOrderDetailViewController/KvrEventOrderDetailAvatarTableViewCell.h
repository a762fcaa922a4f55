#pragma once
// The header row of the event order's detail: the event's picture (52 pt, rounded) with its name
// in red beside it. A tap on the picture runs avatarImageViewTapBlock with the picture.
#include "ViewControllers/KvrEventOrderDetailViewController/KvrEventOrderDetailViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>

namespace kvr {

class KvrEventOrderDetailAvatarTableViewCell : public ui::TableViewCell {
public:
    KvrEventOrderDetailAvatarTableViewCell();

    void configWithKvrEventOrderDetailViewModel(const KvrEventOrderDetailViewModel& model);
    void setAvatarImageViewTapBlock(std::function<void(ui::ImageView& tapped)> block) { avatarImageViewTapBlock_ = std::move(block); }
    void avatarImageViewTapAction(ui::ImageView& tapped);

    const ui::ImageViewPtr& avatarImageView() const { return avatarImageView_; }
    const ui::LabelPtr& kvrEventNameLabel() const { return kvrEventNameLabel_; }

private:
    std::function<void(ui::ImageView& tapped)> avatarImageViewTapBlock_;
    ui::ImageViewPtr avatarImageView_;
    ui::LabelPtr kvrEventNameLabel_;
};

} // namespace kvr
