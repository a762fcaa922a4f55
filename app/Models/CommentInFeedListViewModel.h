#pragma once
// One line of the comment preview under a feed row: the writer's name (cut by screen size), the
// replied user, the text and the line's height.
#include "Models/FeedListComment.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

struct CommentInFeedListViewModel {
    std::shared_ptr<FeedListComment> comment;
    /// The viewer's remark for the writer, else the nickname; at most 6 UTF-16 units on 3.5- and
    /// 4-inch screens, 15 on 5.5-inch ones and 10 elsewhere, then "...".
    std::string userNameText;
    /// The localized "Replay" followed by the replied user's nickname, or empty.
    std::string commentReplayUserText;
    bool reward = false;
    /// 42 for a text that takes a second line at the screen width − 42, else 25.
    double commentCellHeightForlist = 0;
    std::string commentTextForlist;

    /// `initWithComment:`
    explicit CommentInFeedListViewModel(std::shared_ptr<FeedListComment> source);

    bool isReward() const { return reward; }
};

namespace feedcomment {

/// A commenter's name as comment rows show it: the viewer's remark for `replyerToken`, else
/// `nickname`, cut to 6 UTF-16 units on 3.5- and 4-inch screens, 15 on 5.5-inch ones and 10
/// elsewhere, with "..." only when it was longer.
std::string cappedCommenterName(const std::optional<std::string>& replyerToken, const std::optional<std::string>& nickname);

} // namespace feedcomment

} // namespace kvr
