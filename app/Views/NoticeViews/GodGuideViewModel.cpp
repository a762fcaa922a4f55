/*
 * Turns guide notices into ready display values: each text is copied with a missing one read as
 * empty, link and icon texts pass a URL check first, and the row height is worked out once at
 * construction from the screen width and the number of guides.
 */
#include "Views/NoticeViews/GodGuideViewModel.h"

#include "DateFormatterUtil.h"
#include "Views/NoticeViews/NoticeCardStyle.h"

#include "ui/Screen.h"

#include <algorithm>

namespace kvr {

std::string GodGuideItemViewModel::urlFromText(const std::string& text)
{
    constexpr std::string_view kGuideUrlUnsafe = "\"<>\\^`{|}";
    // The cast to an unsigned byte lets UTF-8 bytes from 0x80 up pass, which a signed char would
    // fail as negative.
    const bool readable = std::all_of(text.begin(), text.end(), [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7f && kGuideUrlUnsafe.find(c) == std::string_view::npos;
    });
    return readable ? text : "";
}

GodGuideItemViewModel::GodGuideItemViewModel(const std::shared_ptr<GodGuideItemModel>& model)
{
    if (!model)
        return;
    titleText = model->title.value_or("");
    imageUrl = urlFromText(model->img_icon.value_or(""));
    linkURL = urlFromText(model->link.value_or(""));
    descriptionText = model->descriptionText.value_or("");
    isMustLook = model->must_look == "1";
}

double GodGuideViewModel::headerHeight()
{
    return (ui::Screen::main().bounds().width() - 2 * noticecard::kCardInset) * kHeaderRatio;
}

GodGuideViewModel::GodGuideViewModel(std::shared_ptr<KvrMessage> message) : kvrMessage(std::move(message))
{
    const std::size_t guides = kvrMessage ? kvrMessage->god_guides.size() : 0;
    if (kvrMessage) {
        showTimeText = DateFormatterUtil::formatterOrderCellTime(kvrMessage->create_time.value_or(""));
        showContentText = kvrMessage->context.value_or("");
    }
    // At a width of 375 with two guides this is 351 × 187 / 350 + 40 + 120, about 347.5.
    godGuideCellHeight = headerHeight() + noticecard::kTimeLineHeight + kItemStep * static_cast<double>(guides);
}

} // namespace kvr
