/*
 * Turns a received notice into a card ready for display and archiving. The time text and the row
 * height are worked out once, in the constructor, and the time as received is kept beside its
 * text.
 */
#include "ViewControllers/MessageOfficialNotifyViewController/MessageOfficialNotifyViewModel.h"

#include "KvrNestUtility.h"
#include "Models/Caches/NoticeChannelArchive.h"

#include "ui/Screen.h"

namespace kvr {

MessageOfficialNotifyViewModel::MessageOfficialNotifyViewModel(const MessageOfficialNotify& notify)
    : avatar(notify.avatar),
      is_can_share(notify.is_can_share),
      link_url(notify.link_url),
      msg(notify.msg),
      share_icon(notify.share_icon),
      share_title(notify.share_title),
      share_url(notify.share_url),
      create_time(noticeTimeText(notify.create_time)),
      raw_create_time(notify.create_time),
      link_title(notify.link_title),
      officialNotifyCellHeight(cellHeight(notify.msg.value_or(""), notify.link_url.value_or("")))
{
}

// Adds the text's height, the fixed padding and, only with a link, the entry. A text 34 points
// high gives 34 + 64 = 98 without a link and 143 with one.
double MessageOfficialNotifyViewModel::cellHeight(const std::string& msg, const std::string& linkUrl)
{
    const double width = ui::Screen::main().bounds().width() - 24;
    // The font has to stay the same as that of the cell's announcementLabel_.
    const double text = KvrNestUtility::sizeForString(msg, width, ui::Font::systemFont(14)).height;
    return text + kCardPadding + (linkUrl.empty() ? 0 : kEntranceHeight);
}

} // namespace kvr
