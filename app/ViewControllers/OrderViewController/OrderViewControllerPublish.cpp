// Publishing the order request from the form: the checks on "发布订单", the request, and what each
// reply stores and opens.
#include "ViewControllers/OrderViewController/OrderViewController.h"

#include "AppDelegate.h"
#include "DateFormatterUtil.h"
#include "KvrNestUtility.h"
#include "KvrUserKeys.h"
#include "MainTabBarController.h"
#include "Models/BannedTip.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Models/KvrModelMapper.h"
#include "Models/Order.h"
#include "Models/Records/KvrRecordStore.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSDate/NSDate+Category.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"
#include "Views/CancelOrderConfirmView/CancelOrderConfirmView.h"

#include "foundation/DateFormatter.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "foundation/UserDefaults.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr const char* kServerTime = "yyyy-MM-dd HH:mm:ss";

/// "yyyy-MM-dd HH:mm~HH:mm" of the start and the start plus `hours` (the end may fall on the next day).
std::string orderTimeText(const SelectTimeDataModel& time)
{
    // Parses and prints with the same pattern. A begin time of 23:00 with duration "2" gives an
    // end of 01:00, so the text ends in "23:00~01:00".
    const ns::DateFormatter formatter(kServerTime);
    const auto begin = formatter.dateFromString(time.beginTimeSting());
    // A begin time that doesn't fit the pattern gives an empty text, which publishSucceeded stores
    // like any other.
    if (!begin)
        return {};
    const auto end = category::dateByAddingHours(*begin, ns::TextValue::intValue(time.durationString()));
    return DateFormatterUtil::formatterStanderTimeWithBeginTime(formatter.stringFromDate(*begin), formatter.stringFromDate(end));
}

} // namespace

bool OrderViewController::hasPlace() const
{
    // The hidden row comes first: a place restored along with an online category is neither sent
    // nor saved. A place with a blank name doesn't count either.
    return !hideAddress_ && kvrMapPOIViewModel_ && !kvrMapPOIViewModel_->vurnShopNameText.value_or("").empty();
}

void OrderViewController::orderButtonAction()
{
    // The checks follow the order of the rows and stop at the first gap, opening the picker for
    // it, so the user fills one at a time and taps again. The request below relies on them, as it
    // reads the category and the level without testing for null.
    if (!selectedSubCityCategory_)
        return selectRow(CategoryRow);
    if (!selectLevel_)
        return selectRow(LevelRow);
    // Tests the text of the begin time and not isChooseTime_, which only affects how the row is
    // drawn.
    if (selectTimeDataModel_.beginTimeSting() == SelectTimeDataModel::kPlaceholder)
        return selectRow(TimeRow);
    if (!hideAddress_ && !hasPlace())
        return selectRow(PlaceRow);

    // Without a place an empty view model stands in, so name, latitude, longitude and address are
    // sent as empty strings and the request is built in one way for both cases.
    const auto place = hasPlace() ? kvrMapPOIViewModel_ : std::make_shared<KVRMapPOIViewModel>();
    auto request = std::make_shared<CustomerRequestGodRequest>(
        MySelfSingleton::sharedInstance().token(), selectedSubCityCategory_->cat_id, "", selectedOrderGender_.genderType, "",
        AppDelegate::shared().displayCity(), place->vurnShopNameText.value_or(""), selectTimeDataModel_.beginTimeSting(),
        selectTimeDataModel_.durationString(), place->lat.value_or(""), place->lng.value_or(""),
        place->vurnShopAddressText.value_or(""), meno_, selectLevel_->key);
    // Shown before the request starts; both the reply handler and the failure handler take it down
    // again.
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    request->start(ui::weakCall(this, &OrderViewController::published), ui::weakAction(this, &OrderViewController::hideHuds));
}

void OrderViewController::hideHuds() { ui::ProgressHUD::hideAllForView(*view(), true); }

void OrderViewController::published(const std::shared_ptr<net::Request>& request)
{
    // Must come first: it removes all huds of the view, so run later it would also take away the
    // messages shown by the branches below.
    hideHuds();
    const auto reply = KvrResult::of(*request);
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    const auto& token = MySelfSingleton::sharedInstance().token();
    if (reply.succeeded()) {
        publishSucceeded(reply);
    } else if (reply.code == CustomerRequestGodRequest::kCodeOrderPending) {
        MainTabBarController::setSharedOrderEffect(true);
        // With this code the reply's msg carries the id of the order that is still pending, not a
        // text to show, so the form goes straight to that order's waiting screen.
        openWaitingScreen(reply.msg);
    } else if (reply.code == CustomerRequestGodRequest::kCodeOrderGone) {
        // The stored order id is dropped and the order effect turned off, undoing what the success
        // and pending branches set.
        defaults.removeObjectForKey(KvrUserKeys::playOrderId(token));
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        MainTabBarController::setSharedOrderEffect(false);
    } else if (reply.code == CustomerRequestGodRequest::kCodePublishingRefused) {
        showBannedTip(reply);
    } else {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
    }
}

void OrderViewController::publishSucceeded(const KvrResult& reply)
{
    const auto order = KvrModelMapper::modelFromJson<Order>(reply.result);
    // The id is play_order_id if present, and msg only if that field is absent. A play_order_id
    // that is present but empty is not replaced by msg and ends in the branch below.
    const auto orderId = order ? order->play_order_id.value_or(order->msg.value_or("")) : "";
    // Returns before anything is stored, so the values kept from an earlier order remain and no
    // waiting screen opens.
    if (orderId.empty()) {
        KVR_LOGW("a published order request came back without an id: nothing stored");
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    const auto& token = MySelfSingleton::sharedInstance().token();
    defaults.setString(orderTimeText(selectTimeDataModel_), KvrUserKeys::orderTime(token));
    // Without a place the key is removed, since otherwise the address of an earlier order would be
    // shown with this one.
    if (hasPlace())
        defaults.setString(*kvrMapPOIViewModel_->vurnShopNameText, KvrUserKeys::orderAddress(token));
    else
        defaults.removeObjectForKey(KvrUserKeys::orderAddress(token));
    openWaitingScreen(orderId);
    saveOrderDefaults();
    MainTabBarController::setSharedOrderEffect(true);
}

void OrderViewController::openWaitingScreen(const std::string& orderId)
{
    auto waiting = std::make_shared<SelectGodViewController>();
    // Used for new and for pending orders. The id is set before the push, so the screen has it
    // when it loads, and it is stored under the user's key even if there is no navigation to push
    // on.
    waiting->setPlayOrderId(orderId);
    ns::UserDefaults::standardUserDefaults().setString(orderId, KvrUserKeys::playOrderId(MySelfSingleton::sharedInstance().token()));
    if (auto* navigation = navigationController())
        navigation->pushViewController(waiting, true);
}

void OrderViewController::saveOrderDefaults()
{
    // Category and level must both be set here, as they are read without a check. The ids and keys
    // saved are what restoreLastOrder compares with the current lists.
    const auto& category = *selectedSubCityCategory_;
    UserOrderPOIDefaultsRLM poi;
    // Without a place the record is saved with empty fields, and restoreLastOrder skips a place
    // whose name is blank.
    if (hasPlace()) {
        const auto& place = *kvrMapPOIViewModel_;
        poi = {place.vurnShopNameText, place.vurnShopAddressText, place.lat, place.lng};
    }
    KvrRecordStore::saveOrderDefaults(MySelfSingleton::sharedInstance().token(), {category.cat_id, category.cat_name},
                                      {selectLevel_->key, selectLevel_->value},
                                      {selectedOrderGender_.genderType, selectedOrderGender_.genderName}, poi);
}

void OrderViewController::showBannedTip(const KvrResult& reply)
{
    const auto tip = KvrModelMapper::modelFromJson<BannedTip>(reply.result);
    // Reads one of the tip's text fields through a member pointer. If the reply holds no tip or
    // the field is absent the text is "", so the sheet still opens.
    const auto text = [&tip](std::optional<std::string> BannedTip::*member) { return tip ? (*tip.*member).value_or("") : ""; };
    ui::AttributedString second;
    second.append({text(&BannedTip::text_2), std::nullopt, ui::Color::white(0.608)});
    KvrNestUtility::showKvrActionSheet(CancelOrderConfirmView::initWithDescription0(
        CancelOrderConfirmView::greyThenTheme(text(&BannedTip::text_0), text(&BannedTip::text_1)), second, "确认", nullptr));
}

} // namespace kvr
