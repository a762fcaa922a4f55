#pragma once
// The actions the more sheet offers, one block per role; any may be empty (its button then does
// nothing). The sheet holds the opener's blocks in this form and hands each row a set that forwards
// to them; each row calls the roles it has buttons for.
#include <functional>
#include <string>

namespace kvr {

struct KvrMoreBlocks {
    using Action = std::function<void()>;
    /// Takes the star value to send: "1" stars the user, "0" removes the star.
    using StarAction = std::function<void(const std::string&)>;

    Action shareToKvrFriendBlock;
    Action shareToWeixinSessionBlock;
    Action shareToWeixinTimelineBlock;
    Action shareToWeiboBlock;
    Action unfollowBlock;
    Action unfriendBlock;
    Action unfriendAndReportBlock;
    Action deleteFeedBlock;
    Action reportFeedBlock;
    Action backToFeedListBlock;
    Action remarkBlock;
    StarAction collectFriendBlock;
    Action refreshBlock;
};

/// Runs `action` when it is set.
inline void runBlock(const KvrMoreBlocks::Action& action)
{
    if (action)
        action();
}

} // namespace kvr
