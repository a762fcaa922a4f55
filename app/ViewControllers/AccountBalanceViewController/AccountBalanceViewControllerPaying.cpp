// The recharge screen's table, its pay methods and the recharge request.
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/WalletRequests.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Views/PayModeTableViewCell/PayModeTableViewCell.h"

#include "foundation/Log.h"
#include "ui/WeakCall.h"

#include <limits>

namespace kvr {
namespace {

constexpr char kPayCellIdentifier[] = "PayCell";
constexpr double kPayRowHeight = 50;
constexpr double kPayHeaderHeight = 22;
// The row number is also the method's selectedIndex, so this must agree with the 2 tested in
// refreshRechargeButtonTitle.
constexpr size_t kBalanceRow = 2;
constexpr double kPayMessageSeconds = 1.5;
// For floating-point types min() is the smallest positive normal value, about 2.2e-308, not the
// most negative one. The height is thus above zero but takes no visible room.
const double kNoPayHeight = std::numeric_limits<double>::min();

/// The balance row's detail: what is missing, or what the balance pays, never less than 0.01.
std::string balanceDetail(const Money& balance, const Money& rate, const Money& need, const Money& coupon)
{
    // Coverage is judged before the coupon is subtracted. With need 500 and coupon 5, a balance of
    // 600 gives 495.00 to pay, and a balance of 300 gives 500 - 300 - 5 = 195.00 missing. A
    // balance of 498 still counts as short: the rest is -3, shown as 0.01.
    const bool covered = need <= balance;
    const Money rest = covered ? need - coupon : need - balance - coupon;
    const Money shown = rest > Money::fromText("0.01") ? rest : Money::fromText("0.01");
    return "(余额" + balance.fixedText(2) + "元, 比率" + rate.fixedTextHalfEven(0) + ":1, " +
           (covered ? "需支付" : "还差") + shown.fixedText(2) + "元)";
}

} // namespace

long AccountBalanceViewController::numberOfRows(ui::TableView&, long section)
{
    if (section == 0)
        return 1;
    // The balance row needs both a member account screen and a known rate. It comes last, so
    // leaving it out does not shift the numbers of the other two methods.
    return !isKVRBalance_ && !getRateFail ? 3 : 2;
}

std::shared_ptr<ui::TableViewCell> AccountBalanceViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    return path.section == 0 ? couponCell(table) : payMethodCell(table, static_cast<size_t>(path.row));
}

std::optional<double> AccountBalanceViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // Zero height goes with the hidden cell from couponCell, so an empty list leaves no gap.
    if (path.section == 0)
        return couponListArray.empty() ? 0 : 56;
    return kPayRowHeight;
}

std::optional<double> AccountBalanceViewController::heightForHeader(ui::TableView&, long section)
{
    return section == 0 ? kNoPayHeight : kPayHeaderHeight;
}

std::optional<double> AccountBalanceViewController::heightForFooter(ui::TableView&, long) { return kNoPayHeight; }

std::shared_ptr<ui::View> AccountBalanceViewController::viewForHeader(ui::TableView& table, long section)
{
    auto header = std::make_shared<ui::View>();
    // The coupon section has no title: it gets a blank view at a height too small to see.
    if (section == 0)
        return header;
    header->setBackgroundColor(ui::Color::white(0.973));
    auto title = std::make_shared<ui::Label>(ui::Rect{0, 0, table.bounds().width(), kPayHeaderHeight});
    title->setTextColor(ui::Color::white(0.608));
    title->setFont(ui::Font::systemFont(12));
    title->setText("    " + localizedString("Method of payment"));
    header->addSubview(title);
    return header;
}

std::shared_ptr<ui::TableViewCell> AccountBalanceViewController::payMethodCell(ui::TableView& table, size_t row)
{
    auto reused = std::dynamic_pointer_cast<PayModeTableViewCell>(table.dequeueReusableCell(kPayCellIdentifier));
    auto cell = reused ? reused
                       : std::make_shared<PayModeTableViewCell>(ui::TableViewCellStyle::Value1, kPayCellIdentifier);
    cell->config();
    // The tick is worked out only when the cell is built, so a change of selectedIndex needs a
    // reload to show.
    const bool ticked = row == selectedIndex;
    if (row != kBalanceRow) {
        cell->payImg->setImage(ui::Image::named(row == 0 ? "wechat" : "iconfont-alipay"));
        cell->payName->setText(localizedString(row == 0 ? "wechatPay" : "alibabaPay"));
        cell->setPlainState(ticked);
        return cell;
    }
    cell->payImg->setImage(ui::Image::named(PayModeTableViewCell::kBalanceIcon));
    cell->payName->setText(localizedString("KVR Balance"));
    // Uses the committed amount, so the detail does not follow text that is still being typed,
    // unlike the button title.
    const Money need = Money::fromText(money) * rate();
    cell->setBalanceState(balanceDetail(balance(), rate(), need, Money::fromText(couponMoney)), balanceCovers(), ticked);
    cell->balanceDetailLabel->setTextColor(ui::Color::white(0.608));
    return cell;
}

void AccountBalanceViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    // Typing is given up first, so the coupon chooser and the coverage test below work with the
    // preset's amount where there is one.
    if (isEditingTypedAmount())
        cashGoBack();
    if (path.section == 0)
        chooseCoupon();
    else
        choosePayMethod(static_cast<size_t>(path.row));
    table.deselectRow(path, true);
}

void AccountBalanceViewController::choosePayMethod(size_t row)
{
    // A balance that is too small makes the tap do nothing, and the former method stays ticked.
    // amountChanged applies the same rule when the amount grows after the choice.
    if (row == kBalanceRow && !balanceCovers())
        return;
    selectedIndex = row;
    payType = kPayTypes[selectedIndex];
    tableView_->reloadData();
    refreshRechargeButtonTitle();
}

// Recharging -----------------------------------------------------------------------------------

void AccountBalanceViewController::clickRechargeButton()
{
    // A tap while an amount is being typed pays that amount, once it is taken, and only while the
    // button still names what is then sent (a coupon the amount no longer reaches is dropped).
    if (isEditingTypedAmount()) {
        // A copy, because committing may rewrite the title. Say 20 is typed with a coupon of 5
        // that needs 50, and the button reads 15.00. The commit drops the coupon, the title
        // becomes 20.00, and nothing is sent until the user taps again.
        const std::string named = rechargeButton_->currentTitle();
        if (!commitTypedAmount() || rechargeButton_->currentTitle() != named)
            return;
    }
    // Only method 0 depends on the messenger, and the check comes before any request is sent.
    if (payType == kPayTypes[0] && messengerMissing(view().get()))
        return;
    if (isKVRBalance_)
        rechargeKVRRequest();
    else
        rechargeRequest();
}

void AccountBalanceViewController::rechargeKVRRequest()
{
    // The amount goes out as entered, neither converted at the rate nor reduced by the coupon,
    // whose value and id travel beside it. rechargeRequest does the same.
    sendRecharge(std::make_shared<KvrLocalAccountRechargeRequest>(MySelfSingleton::sharedInstance().token(), money, "0", payType,
                                                                   couponMoney, couponId));
}

void AccountBalanceViewController::rechargeRequest()
{
    sendRecharge(std::make_shared<RechargeRequest>(MySelfSingleton::sharedInstance().token(), money, "0", payType, couponMoney, couponId));
}

// Common path of both recharge requests: the progress display goes up before the start, and the
// reply or the failure is handed to rechargeArrived or rechargeFailed.
void AccountBalanceViewController::sendRecharge(const std::shared_ptr<KVRZPRRequest>& request)
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    const auto arrived = ui::weakCall(this, &AccountBalanceViewController::rechargeArrived);
    const auto failedHere = ui::weakCall(this, &AccountBalanceViewController::rechargeFailed);
    // The method name is copied for the log, so the failure handler need not hold on to the
    // request that owns it.
    request->start(
        [arrived](const std::shared_ptr<net::Request>& done) { arrived(done->responseJSONObject()); },
        [failedHere, method = request->methodName()](const std::shared_ptr<net::Request>& failed) {
            KVR_LOGW("{} failed: HTTP {}", method, failed->responseStatusCode());
            failedHere();
        });
}

void AccountBalanceViewController::hideRechargeHud() { KvrNestUtility::hideHudInView(view().get()); }

void AccountBalanceViewController::rechargeFailed() { paymentRequestFailed(view().get()); }

void AccountBalanceViewController::rechargeArrived(const nlohmann::json& reply)
{
    // Taken down before the result is examined, so a refusal and a success both clear it.
    hideRechargeHud();
    const auto result = KvrResult::fromReply(reply);
    if (!result.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, result.msg, kPayMessageSeconds);
        return;
    }
    // Methods 0 and 1 pass the reply's result on to a further payment step. The balance falls to
    // the default and goes straight to the success screen.
    switch (selectedIndex) {
    case 0: wxRechargeWithArg(result.result); break;
    case 1: alipayRechargeWithArg(result.result); break;
    default: openPaySuccess(); break;
    }
}

} // namespace kvr
