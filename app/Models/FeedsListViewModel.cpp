#include "Models/FeedsListViewModel.h"

#include "KvrNestUtility.h"
#include "Models/LoveCountText.h"
#include "Models/Upload/PictureUrl.h"
#include "Resources/LocalizedString.h"

#include "foundation/PercentEncoding.h"
#include "foundation/TextValue.h"
#include "ui/Screen.h"

#include <fmt/format.h>

#include <algorithm>

namespace kvr {
namespace {

constexpr double kFeedDefaultImageHeight = 320;
constexpr double kFeedImageMaxRatio = 1.25;
constexpr double kFeedTextMargins = 28;
constexpr double kFeedTextPadding = 14;
constexpr double kFeedBandAndBar = 58;

/// "<count> ", or a single blank for none.
std::string feedCountText(std::int64_t count)
{
    return count == 0 ? " " : fmt::format("{} ", count);
}

std::string feedLoveText(std::int64_t count)
{
    if (count < 1)
        return " ";
    if (const auto shortened = lovecount::abbreviated(count))
        return *shortened + " ";
    return feedCountText(count);
}

double feedImageHeightOf(const std::optional<std::string>& size, double screenWidth)
{
    const auto text = size.value_or("");
    const auto cross = text.find('x');
    if (cross == std::string::npos)
        return kFeedDefaultImageHeight;
    const double width = ns::TextValue::doubleValue(text.substr(0, cross));
    const double height = ns::TextValue::doubleValue(text.substr(cross + 1));
    // A size without a width gives no ratio either.
    if (height == 0 || width <= 0)
        return kFeedDefaultImageHeight;
    return std::min(screenWidth * height / width, kFeedImageMaxRatio * screenWidth);
}

std::int64_t countOf(const std::optional<std::string>& text) { return ns::TextValue::longLongValue(text.value_or("")); }

} // namespace

FeedsListViewModel::FeedsListViewModel(std::shared_ptr<Feed> source) : feed(source ? std::move(source) : std::make_shared<Feed>())
{
    const double screenWidth = ui::Screen::main().bounds().width();
    timeText = feed->times.value_or("");
    distanceText = localizedString("Invisible");
    extraInfoText = KvrNestUtility::distanceAndTimeText(feed->lat, feed->lng, feed->is_hidden_distance == "1",
                                                        feed->is_hidden_time == "1", timeText);
    feedImageURL = pictureurl::feedThumbnailUrl(ns::percentEncodeQuery(feed->pic_urls.value_or("")), screenWidth);
    feedContentText = feed->content.value_or("");
    feedCommentsCountText = feedCountText(countOf(feed->comment_count));
    feedRewardCountText = feedCountText(countOf(feed->dashang_count));
    feedLoveCountText = feedLoveText(countOf(feed->love_count));
    feedImageHeight = feedImageHeightOf(feed->img_size, screenWidth);
    feedContentTextHeight = feedContentText.empty()
        ? 0
        : KvrNestUtility::sizeForString(feedContentText, screenWidth - kFeedTextMargins, 14).height;
    feedCellHeight = feedImageHeight + kFeedBandAndBar + latestThreeCommentsHeight;
    if (!feedContentText.empty())
        feedCellHeight += kFeedTextPadding + feedContentTextHeight + kFeedTextPadding;
    isLoved = feed->is_loved != "0";
}

void FeedsListViewModel::setFeedLoved(bool loved)
{
    isLoved = loved;
    feed->is_loved = loved ? "1" : "0";
    const auto count = countOf(feed->love_count) + (loved ? 1 : -1);
    feed->love_count = std::to_string(count);
    feedLoveCountText = feedLoveText(count);
}

void FeedsListViewModel::addCommentCount()
{
    const auto count = countOf(feed->comment_count) + 1;
    feed->comment_count = std::to_string(count);
    feedCommentsCountText = feedCountText(count);
}

void FeedsListViewModel::addRewardCount()
{
    const auto count = countOf(feed->dashang_count) + 1;
    feed->dashang_count = std::to_string(count);
    feedRewardCountText = feedCountText(count);
}

} // namespace kvr
