#pragma once
// One comment row of a feed's detail: the commenter's name (cut by screen size) and avatar, the
// replied user, the text, the time and the row's height, worked out once.
#include "Models/Comment.h"

#include <memory>
#include <string>

namespace kvr {

struct CommentInFeedDetailViewModel {
    static constexpr double kAvatarSide = 37;

    std::shared_ptr<Comment> comment;
    std::string userNameText;
    std::string userAvatarURL;
    std::string commentContentText;
    /// The localized "Replay" followed by the replied user's nickname, or empty.
    std::string commentReplayUserText;
    /// "create_time" as sent ("yyyy-MM-dd HH:mm:ss", the device's zone).
    std::string commentTimeText;
    bool reward = false;
    double avataImageViewHeight = kAvatarSide;
    /// 50 for a text of one line, else the text's height + 33.5.
    double commentCellHeight = 0;

    /// `initWithComment:`
    explicit CommentInFeedDetailViewModel(std::shared_ptr<Comment> source);

    bool isReward() const { return reward; }
    /// The text the row shows: "%@:%@" of the reply prefix and the content, or the content alone.
    std::string shownText() const;
    /// How long ago the comment was written; "" for a time that does not read.
    std::string readTimeText() const;
    /// The width the row's text wraps at on the main screen.
    static double contentWidth();
};

} // namespace kvr
