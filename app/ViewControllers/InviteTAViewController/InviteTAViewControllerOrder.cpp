// The direct order's button: the checks that open what the form lacks, the free order and the chat
// with the god, the confirm-and-pay sheet, the paid order with its payment, and the remembered
// category and place of a paid order.
#include "ViewControllers/InviteTAViewController/InviteTAViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Models/KvrModelMapper.h"
#include "Models/Records/KvrRecordStore.h"
#include "MySelfSingleton.h"
#include "Navigation/ChatOpening.h"
#include "ViewControllers/UnfinishedOrderDetailViewController/UnfinishedOrderDetailViewController.h"

#include "foundation/Log.h"
#include "ui/ConstraintMaker.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr char kInviteTAOrderType[] = "createOrder";
// The free order sends this value too. After a paid order it means that the reply's result is the
// order id itself, so no payment app is started.
constexpr char kInviteTABalancePayType[] = "3";

/// "yyyy-MM-dd HH:mm" of an end time given with seconds.
std::string inviteTAWithoutSeconds(const std::string& time) { return time.substr(0, std::string("yyyy-MM-dd HH:mm").size()); }

} // namespace

// Each tap opens only the first gap, in the form's order, and returns. Past these checks the
// category and the time are set, which createRequest and saveInviteOrderDefaults rely on when they
// read them without a test.
void InviteTAViewController::orderTAButtonAction()
{
    if (!selectedGodCategory_) {
        selectFormRow(CategoryRow);
        return;
    }
    if (!selectTimeDataModel_) {
        selectFormRow(TimeRow);
        return;
    }
    // A place counts only by its name: one with coordinates but an empty name still opens the
    // place row, unless the address is hidden.
    const bool hasPlace = kvrMapPOIViewModel_ && !kvrMapPOIViewModel_->vurnShopNameText.value_or("").empty();
    if (!hasPlace && !hideAddress_) {
        selectFormRow(PlaceRow);
        return;
    }
    if (selectedGodCategory_->is_free == "1")
        createFreeOrder();
    else
        openConfirmSheet();
}

void InviteTAViewController::openConfirmSheet()
{
    // A sheet still on screen is brought forward with the total it was built with. One that has
    // left the view is replaced below by a new sheet with the current total.
    if (customerConfirmResponseView_ && customerConfirmResponseView_->superview()) {
        view()->bringSubviewToFront(customerConfirmResponseView_.get());
        return;
    }
    // The total is fixed here, and the same text is both compared with the balance and shown. The
    // comparison includes equality: a total of 80 with a balance of 80 is enough, with 79.99 it is
    // not.
    totalPrice_ = totalText();
    const bool balanceEnough = Money::fromText(totalPrice_) <= Money::fromText(MySelfSingleton::sharedInstance().kvr_balance());
    customerConfirmResponseView_ = CustomerConfirmResponseView::initWithTotalPrice(totalPrice_, true, balanceEnough);
    // The screen owns the sheet and the sheet keeps this callback, so a strong reference back to
    // the screen would keep both alive.
    customerConfirmResponseView_->setCreateOrder(ui::weakCall(this, &InviteTAViewController::payRowChosen));
    view()->addSubview(customerConfirmResponseView_);
    // The screen's view starts under the navigation bar: the sheet covers all of it.
    customerConfirmResponseView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
}

// The meaning of a row depends on whether the balance was enough, so the flag is taken from the
// sheet the user saw, not worked out again. payType_ has to be set before the request is made, and
// the reply handlers read it again to choose how to go on.
void InviteTAViewController::payRowChosen(long row)
{
    payType_ = CustomerConfirmResponseView::payTypeForRow(row, customerConfirmResponseView_->isBalanceEnough);
    createPlayOrderRequest();
}

// Builds the request for both kinds of order. A start time that cannot be read gives null, and
// both callers then stop before they show a spinner. A time must have been chosen.
std::shared_ptr<net::Request> InviteTAViewController::createRequest(const std::string& payType, bool endWithSeconds)
{
    const auto times = CreatePlayOrderV3Request::orderTimes(selectTimeDataModel_->beginTimeSting(), durationText());
    if (!times) {
        KVR_LOGW("the direct order's start \"{}\" cannot be read: nothing sent", selectTimeDataModel_->beginTimeSting());
        return nullptr;
    }
    // For an online category the four place fields stay unset, even if a place was picked earlier.
    // An offline order with a place sends all four, with empty text for a missing one.
    std::optional<std::string> poiName, poiLat, poiLng, poiAddress;
    if (!isOnlineCategory(selectedGodCategory_) && kvrMapPOIViewModel_) {
        poiName = kvrMapPOIViewModel_->vurnShopNameText.value_or("");
        poiLat = kvrMapPOIViewModel_->lat.value_or("");
        poiLng = kvrMapPOIViewModel_->lng.value_or("");
        poiAddress = kvrMapPOIViewModel_->vurnShopAddressText.value_or("");
    }
    // Only the end time differs between the two kinds: the paid order keeps the seconds, while the
    // free one is cut to 16 characters, so an end at 20:30:00 goes out as 20:30.
    return std::make_shared<CreatePlayOrderV3Request>(
        MySelfSingleton::sharedInstance().token(), godText(&GodProfile::god_id), times->beginTime,
        endWithSeconds ? times->endTime : inviteTAWithoutSeconds(times->endTime), coupons_.selectedCouponMoney(), payType,
        coupons_.selectedCouponId(), categoryIdOf(selectedGodCategory_), poiName, poiLat, poiLng, poiAddress);
}

void InviteTAViewController::hideHuds()
{
    // Only the spinners: the profile and the coupons answer in either order, and one's message must
    // not be taken away by the other's end.
    if (const auto& shown = view()) {
        for (const auto& hud : ui::ProgressHUD::allForView(*shown)) {
            if (hud->mode() == ui::ProgressHUD::Mode::Indeterminate)
                hud->hide(true);
        }
    }
}

// ---- A free order ----

void InviteTAViewController::createFreeOrder()
{
    const auto request = createRequest(kInviteTABalancePayType, false);
    if (!request)
        return;
    // The spinner starts only once a request exists, because it is the request's two callbacks
    // that end it. A failed request ends it without a message.
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    request->start(ui::weakCall(this, &InviteTAViewController::freeOrderArrived), ui::weakAction(this, &InviteTAViewController::hideHuds));
}

void InviteTAViewController::freeOrderArrived(const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kReplyHudSeconds);
        return;
    }
    openChatWithGod();
}

void InviteTAViewController::openChatWithGod()
{
    // The god's name and picture come from the loaded profile, which must be there by now; only a
    // missing avatar is replaced by empty text.
    const auto& profile = *userProfileViewModel_->userProfile;
    const ChatOpening::ChatPartner god{userToken, userProfileViewModel_->nickNameText, profile.avatar.value_or("")};
    const auto block = KvrNestCacheManager::defaultManager().getApplicationSettings().is_hidden_account == "1"
                           ? ChatOpening::ChatBlock::message
                           : ChatOpening::ChatBlock::forFree;
    // Both are needed to open the chat from here: the main tab bar around this screen and a
    // conversation list inside it. Otherwise the screen is dismissed first.
    if (dynamic_cast<const MainTabBarController*>(tabBarController()) && ChatOpening::conversationList(tabBarController())) {
        ChatOpening::openChatFromScreen(*this, god, block);
        return;
    }
    // Presented over the tab bar: the chat opens in the main tab bar once this screen is gone.
    dismissViewController(false, [god, block] {
        // The partner and the block are captured by value because this screen may be destroyed by
        // now. The main controller is looked up only at this point, and without one no chat opens.
        if (const auto main = AppDelegate::shared().mainController())
            ChatOpening::openChat(main.get(), god, block);
    });
}

// ---- A paid order ----

void InviteTAViewController::createPlayOrderRequest()
{
    const auto request = createRequest(payType_, true);
    if (!request)
        return;
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    request->start(ui::weakCall(this, &InviteTAViewController::paidOrderArrived), ui::weakAction(this, &InviteTAViewController::hideHuds));
}

void InviteTAViewController::paidOrderArrived(const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        // Also a balance that does not cover the order ("8050"): the server says why.
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kReplyHudSeconds);
        return;
    }
    // The order exists now, whether or not its payment completes.
    saveInviteOrderDefaults();
    // With this pay type the result is a bare id, while the payment apps need an object. If the id
    // is missing, the order's defaults are already saved and only the log tells of it.
    if (payType_ == kInviteTABalancePayType) {
        if (const auto orderId = KvrModelMapper::textOfScalar(reply.result))
            UnfinishedOrderDetailViewController::pushPaidOrder(*this, *orderId, kInviteTAOrderType);
        else
            KVR_LOGW("a direct order paid from the balance without its id: nothing opened");
        return;
    }
    startPayment(reply);
}

void InviteTAViewController::startPayment(const KvrResult& reply)
{
    // Both keys are tested before anything is stored, so an incomplete reply leaves
    // rechargeArgument as it was.
    if (!reply.result.is_object() || !reply.result.contains("pay_result") || !reply.result.contains("play_order_id")) {
        KVR_LOGW("a direct order to pay without its payment or order id: no payment started");
        return;
    }
    // This must be stored before the payment starts: the success callback takes no arguments and
    // finds the order id here.
    rechargeArgument = reply.result;
    if (payType_ == "4")
        wxRechargeWithArg(rechargeArgument["pay_result"]);
    else if (payType_ == "5")
        alipayRechargeWithArg(rechargeArgument["pay_result"]);
}

void InviteTAViewController::saveInviteOrderDefaults()
{
    // For an online category four empty texts are saved as the place. The fields are filled by
    // position as name, address, latitude, longitude, which is not the order createRequest uses.
    UserOrderPOIDefaultsRLM poi{"", "", "", ""};
    if (!isOnlineCategory(selectedGodCategory_) && kvrMapPOIViewModel_)
        poi = {kvrMapPOIViewModel_->vurnShopNameText.value_or(""), kvrMapPOIViewModel_->vurnShopAddressText.value_or(""),
               kvrMapPOIViewModel_->lat.value_or(""), kvrMapPOIViewModel_->lng.value_or("")};
    KvrRecordStore::saveInviteOrderDefaults(MySelfSingleton::sharedInstance().token(), userToken,
                                            {selectedGodCategory_->cat_id, selectedGodCategory_->cat_name}, poi);
}

// Runs after a payment in either app, since wxPaySuccess forwards here. The id comes from the
// create reply kept by startPayment.
void InviteTAViewController::alipaySuccess()
{
    std::optional<std::string> orderId;
    if (rechargeArgument.is_object() && rechargeArgument.contains("play_order_id"))
        orderId = KvrModelMapper::textOfScalar(rechargeArgument["play_order_id"]);
    UnfinishedOrderDetailViewController::pushPaidOrder(*this, orderId.value_or(""), kInviteTAOrderType);
}

} // namespace kvr
