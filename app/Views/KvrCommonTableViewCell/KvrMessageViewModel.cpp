/*
 * Turns a message into the strings and the height a plain notice row needs. A missing message or
 * missing text gives an empty string, which is still measured, so the height never falls below the
 * fixed 64.
 */
#include "Views/KvrCommonTableViewCell/KvrMessageViewModel.h"

#include "DateFormatterUtil.h"
#include "KvrNestUtility.h"

#include "ui/Screen.h"

#include <cmath>

namespace kvr {
namespace {

constexpr double kPlainNoticeTimeHeight = 40;
constexpr double kPlainNoticeTextPadding = 24;
constexpr double kPlainNoticeSideInsets = 48;

std::string plainNoticeText(const std::shared_ptr<KvrMessage>& message)
{
    return message ? message->context.value_or("") : "";
}

double plainNoticeHeight(const std::string& text)
{
    // At a screen width of 375 the text wraps at 327; a text 33.4 high gives 34 + 40 + 24 = 98.
    const double width = ui::Screen::main().bounds().width() - kPlainNoticeSideInsets;
    return std::ceil(KvrNestUtility::sizeForString(text, width, ui::Font::systemFont(14)).height) + kPlainNoticeTimeHeight +
           kPlainNoticeTextPadding;
}

} // namespace

// Members are initialised in the order the class declares them, and later ones read earlier ones:
// the message must come before both strings, and the text before the height.
KvrMessageViewModel::KvrMessageViewModel(std::shared_ptr<KvrMessage> message)
    : kvrMessage(std::move(message)),
      showContentText(plainNoticeText(kvrMessage)),
      showTimeText(kvrMessage ? DateFormatterUtil::formatterOrderCellTime(kvrMessage->create_time.value_or("")) : ""),
      feedCellHeight(plainNoticeHeight(showContentText))
{
}

} // namespace kvr
