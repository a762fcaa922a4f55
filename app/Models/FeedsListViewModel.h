#pragma once
// One feed of a feed list as its row shows it: the author's head line, the texts, the picture's
// address, the counts, the latest comments and the heights, worked out once when the model is made.
// Archivable by property name; a restored model keeps what was worked out then. A feed's detail
// screen works on the same object, so love, comment, reward and follow changes reach the list.
#include "Models/CommentInFeedListViewModel.h"
#include "Models/FeedListComment.h"
#include "Models/FeedModels.h"

#include "foundation/Properties.h"
#include "ui/Color.h"
#include "ui/ColorArchiving.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

struct FeedsListViewModel {
    std::shared_ptr<Feed> feed;
    /// 1 for a video feed ("dongtai_type" "2"), else 0.
    unsigned feedType = 0;
    std::string feedUserAvatarURL;
    /// The viewer's remark for the author when set, else the nickname.
    std::string feedUserNameText;
    /// Zodiac sign and age; "99" for an age below 1 or of 100 and more.
    std::string feedAgeText;
    /// 1 for "gender" "1", else 0.
    unsigned gender = 0;
    bool god = false;
    /// Distance and time, or "Invisible" for what the feed hides.
    std::string extraInfoText;
    /// The feed's "times" as sent.
    std::string timeText;
    /// The localized "Invisible".
    std::string distanceText;
    /// The picture scaled to twice the screen width.
    std::string feedImageURL;
    std::string feedContentText;
    /// Each count followed by one blank; a single blank for none.
    std::string feedCommentsCountText;
    std::string feedRewardCountText;
    std::string feedLoveCountText;
    double feedImageHeight = 0;
    /// The content in the 14-point system font wrapped at the screen width − 28; 0 without.
    double feedContentTextHeight = 0;
    /// Picture + 58, plus 14 + text + 14 with text, plus the latest comments.
    double feedCellHeight = 0;
    /// The preview lines plus 8.5 above and below them; 0 without comments.
    double latestThreeCommentsHeight = 0;
    bool loved = false;
    std::vector<std::string> gameIconURLs;
    double loveCount = 0;
    bool isRewardEnable = true;
    ui::Color genderColor;
    /// The comment preview, newest first after local additions.
    std::vector<std::shared_ptr<FeedListComment>> latestThreeComments;
    std::string feedVideoURL;
    /// "1" when the viewer follows the author, "0" after an unfollow, else as sent.
    std::string isFollowTa;

    FeedsListViewModel() = default;
    /// `initWithFeed:`
    explicit FeedsListViewModel(std::shared_ptr<Feed> source);

    bool isLoved() const { return loved; }
    bool isGod() const { return god; }
    /// `feedCellHeight` less the comment preview, for a row that leaves the preview out.
    double feedCellHeightWithoutComments() const { return feedCellHeight - latestThreeCommentsHeight; }

    /// Loved or not: the flag and the feed's "is_loved" change, the love count goes one up or down.
    void setFeedLoved(bool loved);
    /// The count texts one higher (a text that is no number counts as 0).
    void addCommentCount();
    void addRewardCount();
    /// The comment goes first; beyond three the last one goes (one per call). Nothing for none.
    void addComment(std::shared_ptr<FeedListComment> comment);
    void reGenerateLastThreeCommentsHeight();
    /// After addComment: the preview's and the row's heights again, when `newComment` is given.
    void reCountCommentsHeight(const std::shared_ptr<CommentInFeedListViewModel>& newComment);
    void changeIsFollowed(bool followed);

private:
    double contentBlockHeight() const;
};
KVR_DESCRIBE_STRUCT(FeedsListViewModel, (),
                    (feed, feedType, feedUserAvatarURL, feedUserNameText, feedAgeText, gender, god, extraInfoText,
                     timeText, distanceText, feedImageURL, feedContentText, feedCommentsCountText,
                     feedRewardCountText, feedLoveCountText, feedImageHeight, feedContentTextHeight, feedCellHeight,
                     latestThreeCommentsHeight, loved, gameIconURLs, loveCount, isRewardEnable, genderColor,
                     latestThreeComments, feedVideoURL, isFollowTa))

namespace feedrow {

/// The picture's height on a screen `screenWidth` wide from "<w>x<h>": 320 without two parts or
/// without a positive height; at most 1.25 × the screen width; else the width's share of h.
double imageHeight(const std::string& imageSize, double screenWidth);
/// A love count shown after a tap: " " below 1, "6 ", "10.0 k", "2.5m ", "1.0b ", or the plain count.
std::string lovedCountText(double loveCount);

} // namespace feedrow

} // namespace kvr
