#pragma once
// The 70-pt row of a conversation: avatar, name, preview, time, the unread count over the avatar's
// corner and the bell of a silenced conversation. The list fills it from a row model.
#include "ui/ImageView.h"
#include "ui/IndexPath.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace ui {
class TableView;
}

namespace kvr {

class ChatListCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ChatListCell";
    static constexpr double kRowHeight = 70;

    explicit ChatListCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                          std::string reuseIdentifier = kReuseIdentifier);

    static double tableView(const ui::TableView& table, ui::IndexPath path);

    const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
    const ui::LabelPtr& unreadLabel() const { return unreadLabel_; }
    const ui::LabelPtr& nameLabel() const { return nameLabel_; }
    const ui::LabelPtr& detailLabel() const { return detailLabel_; }
    const ui::LabelPtr& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<ui::ImageView>& ringBellImageView() const { return ringBellImageView_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> avatarImageView_;
    ui::LabelPtr unreadLabel_;
    ui::LabelPtr nameLabel_;
    ui::LabelPtr detailLabel_;
    ui::LabelPtr timeLabel_;
    std::shared_ptr<ui::ImageView> ringBellImageView_;
};

} // namespace kvr
