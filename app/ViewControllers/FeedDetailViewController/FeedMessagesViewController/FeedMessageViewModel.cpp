/*
 * Prepares a feed message for display: picture URLs, name, text, time and row height are computed
 * once in the constructor, so scrolling only reads them. The age is the exception, worked out from
 * the stored time at each call so that it stays current.
 */
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessageViewModel.h"

#include "KvrNestUtility.h"
#include "Models/Upload/PictureUrl.h"

#include "foundation/DateFormatter.h"
#include "ui/Font.h"
#include "ui/Image.h"
#include "ui/Screen.h"

#include <cmath>

namespace kvr {
namespace {

// The cell's columns add up to this: 8 + 50 + 8 for the avatar and 8 + 64 + 8 for the thumbnail. A
// 375-point screen leaves 229 for text.
constexpr double kFeedMessageColumns = 146;
constexpr double kFeedMessageGaps = 33;
constexpr const char* kFeedMessageShownTime = "yyyy-MM-dd HH:mm";

} // namespace

FeedMessageViewModel::FeedMessageViewModel(std::shared_ptr<FeedMessage> message)
    : feedMessage(message ? std::move(message) : std::make_shared<FeedMessage>())
{
    userAvatarImageURL = feedMessage->replyer_avatar.value_or("") + pictureurl::kThumbnailSuffix;
    contentImageURL = feedMessage->dongtai_picurls.value_or("") + pictureurl::kMediumSuffix;
    userNameText = KvrNestUtility::getAliasNameByUserToken(feedMessage->replyer_token.value_or(""))
                       .value_or(feedMessage->replyer_nickname.value_or(""));
    contentText = feedMessage->content.value_or("");
    if (const auto written = ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(feedMessage->create_time.value_or("")))
        feedMessageTime = ns::DateFormatter(kFeedMessageShownTime).stringFromDate(*written);
    isLove = feedMessage->is_zan == "1";
    labelWidth = ui::Screen::main().bounds().width() - kFeedMessageColumns;
    const auto font = ui::Font::systemFont(13);
    const auto measure = [&](const std::string& text) { return KvrNestUtility::sizeForString(text, labelWidth, font).height; };
    const double middle = isLove ? ui::Image::named(kFeedMessageLoveIcon)->size().height : measure(contentText);
    cellHeight = measure(userNameText) + middle + measure(feedMessageTime) + kFeedMessageGaps;
}

// The stored time has no seconds: a message from 12:30:59 is aged from 12:30:00.
std::string FeedMessageViewModel::readTimeText() const
{
    const auto written = ns::DateFormatter(kFeedMessageShownTime).dateFromString(feedMessageTime);
    return written ? KvrNestUtility::getFormatReadTimeWithLong(static_cast<std::int64_t>(std::floor(written->timeIntervalSince1970()))) : "";
}

} // namespace kvr
