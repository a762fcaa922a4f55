#pragma once
// One row of the feed messages: who replied to or loved one of the viewer's feeds, the reply's
// text, when, the feed's thumbnail and the row's height, worked out once.
#include "Models/FeedMessage.h"

#include <memory>
#include <string>

namespace kvr {

/// The love icon a love's row shows in place of a reply's text.
inline constexpr const char* kFeedMessageLoveIcon = "huifu_love_icon";

struct FeedMessageViewModel {
    std::shared_ptr<FeedMessage> feedMessage;
    std::string userAvatarImageURL;
    /// The viewer's remark for the replier when set, else the nickname.
    std::string userNameText;
    std::string contentText;
    /// "create_time" as "yyyy-MM-dd HH:mm"; "" for a time that does not read.
    std::string feedMessageTime;
    std::string contentImageURL;
    /// The texts' width: the screen width less the avatar's and the thumbnail's columns.
    double labelWidth = 0;
    /// The name, the text (for a love, the love icon in its place) and the time in the 13-point
    /// system font, with 33 points around them.
    double cellHeight = 0;
    bool isLove = false;

    /// `initWithFeedMessage:`
    explicit FeedMessageViewModel(std::shared_ptr<FeedMessage> message);

    /// How long ago the message came, from `feedMessageTime`; "" for a time that does not read.
    std::string readTimeText() const;
};

} // namespace kvr
