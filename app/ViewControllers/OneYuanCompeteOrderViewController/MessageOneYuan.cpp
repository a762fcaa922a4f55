/*
 * Copies a notice field by field into a row, with noticeTimeText turning its time into display
 * text and raw_create_time keeping the time as received.
 */
#include "ViewControllers/OneYuanCompeteOrderViewController/MessageOneYuan.h"

#include "Models/Caches/NoticeChannelArchive.h"

namespace kvr {

MessageOneYuanCompeteViewModel::MessageOneYuanCompeteViewModel(const MessageOneYuan& notice)
    : avatar(notice.avatar),
      is_can_share(notice.is_can_share),
      link_url(notice.link_url),
      msg(notice.msg),
      share_icon(notice.share_icon),
      share_title(notice.share_title),
      share_url(notice.share_url),
      create_time(noticeTimeText(notice.create_time)),
      link_title(notice.link_title),
      raw_create_time(notice.create_time)
{
}

} // namespace kvr
