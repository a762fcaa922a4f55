#pragma once
// One one-yuan grab notice in its channel: the sender's avatar, the notice text on one line and its
// time at the right.
#include "ViewControllers/OneYuanCompeteOrderViewController/MessageOneYuan.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class OneYuanCompeteOrderTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "orderCell";

    explicit OneYuanCompeteOrderTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                              std::string reuseIdentifier = kReuseIdentifier);

    void configWithMessageOneYuanCompeteViewModel(const MessageOneYuanCompeteViewModel& row);

    const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
    const ui::LabelPtr& detailLabel() const { return detailLabel_; }
    const ui::LabelPtr& timeLabel() const { return timeLabel_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> avatarImageView_;
    ui::LabelPtr detailLabel_;
    ui::LabelPtr timeLabel_;
};

} // namespace kvr
