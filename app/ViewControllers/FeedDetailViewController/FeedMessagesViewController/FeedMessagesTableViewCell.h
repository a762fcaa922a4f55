#pragma once
// A row of the feed messages: the replier's avatar, name, the reply's text (a heart for a love)
// and how long ago, with the feed's thumbnail on the right.
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessageViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>

namespace kvr {

class FeedMessagesTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "FeedMessageCellId";

    FeedMessagesTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void configWithFeedMessageViewModel(const FeedMessageViewModel& model);

    const std::shared_ptr<ui::ImageView>& userAvatarImageView() const { return userAvatarImageView_; }
    const std::shared_ptr<ui::ImageView>& contentImageView() const { return contentImageView_; }
    const ui::LabelPtr& userNameLabel() const { return userNameLabel_; }
    const ui::LabelPtr& contentLabel() const { return contentLabel_; }
    const ui::LabelPtr& contentTimeLabel() const { return contentTimeLabel_; }
    const std::shared_ptr<ui::ImageView>& loveImageView() const { return loveImageView_; }

private:
    std::shared_ptr<ui::ImageView> userAvatarImageView_;
    std::shared_ptr<ui::ImageView> contentImageView_;
    ui::LabelPtr userNameLabel_;
    ui::LabelPtr contentLabel_;
    ui::LabelPtr contentTimeLabel_;
    std::shared_ptr<ui::ImageView> loveImageView_;
};

} // namespace kvr
