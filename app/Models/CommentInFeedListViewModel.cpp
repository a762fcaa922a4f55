/*
 * Prepares one preview line of a feed comment: the capped writer's name, the optional reply
 * prefix, the joined text and the row height. The constructor builds the prefix before the joined
 * text and measures that text last, because each step uses the one before. The writer's name is
 * not part of the measured text.
 */
#include "Models/CommentInFeedListViewModel.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"

#include "foundation/Utf16.h"
#include "ui/Font.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kPreviewLineInset = 42;
constexpr double kPreviewOneLineHeight = 25;
constexpr double kPreviewTwoLineHeight = 42;

std::size_t previewNameLimit(ui::DeviceSizeClass sizeClass)
{
    switch (sizeClass) {
    case ui::DeviceSizeClass::Inch3_5:
    case ui::DeviceSizeClass::Inch4:
        return 6;
    case ui::DeviceSizeClass::Inch5_5:
        return 15;
    default:
        return 10;
    }
}

} // namespace

namespace feedcomment {

std::string cappedCommenterName(const std::optional<std::string>& replyerToken, const std::optional<std::string>& nickname)
{
    const auto name = KvrNestUtility::getAliasNameWithUserToken(replyerToken.value_or(""), nickname).value_or("");
    const auto limit = previewNameLimit(ui::Screen::main().sizeClass());
    // Only a longer name is cut: with a limit of 10, a name of 10 units stays whole and one of 11
    // becomes 10 units plus "...".
    return ns::utf16::length(name) > limit ? ns::utf16::prefix(name, limit) + "..." : name;
}

} // namespace feedcomment

CommentInFeedListViewModel::CommentInFeedListViewModel(std::shared_ptr<FeedListComment> source)
    : comment(source ? std::move(source) : std::make_shared<FeedListComment>())
{
    const auto& screen = ui::Screen::main();
    userNameText = feedcomment::cappedCommenterName(comment->replyer_token, comment->replyer_nickname);
    const auto repliedTo = comment->to_user_nickname.value_or("");
    if (!repliedTo.empty())
        commentReplayUserText = localizedString("Replay") + repliedTo;
    // An absent flag compares unequal to "1", so it counts as no reward.
    reward = comment->is_dashang == "1";
    const auto content = comment->content.value_or("");
    commentTextForlist = commentReplayUserText.empty() ? content : commentReplayUserText + ":" + content;
    const double width = screen.bounds().width() - kPreviewLineInset;
    const auto font = ui::Font::systemFont(14);
    const double textHeight = KvrNestUtility::sizeForString(commentTextForlist, width, font).height;
    // A short sample in the same font and width gives the height of one line; anything taller gets
    // the two-line height, however many lines it would need.
    const double oneLine = KvrNestUtility::sizeForString("xx", width, font).height;
    commentCellHeightForlist = textHeight > oneLine ? kPreviewTwoLineHeight : kPreviewOneLineHeight;
}

} // namespace kvr
