/*
 * Shows the paid amount with a single Confirm button, and from there either leaves or resubmits a
 * pending order. Confirm reads a stored flag and may raise an alert; the alert's answer comes back
 * through clickedButtonAtIndex, which sends the request, and confirmArrived sorts the reply into
 * success, low balance or a message. On low balance a second alert can open the recharge screen
 * with the same order arguments. The caller has to set payMoney before the view loads and the
 * order arguments before Confirm is used.
 */
#include "ViewControllers/PaySuccessViewController/PaySuccessViewController.h"

#include "KvrNestUtility.h"
#include "KvrServiceAccounts.h"
#include "KvrUserKeys.h"
#include "Vender/CloudMessage/KvrMessage/OrderRequestConversation.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Money.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"

#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "foundation/UserDefaults.h"
#include "services/im/ChatClient.h"
#include "ui/BarButtonItem.h"
#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kPayMessageSeconds = 0.5;
// Sent with each resubmission in place of the "paytype" held in the arguments, which is only
// passed along to the recharge screen.
constexpr char kBalancePayType[] = "3";

std::shared_ptr<ui::Label> centredLabel(std::string text, double fontSize, ui::Color colour)
{
    auto label = ui::Label::make(ui::Font::systemFont(fontSize), colour, ui::TextAlignment::Center);
    label->setText(std::move(text));
    return label;
}

} // namespace

void PaySuccessViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Pay Success"));
    edgesForExtendedLayout = ui::RectEdge::None;
    // No way back but Confirm: an empty item in place of the back button.
    navigationItem().setLeftBarButtonItem(
        ui::BarButtonItem::withCustomView(std::make_shared<ui::Button>(ui::Rect{0, 0, 30, 30})));
    view()->setBackgroundColor(ui::Color::white(0.973));

    backgroundView_ = std::make_shared<ui::View>();
    backgroundView_->setBackgroundColor(ui::Color::whiteColor());
    // Each view joins its parent before its constraints are made, since equalToSuperview() needs a
    // superview to refer to.
    view()->addSubview(backgroundView_);
    backgroundView_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().top().equalToSuperview();
        make.height().equalTo(215);
    });
    payImg_ = std::make_shared<ui::ImageView>(ui::Image::named("paysuccess"));
    payLabel_ = centredLabel(localizedString("Pay Success"), 19, themeColor());
    promptLabel_ = centredLabel(localizedString("Waiting For Three minutes"), 12, ui::Color::white(0.608));
    payNumLabel_ = centredLabel("", 33, hexcolor::colorWithHex(0xF5A623));
    // payMoney is read once, here, so a later change does not reach the label. The unit gets its
    // own smaller font: "50" shows as a large 50 followed by 元 at size 20.
    ui::AttributedString amount(payMoney);
    amount.append(ui::TextRun("元", ui::Font::systemFont(20)));
    payNumLabel_->setAttributedText(amount);
    for (const std::shared_ptr<ui::View>& part :
         std::initializer_list<std::shared_ptr<ui::View>>{payImg_, payLabel_, promptLabel_, payNumLabel_})
        backgroundView_->addSubview(part);
    // The image, the two texts and the amount form a chain, each hung from the bottom of the one
    // before. The image ends at 29 + 50 = 79, so the first text starts at 89; moving one part
    // shifts all those below it within the fixed height of 215.
    payImg_->makeConstraints([](ui::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{50, 50});
        make.centerX().equalToSuperview();
        make.top().equalToSuperview().offset(29);
    });
    payLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.top().equalTo(payImg_, ui::LayoutAttribute::Bottom).offset(10);
    });
    promptLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.top().equalTo(payLabel_, ui::LayoutAttribute::Bottom).offset(14);
    });
    payNumLabel_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().right().equalToSuperview();
        make.top().equalTo(promptLabel_, ui::LayoutAttribute::Bottom).offset(20);
    });

    confirmButton_ = std::make_shared<ui::Button>();
    confirmButton_->setTitle(localizedString("Confirm"));
    confirmButton_->setTitleColor(ui::Color::whiteColor());
    confirmButton_->titleLabel()->setFont(ui::Font::systemFont(15));
    confirmButton_->setBackgroundColor(themeColor());
    confirmButton_->setCornerRadius(5);
    confirmButton_->setClipsToBounds(true);
    confirmButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { confirmButtonClick(); });
    view()->addSubview(confirmButton_);
    confirmButton_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(backgroundView_, ui::LayoutAttribute::Bottom).offset(25);
        make.left().right().equalToSuperview().inset(10);
        make.height().equalTo(35);
    });
    // Counting starts when the view loads, so a value set on the screen before that is dropped.
    rechargeCount = 0;
}

void PaySuccessViewController::confirmButtonClick()
{
    // The flag lives in the user defaults, not in this object. A missing value is read as empty
    // text and leads to the plain pop below, while "1" brings up the question about the unfinished
    // order.
    const auto payFail = ns::UserDefaults::standardUserDefaults().stringForKey(AccountBalanceViewController::kPayFailKey);
    if (ns::TextValue::intValue(payFail.value_or("")) == 1) {
        auto alert = std::make_shared<ui::AlertView>("", "是否提交未完成的大神订单?",
                                                     std::dynamic_pointer_cast<ui::AlertViewDelegate>(shared_from_this()),
                                                     "取消", std::vector<std::string>{"提交"});
        alert->setTag(kSubmitAlertTag);
        alert->show();
        return;
    }
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

// Both alerts of this screen answer here and are told apart by tag. Button 1 is the action and the
// other is cancel: cancelling the submit question goes back to the root screen, while cancelling
// the recharge question changes nothing and leaves this screen up.
void PaySuccessViewController::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex)
{
    if (alert.tag() == kSubmitAlertTag) {
        if (buttonIndex == 1) {
            if (isFromCustomerConfirmResponse)
                customerConfirmResponseRequest();
        } else if (auto* navigation = navigationController()) {
            navigation->popToRootViewController(true);
        }
    } else if (alert.tag() == kBalanceTooLowAlertTag && buttonIndex == 1) {
        // Counted before the recharge screen opens; confirmArrived later hands the total to the
        // order detail screen.
        ++rechargeCount;
        showAccountBalanceView();
    }
}

// Reads one argument as text whether it was stored as a string or a number: "30" and 30 both give
// "30". An absent key, a null, a boolean, a nested value or arguments that are no JSON object give
// empty text, so callers need no checks of their own.
std::string PaySuccessViewController::confirmArgument(const char* key) const
{
    const auto found = customerConfirmResponseArg.is_object() ? customerConfirmResponseArg.find(key)
                                                              : customerConfirmResponseArg.end();
    if (found == customerConfirmResponseArg.end())
        return {};
    if (found->is_string())
        return found->get<std::string>();
    return found->is_number() ? found->dump() : std::string();
}

void PaySuccessViewController::customerConfirmResponseRequest()
{
    auto request = std::make_shared<CustomerConfirmResponseV3Request>(
        MySelfSingleton::sharedInstance().token(), confirmArgument("god_price"), confirmArgument("response_id"),
        confirmArgument("coupon_id"), confirmArgument("hours"), kBalancePayType);
    // The reply can come after the screen has been left, so both handlers reach it through
    // ui::weakCall and not through a captured this.
    const auto arrived = ui::weakCall(this, &PaySuccessViewController::confirmArrived);
    request->start([arrived](const std::shared_ptr<net::Request>& done) { arrived(done->responseJSONObject()); },
                   [hide = ui::weakCall(this, &PaySuccessViewController::hideHuds)](
                       const std::shared_ptr<net::Request>& failed) {
                       // A failed request only logs the status and clears the HUDs; the pending
                       // order's stored keys stay, and Confirm can be tapped again.
                       KVR_LOGE("CustomerConfirmResponseV3 failed: HTTP {}", failed->responseStatusCode());
                       hide();
                   });
}

void PaySuccessViewController::hideHuds() { ui::ProgressHUD::hideAllForView(*view(), true); }

void PaySuccessViewController::confirmArrived(const nlohmann::json& reply)
{
    // Must come before the branches: run after them, it would also take down the message HUD that
    // the not-created case puts up.
    hideHuds();
    const auto result = KvrResult::fromReply(reply);
    if (result.succeeded()) {
        // The order id may arrive as a string or as a number, so "812" and 812 both become "812".
        // Any other shape gives an empty id, and the detail screen is still pushed with it.
        const auto orderId = result.result.is_string() ? result.result.get<std::string>()
                             : result.result.is_number() ? result.result.dump()
                                                         : std::string();
        auto detail = std::make_shared<UnfinishedOrderDetailViewController>(orderId, "pay");
        detail->setRechargeCount(rechargeCount);
        if (auto* navigation = navigationController())
            navigation->pushViewController(detail, true);
        // The conversation and the stored request are cleared only once the order exists. A low
        // balance or a refusal leaves both in place, so the order can be submitted again after a
        // recharge.
        deleteSession();
        forgetPendingRequest();
    } else if (result.code == CustomerConfirmResponseV3Request::kCodeBalanceTooLow) {
        showAlertView();
    } else if (result.code == CustomerConfirmResponseV3Request::kCodeNotCreated) {
        // Here the service's own text is shown to the user; codes not handled above are only
        // logged.
        KvrNestUtility::showTextHudInView(view().get(), true, result.msg, kPayMessageSeconds);
    } else {
        KVR_LOGE("{} {}", result.code, result.msg);
    }
}

void PaySuccessViewController::showAlertView()
{
    auto alert = std::make_shared<ui::AlertView>("余额不足", "是否充值",
                                                 std::dynamic_pointer_cast<ui::AlertViewDelegate>(shared_from_this()),
                                                 "取消", std::vector<std::string>{"充值"});
    // The tag is what sends the answer to the recharge branch of clickedButtonAtIndex, so it has
    // to be set before the alert is shown.
    alert->setTag(kBalanceTooLowAlertTag);
    alert->show();
}

void PaySuccessViewController::showAccountBalanceView()
{
    // The order's total, as the god-selection screens pass it: the unit price times the hours.
    const auto total = Money::fromText(confirmArgument("god_price")) * Money::fromText(confirmArgument("hours"));
    auto recharge = AccountBalanceViewController::initWithOrder(true, total.shortText(), "paySuccess");
    recharge->customerConfirmResponseArg = nlohmann::json::object();
    // Copying through confirmArgument makes each value text and puts all five keys in the new
    // object, with empty text for those that were absent. A key the order needs in future has to
    // be added to this list, or it is lost on the way to the recharge screen.
    for (const char* key : {"god_price", "response_id", "coupon_id", "hours", "paytype"})
        recharge->customerConfirmResponseArg[key] = confirmArgument(key);
    recharge->isFromCustomerConfirmResponse = true;
    if (auto* navigation = navigationController())
        navigation->pushViewController(recharge, true);
}

// Deletes the messages of the recent order-request conversation; when none is found, nothing is
// done.
void PaySuccessViewController::deleteSession()
{
    if (const auto recent = OrderRequestConversation::recentSession(OrderRequestConversation::session()))
        svc::im::ChatClient::sharedClient().conversationManager().deleteAllmessagesInSession(recent->session, true);
}

void PaySuccessViewController::forgetPendingRequest()
{
    // The stored keys are built from the session token, so this has to run while the token the
    // request was saved under is still the current one.
    const auto& token = MySelfSingleton::sharedInstance().token();
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    for (const auto& key : KvrUserKeys::pendingRequestKeys(token))
        defaults.removeObjectForKey(key);
}

} // namespace kvr
