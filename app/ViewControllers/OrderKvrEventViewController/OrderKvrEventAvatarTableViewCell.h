#pragma once
// The picture row of the event order form: the item's picture (78 pt, rounded) and its name in red
// under it. A tap on the picture runs avatarImageViewTapBlock with the picture.
#include "ViewControllers/OrderKvrEventViewController/OrderKvrEventViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>

namespace kvr {

class OrderKvrEventAvatarTableViewCell : public ui::TableViewCell {
public:
    OrderKvrEventAvatarTableViewCell();

    void configWithOrderKvrEventViewModel(const OrderKvrEventViewModel& model);

    std::function<void(ui::ImageView& tapped)> avatarImageViewTapBlock;
    const ui::ImageViewPtr& avatarImageView() const { return avatarImageView_; }
    const ui::LabelPtr& kvrEventNameLabel() const { return kvrEventNameLabel_; }

private:
    ui::ImageViewPtr avatarImageView_;
    ui::LabelPtr kvrEventNameLabel_;
};

} // namespace kvr
