/*
 * Turns one Feed into the values a list row draws and keeps them in step with what the viewer
 * does. The constructor derives everything once: heights are measured from texts and comments
 * already stored, and the row height is their sum. Later changes touch only the affected fields.
 * Love and follow changes are also written into the shared Feed, while comment and reward counts
 * change only the row's texts. A new comment takes two calls, addComment for the preview and then
 * reCountCommentsHeight for the heights.
 */
#include "Models/FeedsListViewModel.h"

#include "KvrNestUtility.h"
#include "Models/KvrModelMapper.h"
#include "Models/LoveCountText.h"
#include "Models/Upload/PictureUrl.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Constellation.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"

#include "foundation/PercentEncoding.h"
#include "foundation/TextValue.h"
#include "ui/Screen.h"

#include <fmt/format.h>

#include <algorithm>

namespace kvr {
namespace {

constexpr double kFeedDefaultImageHeight = 320;
constexpr double kFeedTextMargins = 28;
constexpr double kFeedTextPadding = 14;
constexpr double kFeedBandAndBar = 58;
constexpr double kFeedPreviewPadding = 17;
constexpr std::size_t kFeedPreviewLimit = 3;
constexpr double kFeedLargestAbbreviatedCount = 999'999'999'999;

/// "<text> " of a count as sent; a single blank for "0" or none.
std::string feedCountTextAsSent(const std::optional<std::string>& count)
{
    const auto text = count.value_or("");
    return text.empty() || text == "0" ? " " : text + " ";
}

/// "<n> " of a whole count; a single blank for 0.
std::string feedCountTextOf(std::int64_t count) { return count == 0 ? " " : fmt::format("{} ", count); }

/// The love count as a freshly built row shows it: the count as sent, or k, m, b from 10,000.
std::string feedBuiltLoveText(const std::optional<std::string>& sent, double count)
{
    // The range is judged on the parsed count, but the text comes from the one sent: "9999" stays
    // "9999 ". A count above the limit, or one that yields no shortened form, is shown as sent.
    if (count <= 9999 || count > kFeedLargestAbbreviatedCount)
        return feedCountTextAsSent(sent);
    const auto shortened = lovecount::abbreviated(ns::TextValue::longLongValue(sent.value_or("")));
    return shortened ? *shortened + " " : feedCountTextAsSent(sent);
}

std::string feedAgeTextOf(const Feed& feed)
{
    const auto age = feed.age.value_or("");
    // The number serves only the range check; what is shown is the age text itself. "25" stays
    // "25", while "0" and "100" both become "99".
    const auto years = ns::TextValue::longLongValue(age);
    return constellation::constellationString(feed.birthday.value_or("")) + " " + (years < 1 || years > 99 ? "99" : age);
}

} // namespace

namespace feedrow {

double imageHeight(const std::string& imageSize, double screenWidth)
{
    const auto parts = wrapper::split(imageSize, "x");
    if (parts.size() < 2)
        return kFeedDefaultImageHeight;
    const double width = ns::TextValue::doubleValue(parts[0]);
    const double height = ns::TextValue::doubleValue(parts[1]);
    // A negative or unreadable height has no picture to measure either.
    if (!(height > 0))
        return kFeedDefaultImageHeight;
    // Caps tall pictures: "300x600" on a screen 375 wide gives 468.75 instead of 750. A zero or
    // negative width also ends here, because the height is known to be positive, so the division
    // below always has a width above zero.
    if (height > 1.25 * width)
        return screenWidth * 5 * 0.25;
    // "640x480" on a screen 375 wide gives 480 * 375 / 640 = 281.25.
    return height * screenWidth / width;
}

std::string lovedCountText(double loveCount)
{
    if (loveCount < 1)
        return " ";
    // The tests run from small to large and each relies on the earlier ones having returned. 9999
    // is still plain, and 12345 falls through to "12.3 k".
    if (loveCount <= 9999 || loveCount > kFeedLargestAbbreviatedCount)
        return ns::TextValue::decimalText(loveCount) + " ";
    if (loveCount <= 999'999)
        return fmt::format("{:.1f} k", loveCount / 1000);
    if (loveCount <= 999'999'999)
        return fmt::format("{:.1f}m ", loveCount / 1'000'000);
    return fmt::format("{:.1f}b ", loveCount / 1'000'000'000);
}

} // namespace feedrow

// A null source is replaced by an empty Feed, so the code below and the later setters can
// dereference `feed`.
FeedsListViewModel::FeedsListViewModel(std::shared_ptr<Feed> source) : feed(source ? std::move(source) : std::make_shared<Feed>())
{
    const double screenWidth = ui::Screen::main().bounds().width();
    const auto userToken = feed->user_token.value_or("");
    feedType = feed->dongtai_type == "2" ? 1 : 0;
    feedUserAvatarURL = feed->avatar.value_or("") + pictureurl::kThumbnailSuffix;
    feedUserNameText = KvrNestUtility::getAliasNameByUserToken(userToken).value_or(feed->nickname.value_or(""));
    feedAgeText = feedAgeTextOf(*feed);
    gender = feed->gender == "1" ? 1 : 0;
    god = feed->is_god == "1";
    timeText = feed->times.value_or("");
    distanceText = localizedString("Invisible");
    extraInfoText = KvrNestUtility::distanceAndTimeText(feed->lat, feed->lng, feed->is_hidden_distance == "1",
                                                        feed->is_hidden_time == "1", timeText);
    feedImageURL = pictureurl::feedThumbnailUrl(ns::percentEncodeQuery(feed->pic_urls.value_or("")), screenWidth);
    feedContentText = feed->content.value_or("");
    feedCommentsCountText = feedCountTextAsSent(feed->comment_count);
    feedRewardCountText = feedCountTextAsSent(feed->dashang_count);
    loveCount = ns::TextValue::doubleValue(feed->love_count.value_or(""));
    feedLoveCountText = feedBuiltLoveText(feed->love_count, loveCount);
    feedImageHeight = feedrow::imageHeight(feed->img_size.value_or(""), screenWidth);
    feedContentTextHeight = feedContentText.empty()
        ? 0
        : KvrNestUtility::sizeForString(feedContentText, screenWidth - kFeedTextMargins, 14).height;
    // The received comments are not cut to kFeedPreviewLimit here; that limit is applied in
    // addComment.
    latestThreeComments = KvrModelMapper::modelsFromJson<FeedListComment>(feed->latest_comment_list);
    reGenerateLastThreeCommentsHeight();
    // Needs the picture, text and comment heights set above. With a picture of 281.25, text 20
    // high and no comments it is 281.25 + 58 + 48 + 0 = 387.25.
    feedCellHeight = feedImageHeight + kFeedBandAndBar + contentBlockHeight() + latestThreeCommentsHeight;
    loved = feed->is_loved != "0";
    gameIconURLs = feed->god_icons;
    isRewardEnable = true;
    genderColor = zv::toColor(gender == 1 ? "009BDD" : "FF88A0");
    feedVideoURL = feed->video_url.value_or("");
    isFollowTa = feed->is_follow_ta.value_or("");
}

// Without text both paddings vanish too, so the row closes up instead of keeping an empty band of
// 28.
double FeedsListViewModel::contentBlockHeight() const
{
    return feedContentText.empty() ? 0 : kFeedTextPadding + feedContentTextHeight + kFeedTextPadding;
}

// The current state is not compared, so each call moves the count by one; call it only when the
// state really changes. The new text is built from the number, and the feed's own "love_count"
// stays as sent.
void FeedsListViewModel::setFeedLoved(bool isLoved)
{
    loved = isLoved;
    feed->is_loved = isLoved ? "1" : "0";
    loveCount += isLoved ? 1 : -1;
    feedLoveCountText = feedrow::lovedCountText(loveCount);
}

void FeedsListViewModel::addCommentCount()
{
    // The shown text is itself the counter: "5 " is read as 5 and becomes "6 ", and the single
    // blank is read as 0 and becomes "1 ".
    feedCommentsCountText = feedCountTextOf(ns::TextValue::longLongValue(feedCommentsCountText) + 1);
}

void FeedsListViewModel::addRewardCount()
{
    feedRewardCountText = feedCountTextOf(ns::TextValue::longLongValue(feedRewardCountText) + 1);
}

void FeedsListViewModel::addComment(std::shared_ptr<FeedListComment> comment)
{
    if (!comment)
        return;
    // Changes the preview only. Until reCountCommentsHeight runs, both stored heights still
    // describe the old comments.
    latestThreeComments.insert(latestThreeComments.begin(), std::move(comment));
    if (latestThreeComments.size() > kFeedPreviewLimit)
        latestThreeComments.pop_back();
}

// Updates the preview height but not `feedCellHeight`. Called alone after the comments changed, it
// leaves the two out of step, and feedCellHeightWithoutComments subtracts one from the other.
void FeedsListViewModel::reGenerateLastThreeCommentsHeight()
{
    if (latestThreeComments.empty()) {
        latestThreeCommentsHeight = 0;
        return;
    }
    double lines = 0;
    for (const auto& comment : latestThreeComments)
        lines += CommentInFeedListViewModel(comment).commentCellHeightForlist;
    latestThreeCommentsHeight = lines + kFeedPreviewPadding;
}

// `newComment` only decides whether to run; the measuring uses `latestThreeComments`, so the
// comment must have been added before. The preview comes first because the row height includes it.
void FeedsListViewModel::reCountCommentsHeight(const std::shared_ptr<CommentInFeedListViewModel>& newComment)
{
    if (!newComment)
        return;
    reGenerateLastThreeCommentsHeight();
    feedCellHeight = feedImageHeight + kFeedBandAndBar + contentBlockHeight() + latestThreeCommentsHeight;
}

void FeedsListViewModel::changeIsFollowed(bool followed)
{
    isFollowTa = followed ? "1" : "0";
    // The feed gets the same value, so the row and the post it shares with other screens agree.
    feed->is_follow_ta = isFollowTa;
}

} // namespace kvr
