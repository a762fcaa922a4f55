// The recharge screen's amount: presets, the typed amount on its keypad, and the steps that follow
// every change of the amount.
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"

#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"

#include "foundation/TextValue.h"
#include "foundation/Utf16.h"

namespace kvr {

// Parsed from the rate text at each call, so nothing has to be refreshed here when that text
// changes.
Money AccountBalanceViewController::rate() const { return Money::fromText(kvrToVn_Rate); }

Money AccountBalanceViewController::balance() const
{
    return Money::fromText(MySelfSingleton::sharedInstance().kvr_balance());
}

// The amount is converted at the rate first, and an exact match counts as covered: at rate 10 an
// amount of 50 needs 500, so a balance of 500 is enough. A coupon is not taken into account.
bool AccountBalanceViewController::balanceCovers() const { return Money::fromText(money) * rate() <= balance(); }

// A text view that is not there yet counts as not editing, so callers that pass this test can use
// its text field.
bool AccountBalanceViewController::isEditingTypedAmount() const
{
    return chargeInputCashTextView_ && chargeInputCashTextView_->textfield->isEditing();
}

// Moves the selection and takes over the preset's amount. The button's tag must be a valid index
// into dataSourceArray. Nothing is redrawn here: callers follow up with amountChanged.
void AccountBalanceViewController::selectPreset(ui::Button& preset)
{
    // The old button is cleared before the new one is set, so choosing the same preset twice
    // leaves it selected.
    if (auto previous = agoButton_.lock())
        previous->setSelected(false);
    preset.setSelected(true);
    agoButton_ = std::static_pointer_cast<ui::Button>(preset.shared_from_this());
    selectedMoneyIndex = static_cast<size_t>(preset.tag());
    money = dataSourceArray[selectedMoneyIndex];
}

void AccountBalanceViewController::rechargeButtonClick(ui::Button& preset)
{
    chargeInputCashTextView_->textfield->resignFirstResponder();
    chargeInputCashTextView_->changeToGreyColor();
    selectPreset(preset);
    amountChanged();
}

void AccountBalanceViewController::amountChanged()
{
    // The method falls back before anything is redrawn, because the ticked row and the button
    // title read selectedIndex while the request sends payType. The two have to change together.
    if (!balanceCovers()) {
        selectedIndex = 0;
        payType = kPayTypes[0];
    }
    // Without a coupon, or after dropping one the new amount may not use, count the usable ones again.
    if (couponId.empty() || dropCouponBelowMinimum()) {
        // This reloads the table and refreshes the title itself, hence the return.
        updateCouponCount();
        return;
    }
    tableView_->reloadData();
    refreshRechargeButtonTitle();
}

// While a chargeable amount is being typed, it stands in for money, which changes only on commit.
std::string AccountBalanceViewController::namedAmount() const
{
    if (isEditingTypedAmount() && isChargeable(chargeInputCashTextView_->textfield->text()))
        return chargeInputCashTextView_->textfield->text();
    return money;
}

void AccountBalanceViewController::refreshRechargeButtonTitle()
{
    // Only method 2 is converted at the rate. With amount 50, rate 10 and a coupon of 5, method 2
    // shows 500 - 5 = 495.00 and the others 50 - 5 = 45.00. A coupon of 60 on method 0 gives -10,
    // shown as 0.01.
    const Money charged = Money::fromText(namedAmount()) * (selectedIndex == 2 ? rate() : Money::fromText("1")) -
                          Money::fromText(couponMoney);
    const Money shown = charged > Money() ? charged : Money::fromText("0.01");
    rechargeButton_->setTitle("支付 " + shown.fixedText(2) + localizedString("Yuan"));
}

// The typed amount -----------------------------------------------------------------------------

void AccountBalanceViewController::textFieldDidBeginEditing(ui::TextField&)
{
    if (auto previous = agoButton_.lock())
        previous->setSelected(false);
    chargeInputCashTextView_->changeToWhiteColor();
    refreshRechargeButtonTitle();
}

void AccountBalanceViewController::numberKeyBoardInput(int number)
{
    auto& field = *chargeInputCashTextView_->textfield;
    // Tested before inserting, so at the limit a further key changes nothing.
    if (ns::utf16::length(field.text()) >= kMaxTypedLength)
        return;
    field.insertText(std::to_string(number));
    if (ns::TextValue::intValue(field.text()) > kMaxTypedAmount) {
        field.setText(std::to_string(kMaxTypedAmount));
        refreshRechargeButtonTitle();
    }
}

void AccountBalanceViewController::numberKeyBoardBackspace() { chargeInputCashTextView_->textfield->deleteBackward(); }

bool AccountBalanceViewController::isChargeable(std::string_view typed)
{
    const auto amount = Money::fromTypedText(typed);
    return amount && *amount > Money() && *amount <= Money::fromText(std::to_string(kMaxTypedAmount));
}

void AccountBalanceViewController::numberKeyBoardFinish() { commitTypedAmount(); }

// Returns false only for text that is present but not chargeable, which stops clickRechargeButton.
// Empty text is no refusal: the last preset, if its button still exists, is selected again.
bool AccountBalanceViewController::commitTypedAmount()
{
    auto& field = *chargeInputCashTextView_->textfield;
    // Editing ends first, so that the title made by amountChanged names money and not the field's
    // text.
    field.resignFirstResponder();
    const auto previous = agoButton_.lock();
    const bool refused = !field.text().empty() && !isChargeable(field.text());
    if (!isChargeable(field.text())) {
        // Text from elsewhere than the keypad (a paste, a keyboard) may be no amount at all, or
        // one of fractions of a cent: the user hears why, and the field is emptied, so that it
        // never shows a sum beside a button that names the last preset.
        if (refused) {
            KvrNestUtility::showTextHudInView(view().get(), true, kNotChargeableText, kNotChargeableSeconds);
            field.setText("");
        }
        chargeInputCashTextView_->changeToGreyColor();
        if (previous)
            selectPreset(*previous);
    } else {
        // The preset loses its highlight but stays in agoButton_, so cashGoBack or a later refused
        // entry can return to it.
        if (previous)
            previous->setSelected(false);
        selectedMoneyIndex = kNotFound;
        money = field.text();
    }
    amountChanged();
    return !refused;
}

// Abandons typing in favour of the last preset. If that button is gone, money keeps its value.
void AccountBalanceViewController::cashGoBack()
{
    chargeInputCashTextView_->textfield->resignFirstResponder();
    chargeInputCashTextView_->changeToGreyColor();
    if (auto previous = agoButton_.lock())
        selectPreset(*previous);
    amountChanged();
}

void AccountBalanceViewController::rechargeViewTapAction()
{
    // Without this test, a tap after a typed amount was committed would replace that amount with
    // the last preset.
    if (isEditingTypedAmount())
        cashGoBack();
}

void AccountBalanceViewController::scrollViewWillBeginDragging(ui::ScrollView&)
{
    if (isEditingTypedAmount())
        cashGoBack();
}

} // namespace kvr
