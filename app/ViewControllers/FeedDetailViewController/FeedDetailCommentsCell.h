#pragma once
// One comment row of a feed's detail: the commenter's avatar and name, the text (in the theme
// colour for a reward) and how long ago it was written. The screen sets the section icon's picture
// and decides on which row it shows.
#include "ViewControllers/FeedDetailViewController/CommentInFeedDetailViewModel.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <functional>
#include <memory>

namespace kvr {

class FeedDetailCommentsCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "FeedCommentsCellId";

    FeedDetailCommentsCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

    void configWithCommentInFeedDetailViewModel(const CommentInFeedDetailViewModel& model);

    const std::shared_ptr<ui::ImageView>& commentImageView() const { return commentImageView_; }
    const std::shared_ptr<ui::ImageView>& userAvatarImageView() const { return userAvatarImageView_; }
    const ui::LabelPtr& userNameLabel() const { return userNameLabel_; }
    const ui::LabelPtr& commentContentLabel() const { return commentContentLabel_; }
    const ui::LabelPtr& commentTimeLabel() const { return commentTimeLabel_; }
    std::function<void()> userAvatarImageViewTapActionBlock;

private:
    std::shared_ptr<ui::ImageView> commentImageView_;
    std::shared_ptr<ui::ImageView> userAvatarImageView_;
    ui::LabelPtr userNameLabel_;
    ui::LabelPtr commentContentLabel_;
    ui::LabelPtr commentTimeLabel_;
};

} // namespace kvr
