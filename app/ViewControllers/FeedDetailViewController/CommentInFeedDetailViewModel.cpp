/*
 * Turns one comment into the strings and row height that the comment cell shows. The constructor
 * fills the texts first and measures last, because the height comes from shownText(), which joins
 * the reply prefix and the content. The age is left to readTimeText(), which works it out at each
 * call, so it does not freeze at construction.
 */
#include "ViewControllers/FeedDetailViewController/CommentInFeedDetailViewModel.h"

#include "KvrNestUtility.h"
#include "Models/CommentInFeedListViewModel.h"
#include "Models/Upload/PictureUrl.h"
#include "Resources/LocalizedString.h"

#include "foundation/DateFormatter.h"
#include "ui/Font.h"
#include "ui/Screen.h"

#include <cmath>

namespace kvr {
namespace {

constexpr double kFeedDetailCommentLeft = 57;
constexpr double kFeedDetailCommentGap = 14;
constexpr double kFeedDetailCommentRight = 8;
constexpr double kFeedDetailCommentLineInset = 16;
constexpr double kFeedDetailCommentPadding = 6.5;
// Equals the cell's own offsets for the text's top, 6.5 + 9.5 + 11 = 27; change them together or
// the rows get the wrong height.
constexpr double kFeedDetailCommentTextTop = 27;
constexpr double kFeedDetailCommentFont = 13;

} // namespace

// A null source is replaced by an empty Comment, so `comment` can be dereferenced from here on.
CommentInFeedDetailViewModel::CommentInFeedDetailViewModel(std::shared_ptr<Comment> source)
    : comment(source ? std::move(source) : std::make_shared<Comment>())
{
    userNameText = feedcomment::cappedCommenterName(comment->replyer_token, comment->replyer_nickname);
    userAvatarURL = comment->replyer_avatar.value_or("") + pictureurl::kThumbnailSuffix;
    commentContentText = comment->content.value_or("");
    if (const auto repliedTo = comment->to_user_nickname.value_or(""); !repliedTo.empty())
        commentReplayUserText = localizedString("Replay") + repliedTo;
    commentTimeText = comment->create_time.value_or("");
    reward = comment->is_dashang == "1";

    const auto font = ui::Font::systemFont(kFeedDetailCommentFont);
    const double textHeight = KvrNestUtility::sizeForString(shownText(), contentWidth(), font).height;
    // The height of "xx" stands for one line of this font. If a line is 16 high, a text of 32
    // gives 32 + 27 + 6.5 = 65.5, while a text of 16 gives 37 + 2 * 6.5 = 50, where the avatar
    // decides.
    const double oneLine = KvrNestUtility::sizeForString("xx", ui::Screen::main().bounds().width() - kFeedDetailCommentLineInset, font).height;
    commentCellHeight = textHeight > oneLine ? textHeight + kFeedDetailCommentTextTop + kFeedDetailCommentPadding
                                             : kAvatarSide + 2 * kFeedDetailCommentPadding;
}

std::string CommentInFeedDetailViewModel::shownText() const
{
    return commentReplayUserText.empty() ? commentContentText : commentReplayUserText + ":" + commentContentText;
}

std::string CommentInFeedDetailViewModel::readTimeText() const
{
    const auto written = ns::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(commentTimeText);
    if (!written)
        return "";
    return KvrNestUtility::getFormatReadTimeWithLong(static_cast<std::int64_t>(std::floor(written->timeIntervalSince1970())));
}

double CommentInFeedDetailViewModel::contentWidth()
{
    // On a screen 320 wide this leaves 320 - 57 - 37 - 14 - 8 = 204.
    return ui::Screen::main().bounds().width() - kFeedDetailCommentLeft - kAvatarSide - kFeedDetailCommentGap - kFeedDetailCommentRight;
}

} // namespace kvr
