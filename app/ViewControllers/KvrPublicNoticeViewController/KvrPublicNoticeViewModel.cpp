/*
 * Turns a notice into the texts and the height its table row needs, so that the list needn't
 * measure text while scrolling.
 */
#include "ViewControllers/KvrPublicNoticeViewController/KvrPublicNoticeViewModel.h"

#include "DateFormatterUtil.h"
#include "KvrNestUtility.h"

#include "ui/Screen.h"

#include <cmath>

namespace kvr {

KvrPublicNoticeViewModel::KvrPublicNoticeViewModel(std::shared_ptr<KvrPublicNotice> notice) : kvrPublicNotice(std::move(notice))
{
    // A row without a notice keeps empty texts and height 0.
    if (!kvrPublicNotice)
        return;
    showTimeText = DateFormatterUtil::formatterOrderCellTime(kvrPublicNotice->create_time.value_or(""));
    showContentText = kvrPublicNotice->content.value_or("");
    const double width = ui::Screen::main().bounds().width() - 48;
    // A text measured at 33.4 gives 34 + 64 = 98.
    cellHeight = std::ceil(KvrNestUtility::sizeForString(showContentText, width, ui::Font::systemFont(14)).height) + 64;
}

} // namespace kvr
