/*
 * Turns one reservation record into ready-to-show texts and a row height, all computed once at
 * construction.
 */
#include "ViewControllers/PlaceholderRecordViewController/PlaceholderViewModel.h"

#include "DateFormatterUtil.h"
#include "KvrNestUtility.h"
#include "Models/Upload/PictureUrl.h"

#include "ui/Screen.h"

namespace kvr {
namespace {

// The avatar with its margins, the gap above the name and the separator.
constexpr double kPlaceholderRowFixedHeight = 91 + 8 + 1;
// Must equal the name label's font size in the cell, or the measured height won't fit the text.
constexpr double kPlaceholderNameFontSize = 14;

} // namespace

// A null record becomes an empty one, giving blank fields.
PlaceholderViewModel::PlaceholderViewModel(std::shared_ptr<const Placeholder> record)
    : placeholder(record ? std::move(record) : std::make_shared<const Placeholder>())
{
    avatarImageURL = placeholder->avatar.value_or("") + pictureurl::kThumbnailSuffix;
    nameText = placeholder->nickname.value_or("");
    timeText = DateFormatterUtil::formatterClockTime(placeholder->begin_time.value_or(""));
    zoneText = placeholder->region_name.value_or("");
    seatNumberText = placeholder->seat_no.value_or("");
    // A name measuring 17 points high gives a row of 17 + 100 = 117.
    cellHeight = KvrNestUtility::sizeForString(nameText, ui::Screen::main().bounds().width(), kPlaceholderNameFontSize).height +
                 kPlaceholderRowFixedHeight;
}

} // namespace kvr
