#pragma once
// One feed of a feed list as its row shows it: the texts, the picture's address and the heights,
// worked out once when the model is made. Archivable by property name. A feed's detail screen
// works on the same object, so love, comment and reward counts change it in place.
#include "Models/FeedModels.h"

#include "foundation/Properties.h"

#include <memory>
#include <string>

namespace kvr {

struct FeedsListViewModel {
    std::shared_ptr<Feed> feed;
    /// The feed's "times" as sent.
    std::string timeText;
    /// The localized "Invisible".
    std::string distanceText;
    /// Distance and time, or "Invisible" for what the feed hides.
    std::string extraInfoText;
    /// The picture scaled to twice the screen width.
    std::string feedImageURL;
    std::string feedContentText;
    /// Each count followed by one blank; a single blank for none.
    std::string feedCommentsCountText;
    std::string feedRewardCountText;
    std::string feedLoveCountText;
    /// From "img_size" ("<w>x<h>"): the screen width × h / w, at most 1.25 × the screen width;
    /// 320 without a usable size.
    double feedImageHeight = 0;
    /// The content in the 14-point system font wrapped at the screen width − 28; 0 without.
    double feedContentTextHeight = 0;
    double latestThreeCommentsHeight = 0;
    /// Picture + 58, plus 14 + text + 14 with text, plus the latest comments.
    double feedCellHeight = 0;
    bool isLoved = false;
    bool isRewardEnable = true;
    bool isFollowed = false;

    FeedsListViewModel() = default;
    explicit FeedsListViewModel(std::shared_ptr<Feed> source);

    /// Loved or not: the flag, the feed's "is_loved" and its love count move together.
    void setFeedLoved(bool loved);
    void addCommentCount();
    void addRewardCount();
    void changeIsFollowed(bool followed) { isFollowed = followed; }
};
KVR_DESCRIBE_STRUCT(FeedsListViewModel, (),
                    (feed, timeText, distanceText, extraInfoText, feedImageURL, feedContentText,
                     feedCommentsCountText, feedRewardCountText, feedLoveCountText, feedImageHeight,
                     feedContentTextHeight, latestThreeCommentsHeight, feedCellHeight, isLoved, isRewardEnable,
                     isFollowed))

} // namespace kvr
