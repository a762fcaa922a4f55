// The withdraw screen's amount: the keypad, the checks on submit and the application's reply.
#include "ViewControllers/GetCashViewController/GetCashViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/WalletRequests.h"
#include "Payments/PayingScreen.h"
#include "Money.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/GetCashViewController/MemberInfoRefreshing.h"

#include "foundation/Log.h"
#include "foundation/PrintableText.h"
#include "ui/AlertView.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

// Refused checks and the success notice share this time. The application's reply has two more: 1
// second for the refusal code and 1.5 for any other failure code.
constexpr double kGetCashCheckSeconds = 0.5;
constexpr double kGetCashRefusedSeconds = 1;
constexpr double kGetCashFailedSeconds = 1.5;
// In whole yuan. The refusal text in submitButtonAction spells the same 100 out, so the two must
// change together.
constexpr int kGetCashSmallest = 100;

/// The amount of the field: nothing typed is 0; text that is no plain number is no amount.
std::optional<Money> getCashTypedAmount(const std::string& text)
{
    // Because an empty field counts as 0, submitting it is refused by the minimum check, not by
    // the check for text that is no amount.
    return text.empty() ? Money() : Money::fromTypedText(text);
}

} // namespace

// --- The keypad ---------------------------------------------------------------------------------

bool GetCashViewController::textFieldShouldBeginEditing(ui::TextField& field)
{
    // Each edit starts from an empty field. Finishing leaves the two-decimal form there, and
    // digits inserted after "100.00" would only lengthen its decimals.
    field.setText("");
    return true;
}

void GetCashViewController::numberKeyBoardInput(int number) { textfield()->insertText(std::to_string(number)); }

// The keys insert without judging the text, so a second point is not stopped here. The text is
// first parsed on finish or submit.
void GetCashViewController::numberKeyBoardAddFloat() { textfield()->insertText("."); }

void GetCashViewController::numberKeyBoardBackspace()
{
    if (!textfield()->text().empty())
        textfield()->deleteBackward();
}

void GetCashViewController::numberKeyBoardFinish()
{
    // An empty field comes out of this as zero with two decimals, since getCashTypedAmount gives
    // an amount for it.
    textfield()->resignFirstResponder();
    // Text that is no amount stays as typed, for the submit to refuse.
    if (const auto amount = getCashTypedAmount(textfield()->text()))
        textfield()->setText(amount->fixedText(2));
}

// --- Submitting ---------------------------------------------------------------------------------

void GetCashViewController::submitButtonAction()
{
    auto& session = MySelfSingleton::sharedInstance();
    if (session.bank_name().empty() || session.bank_card_no().empty()) {
        auto alert = std::make_shared<ui::AlertView>("信息不全", "请先完善提现信息", std::weak_ptr<ui::AlertViewDelegate>{},
                                                     localizedString("Confirm"));
        alert->show();
        return;
    }
    // Set by showConfirmation once an application has succeeded. From then on the same button
    // leaves the screen and sends no second application.
    if (isOK) {
        auto* navigation = navigationController();
        if (!navigation)
            return;
        const auto& stack = navigation->viewControllers();
        // The screen below is the one that opened this one.
        if (stack.size() >= 2) {
            // The opener is told before the pop, while this screen is still on top and the second
            // from the end is the one below. An opener without this interface is simply returned
            // to.
            if (auto opener = std::dynamic_pointer_cast<MemberInfoRefreshing>(stack[stack.size() - 2]))
                opener->godIncomeSettingsShouldPush(true);
        }
        navigation->popViewController(true);
        return;
    }
    const auto refuse = [this](const char* message) { KvrNestUtility::showTextHudInView(view().get(), true, message, kGetCashCheckSeconds); };
    const auto typed = getCashTypedAmount(textfield()->text());
    if (!typed) {
        refuse("请输入正确的提现金额");
        return;
    }
    // This one text is shown, checked and sent. The amount is read back from it, so the checks
    // judge what the request will carry and not further decimals the user typed.
    const std::string amountText = typed->fixedText(2);
    textfield()->setText(amountText);
    const Money amount = Money::fromText(amountText);
    // The first check that fails picks the message: 95 is refused here as too small, though it is
    // no multiple of 10 either. Exactly 100 passes.
    if (amount < Money::fromText(std::to_string(kGetCashSmallest))) {
        refuse("输入金额小于100元");
        return;
    }
    // The balance goes through the same two-decimal form, so both sides compare at equal
    // precision. Withdrawing the whole balance is allowed.
    if (amount > Money::fromText(Money::fromText(session.kvr_balance()).fixedText(2))) {
        refuse("不可超过总余额");
        return;
    }
    // 125 leaves 5 and is refused; 120 leaves 0 and goes on.
    if (amount.wholePart() % 10 != 0) {
        refuse("请输入10的倍数");
        return;
    }
    view()->endEditing(true);
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<ApplyGetCashRequest>(session.token(), amountText);
    // The failure handler holds the screen weakly: the failure is logged either way, but the view
    // is touched only if the screen still exists.
    request->start([arrived = ui::weakCall(this, &GetCashViewController::applyArrived)](
                       const std::shared_ptr<net::Request>& done) { arrived(done->responseJSONObject()); },
                   [weak = std::weak_ptr<ui::ViewController>(shared_from_this())](const std::shared_ptr<net::Request>& failed) {
                       KVR_LOGW("ApplyGetCash failed: HTTP {}", failed->responseStatusCode());
                       if (auto self = weak.lock())
                           paymentRequestFailed(self->view().get());
                   });
}

void GetCashViewController::applyArrived(const nlohmann::json& reply)
{
    // The spinner goes first, because hiding all HUDs after the notice was shown would take the
    // notice away too.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto result = KvrResult::fromReply(reply);
    if (result.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, "提现成功", kGetCashCheckSeconds);
        showConfirmation();
        return;
    }
    // This code shows its message without a log entry; other failures are logged as well. Neither
    // path touches isOK or the field, so the user can submit again.
    if (result.code == ApplyGetCashRequest::kCodeRefused) {
        KvrNestUtility::showTextHudInView(view().get(), true, result.msg, kGetCashRefusedSeconds);
        return;
    }
    KVR_LOGW("ApplyGetCash refused with code {}: {}", ns::printable(result.code), ns::printable(result.msg));
    KvrNestUtility::showTextHudInView(view().get(), true, result.msg, kGetCashFailedSeconds);
}

void GetCashViewController::showConfirmation()
{
    // Set before the reload, so that rows built by it already find the confirmed state.
    isOK = true;
    textfield()->resignFirstResponder();
    tableView()->reloadData();
    tipOneLabel()->setAttributedText(std::nullopt);
    tipOneLabel()->setText("");
    tipTowLaebl()->setText("");
    submitButton()->setTitle(localizedString("Finish"));
    // Both states get the title, so the button reads the same while it is pressed.
    submitButton()->setTitle(localizedString("Finish"), ui::ControlState::Highlighted);
    view()->setNeedsLayout();
}

} // namespace kvr
