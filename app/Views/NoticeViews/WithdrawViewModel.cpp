/*
 * Turns a withdrawal notice into finished display texts and then measures them, so the row itself
 * only has to copy and place. The constructor does it all in one pass: texts first, then the name
 * column's width, then the height, since each step reads the one before. Changing a text
 * afterwards does not update `cellHeight`.
 */
#include "Views/NoticeViews/WithdrawViewModel.h"

#include "DateFormatterUtil.h"
#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"

#include "ui/Screen.h"

#include <array>
#include <cctype>

namespace kvr {
namespace {

constexpr double kWithdrawRowSideInsets = 48;
constexpr double kWithdrawRowNameGap = 8;
// The parts that don't depend on text add up to 125.5. A change to the row's spacing has to be
// repeated here, or the height no longer fits the layout.
constexpr double kWithdrawRowFixedHeight = 52 + 12 + 0.5 + 12 + 12 + 8 + 8 + 8 + 12 + 1;
constexpr std::size_t kWithdrawShownCardDigits = 4;

double withdrawTextHeight(const std::string& text, double width, const ui::Font& font)
{
    return KvrNestUtility::sizeForString(text, width, font).height;
}

} // namespace

std::string WithdrawViewModel::maskedCardNumber(const std::string& number)
{
    // The digits are counted first because separators must not use up the four that stay visible:
    // "6222 0012 3456" has 12 digits and becomes "**** **** 3456".
    std::size_t digitsLeft = 0;
    for (const char c : number)
        digitsLeft += std::isdigit(static_cast<unsigned char>(c)) ? 1 : 0;
    std::string masked = number;
    for (char& c : masked) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            continue;
        // Compares before decrementing, so the digit met with 5 left is hidden and the one with 4
        // left is shown. Four digits or fewer stay as they are.
        if (digitsLeft-- > kWithdrawShownCardDigits)
            c = '*';
    }
    return masked;
}

WithdrawViewModel::WithdrawViewModel(std::shared_ptr<KvrMessage> message) : kvrMessage(std::move(message))
{
    const Withdraw empty;
    // Reads the member, as the parameter has already been moved from.
    const Withdraw& withdraw = kvrMessage && kvrMessage->withdraw_model ? *kvrMessage->withdraw_model : empty;
    timeText = kvrMessage ? DateFormatterUtil::formatterOrderCellTime(kvrMessage->create_time.value_or("")) : "";
    titleText = localizedString("Withdraw");
    contentText = kvrMessage ? kvrMessage->context.value_or("") : "";
    withdrawMoneyStaticText = localizedString("Withdraw Money:");
    withdrawMoneyText = withdraw.cash.value_or("");
    withdrawCreateTimeStaticText = localizedString("Withdraw Time:");
    withdrawCreateTimeText = DateFormatterUtil::formatDateToChinese(withdraw.create_time.value_or(""));
    withdrawBankStaticText = localizedString("Withdraw Type:");
    withdrawBankText = withdraw.bank_name.value_or("") + "(" + maskedCardNumber(withdraw.bank_card_no.value_or("")) + ")";
    const std::string status = withdraw.status.value_or("");
    if (status == "1") {
        withdrawExpectedTimeStaticText = localizedString("Expected To the Account Time:");
        withdrawExpectedTimeText = DateFormatterUtil::formatDateToChinese(withdraw.expect_pay_time.value_or(""));
    } else {
        withdrawExpectedTimeStaticText = localizedString("To the Account Time:");
        // Status "2" takes the approval time; any other value except "1", a missing status
        // included, falls back to the creation time.
        const auto& arrival = status == "2" ? withdraw.approve_time : withdraw.create_time;
        withdrawExpectedTimeText = DateFormatterUtil::formatDateToChinese(arrival.value_or(""));
    }
    const ui::Font rowFont = ui::Font::systemFont(14);
    const double nameWidth = KvrNestUtility::widthForString(withdrawMoneyStaticText, rowFont);
    withdrawMoneyStaticTextWidth = withdrawTimeStaticTextWidth = withdrawBankStaticTextWidth = withdrawExpectedTimeStaticTextWidth =
        nameWidth;

    const double width = ui::Screen::main().bounds().width() - kWithdrawRowSideInsets;
    const ui::Font bodyFont = KvrNestUtility::getFontForDeviceSize();
    // Values wrap beside the name column: on a screen 375 wide with names 100 wide, 375 - 48 - 8 -
    // 100 leaves 219.
    const double valueWidth = width - kWithdrawRowNameGap - nameWidth;
    cellHeight = withdrawTextHeight(titleText, width, bodyFont) + withdrawTextHeight(contentText, width, bodyFont) +
                 kWithdrawRowFixedHeight;
    for (const auto* value : std::array{&withdrawMoneyText, &withdrawCreateTimeText, &withdrawBankText, &withdrawExpectedTimeText})
        cellHeight += withdrawTextHeight(*value, valueWidth, rowFont);
}

} // namespace kvr
