#pragma once
// The row model of a withdrawal notice ("created_withdraw"): every text of the withdrawal row, the
// width of its label column and the row's height, worked out once when the model is made, at the
// screen width of that moment. The four row names share one column, as wide as "Withdraw Money:"
// in the 14-pt system font. The bank row shows the card number with every digit but the last four
// hidden; the notice itself keeps the number as received.
#include "Models/KvrMessage.h"

#include <memory>
#include <string>

namespace kvr {

class WithdrawViewModel {
public:
    /// `initWithWithdraw:` with the notice; a notice without its withdrawal gives empty values.
    explicit WithdrawViewModel(std::shared_ptr<KvrMessage> message);

    /// `number` with every digit but the last four replaced by "*"; other characters stay.
    static std::string maskedCardNumber(const std::string& number);

    const std::shared_ptr<KvrMessage> kvrMessage;
    std::string timeText;
    std::string titleText;
    std::string contentText;
    std::string withdrawMoneyStaticText;
    std::string withdrawMoneyText;
    std::string withdrawCreateTimeStaticText;
    std::string withdrawCreateTimeText;
    std::string withdrawBankStaticText;
    std::string withdrawBankText;
    std::string withdrawExpectedTimeStaticText;
    std::string withdrawExpectedTimeText;
    double withdrawMoneyStaticTextWidth = 0;
    double withdrawTimeStaticTextWidth = 0;
    double withdrawBankStaticTextWidth = 0;
    double withdrawExpectedTimeStaticTextWidth = 0;
    /// title + 52 + 12 + 0.5 + 12 + content + 12 + the four values with 8 between + 12 + 1, unrounded.
    double cellHeight = 0;
};

} // namespace kvr
