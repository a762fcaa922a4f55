// The map ordering screen's publishing, waiting panel, chosen god and cancelling.
#include "ViewControllers/IWantMapViewController/IWantMapViewController.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "KvrUserKeys.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Models/KvrModelMapper.h"
#include "Models/Order.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/CloudMessage/KvrMessage/OrderRequestConversation.h"
#include "ViewControllers/InviteOrderDetailViewController/InviteOrderDetailViewController.h"
#include "ViewControllers/MessageListViewController/MessageListViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/ContactGodView/ContactGodView.h"
#include "Views/IwantSelectGodView/IwantSelectGodView.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"
#include "Views/OrderViews/PlayOrderViewModel.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "foundation/UserDefaults.h"
#include "ui/Animations.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kMapOrderReplySeconds = 0.5;
constexpr double kMapOrderDetailFailureSeconds = 1.5;
constexpr double kMapCloseAfterCancelSeconds = 1.5;
constexpr double kMapNavigationHeight = 64;

std::string mapTypeValue(const std::optional<IWantMapViewController::CategoryType>& type, const char* key)
{
    // A missing category and a missing key both read as empty text, so a comparison such as
    // "online" with "1" is simply false when nothing is chosen.
    return type && type->count(key) ? type->at(key) : std::string();
}

// The key is built from the session token, so each session finds its own request again. The id is
// what a screen opened in resume mode waits for.
void storeMapRequestId(const std::string& id)
{
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setString(id, KvrUserKeys::playOrderId(MySelfSingleton::sharedInstance().token()));
    defaults.synchronize();
}

} // namespace

// MARK: - Publishing

void IWantMapViewController::submitBtnClick()
{
    // An online category needs no place, so the place check is skipped for it; the time is
    // required in both cases. The place is checked first, so with both missing the user is told
    // about the place.
    const bool online = mapTypeValue(type_, "online") == "1";
    if (!online && (!kvrMapPOIViewModel_ || !kvrMapPOIViewModel_->vurnShopNameText)) {
        KvrNestUtility::showSimpleAlertViewWithMessage("请选择地点");
        return;
    }
    // The time model returns its placeholder text until a begin is chosen, so comparing with that
    // text tells whether a time was picked.
    if (selectTimeDataModel_.beginTimeSting() == SelectTimeDataModel::kPlaceholder) {
        KvrNestUtility::showSimpleAlertViewWithMessage("请选择时间");
        return;
    }
    requestCustomerRequestGod();
}

void IWantMapViewController::requestCustomerRequestGod()
{
    const bool online = mapTypeValue(type_, "online") == "1";
    // The pointer to member lets one helper read any text field of the place. An online order
    // sends empty text for each of them, while an offline one passes the field as it is, unset
    // included.
    const auto place = [&](std::optional<std::string> KVRMapPOIViewModel::*field) -> std::optional<std::string> {
        if (online)
            return std::string();
        return kvrMapPOIViewModel_ ? (*kvrMapPOIViewModel_).*field : std::nullopt;
    };
    // Unlike mapTypeValue, this keeps an absent key absent instead of turning it into empty text,
    // so the request can tell the two apart.
    const auto typeText = [this](const char* key) -> std::optional<std::string> {
        return type_ && type_->count(key) ? std::optional(type_->at(key)) : std::nullopt;
    };
    // The arguments go by position and many share a type, latitude and longitude among them, so
    // the compiler would not notice two of them swapped.
    auto request = std::make_shared<CustomerRequestGodRequest>(
        MySelfSingleton::sharedInstance().token(), typeText("play_category"), typeText("game_name"), "2", "",
        AppDelegate::shared().displayCity(), place(&KVRMapPOIViewModel::vurnShopNameText), selectTimeDataModel_.beginTimeSting(),
        selectTimeDataModel_.durationString(), place(&KVRMapPOIViewModel::lat), place(&KVRMapPOIViewModel::lng),
        place(&KVRMapPOIViewModel::vurnShopAddressText), "", "");
    ui::ProgressHUD::showAddedTo(*view(), true);
    // The failure path logs before it looks for the screen, so the failure is recorded even when
    // the screen has closed.
    request->start(ui::weakCall(this, &IWantMapViewController::publishArrived), [weak = weak_from_this()](const std::shared_ptr<net::Request>& failed) {
        KVR_LOGW("publishing failed: {}", failed->responseString());
        if (const auto screen = std::static_pointer_cast<IWantMapViewController>(weak.lock()))
            screen->hideHuds();
    });
}

void IWantMapViewController::publishArrived(const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (reply.succeeded()) {
        // A successful reply whose order cannot be read passes on an empty order. publishSuccess
        // finds no id in it, logs that and leaves the screen in its present state.
        if (const auto order = KvrModelMapper::modelFromJson<Order>(reply.result))
            publishSuccess(*order);
        else
            publishSuccess(Order());
        return;
    }
    // The request already waiting is the one to wait for; its id comes as "msg".
    if (reply.code == CustomerRequestGodRequest::kCodeOrderPending && !reply.msg.empty()) {
        // Switches the screen to resume mode, in which refreshGodList starts no more god loads
        // when the map moves.
        isSelectGod_ = true;
        Order pending;
        pending.play_order_id = reply.msg;
        publishSuccess(pending);
        return;
    }
    KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kMapOrderReplySeconds);
}

void IWantMapViewController::publishSuccess(const Order& order)
{
    // The "msg" field is used only when the order id is absent. An id that is present but empty
    // does not fall back to it and ends in the test below.
    const auto id = order.play_order_id ? order.play_order_id : order.msg;
    if (!id || id->empty()) {
        KVR_LOGW("a published request without its id: nothing stored");
        return;
    }
    playOrderId_ = *id;
    // Must come before the panel is made, because the panel reads the stored id during its
    // creation and would otherwise wait for an earlier request or none.
    storeMapRequestId(playOrderId_);
    showSelectGodView();
}

// MARK: - Waiting

void IWantMapViewController::showSelectGodView()
{
    state_ = State::Waiting;
    // The god markers are collected first and removed together, so the map's list is not altered
    // while it is being walked. The marker of the chosen place is not a GodPointAnnotation and
    // stays.
    std::vector<svc::map::AnnotationPtr> gods;
    for (const auto& annotation : mapView_->annotations()) {
        if (std::dynamic_pointer_cast<GodPointAnnotation>(annotation))
            gods.push_back(annotation);
    }
    mapView_->removeAnnotations(gods);
    setTitle("正在下单");
    centerPin_->setHidden(true);
    cityButton_->setHidden(true);
    resetButton_->setHidden(true);
    const auto bounds = view()->bounds();
    // The category bar may not have been made yet, hence the test. The order panel has none, so it
    // must exist before this method runs. Both are parked just below the lower edge with their
    // size kept.
    if (categoryBar_)
        categoryBar_->setFrame({{0, bounds.height()}, categoryBar_->frame().size});
    orderPanel_->setFrame({{0, bounds.height()}, orderPanel_->frame().size});
    navigationItem().setLeftBarButtonItem(KvrNestUtility::getLeftUIBarBtnItemWithTarget(ui::weakAction(this, &IWantMapViewController::dismiss)));
    auto more = std::make_shared<ui::Button>(ui::Rect{{0, 0}, {40, 30}});
    more->setImage(ui::Image::named("gengduo"));
    more->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
    more->setAccessibilityLabel("更多");
    more->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &IWantMapViewController::showMoreView));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(more));

    // A new panel for each request: it reads the stored id when it is made.
    if (selectGodView_)
        selectGodView_->removeFromSuperview();
    selectGodView_ = IwantSelectGodView::initWithFrame({{0, kMapNavigationHeight}, bounds.size});
    // The screen owns the panel and the panel owns these blocks, so a strong reference here would
    // form a cycle and neither would be released.
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    const auto screen = [weak] { return std::static_pointer_cast<IWantMapViewController>(weak.lock()); };
    selectGodView_->setPaySuccessBlock([screen](const std::string& orderId, bool free) {
        if (const auto self = screen()) {
            // Set before the detail request, because afterPayUI picks the card's height and the
            // bar buttons by it when the reply comes.
            self->isFree_ = free;
            self->getPlayOrderDetailRequest(orderId);
        }
    });
    selectGodView_->setReceivingBlock([screen] {
        if (const auto self = screen())
            self->setTitle(localizedString("Kestrova"));
    });
    selectGodView_->setResetBlock([screen] {
        if (const auto self = screen()) {
            self->setTitle(localizedString("Kestrova"));
            // Shown again here because it was hidden when waiting began; the way back to the
            // categories follows.
            self->resetButton_->setHidden(false);
            self->SwitchToSelectCategory();
        }
    });
    view()->addSubview(selectGodView_);
}

// MARK: - Served

void IWantMapViewController::getPlayOrderDetailRequest(const std::string& orderId)
{
    // This indicator is taken down by hideHuds on either outcome: orderDetailArrived calls it
    // first, and a failed request calls it directly.
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<GetPlayOrderDetailRequest>(MySelfSingleton::sharedInstance().token(), orderId);
    request->start(ui::weakCall(this, &IWantMapViewController::orderDetailArrived), ui::weakAction(this, &IWantMapViewController::hideHuds));
}

void IWantMapViewController::orderDetailArrived(const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    // A refused reply and an unreadable order both end as null, so one test covers them. The
    // screen then stays in the waiting state with the server's message shown briefly.
    const auto order = reply.succeeded() ? KvrModelMapper::modelFromJson<PlayOrder>(reply.result) : nullptr;
    if (!order) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kMapOrderDetailFailureSeconds);
        return;
    }
    playOrderViewModel_ = std::make_shared<PlayOrderViewModel>(order, true, true);
    afterPayUI();
}

void IWantMapViewController::afterPayUI()
{
    // The state has to change before the map does. Centring on the god can report a region change,
    // and with the state already set refreshGodList loads nothing and the city button stays
    // hidden. Replies to earlier god loads are dropped from here on as well.
    state_ = State::Served;
    showReceivingGodInMap();
    const auto bounds = view()->bounds();
    const double height = isFree_ ? ContactGodView::kFreeHeight : ContactGodView::kHeight;
    // The card is made once and its blocks set once; a later call reuses it and only places and
    // fills it again.
    if (!contactGodView_) {
        contactGodView_ = std::make_shared<ContactGodView>(ui::Rect{{0, bounds.height()}, {bounds.width(), ContactGodView::kHeight}});
        contactGodView_->setAvatarImgTapBlock(ui::weakAction(this, &IWantMapViewController::godDetailClick));
        contactGodView_->setChatBlock(ui::weakAction(this, &IWantMapViewController::chatWithGodClick));
        view()->addSubview(contactGodView_);
    }
    // Put back below the lower edge at the height for this kind of order, so that the slide starts
    // out of sight. On a view 600 high, a card 100 high moves from y 600 to y 500.
    contactGodView_->setFrame({{0, bounds.height()}, {bounds.width(), height}});
    contactGodView_->configureWithModel(playOrderViewModel_, isFree_);
    // The block holds the card itself and copies of the numbers, so it does not depend on the
    // screen object.
    ui::Animations::animate(0.3, [card = contactGodView_, bounds, height] {
        card->setFrame({{0, bounds.height() - height}, card->frame().size});
    });
    // For a free order the button that opens the cancel and detail sheet is taken off the bar.
    if (isFree_)
        navigationItem().setRightBarButtonItem(nullptr);
}

void IWantMapViewController::showReceivingGodInMap()
{
    mapView_->removeAnnotations(std::vector<svc::map::AnnotationPtr>(mapView_->annotations()));
    // Order and god may each be missing; the map is then left without markers, since they were
    // cleared above.
    const auto& god = playOrderViewModel_ && playOrderViewModel_->playOrder ? playOrderViewModel_->playOrder->god_model : nullptr;
    if (!god)
        return;
    // No group is set, so a tap on this marker opens the god's profile rather than a list.
    auto annotation = std::make_shared<GodPointAnnotation>();
    annotation->title = god->nickname.value_or("");
    annotation->token = god->user_token.value_or("");
    annotation->imageUrl = god->avatar.value_or("");
    annotation->coordinate = {ns::TextValue::floatValue(god->lat.value_or("")), ns::TextValue::floatValue(god->lng.value_or(""))};
    mapView_->addAnnotation(annotation);
    mapView_->setCenterCoordinate(annotation->coordinate, false);
}

void IWantMapViewController::godDetailClick()
{
    if (!playOrderViewModel_)
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<UserProfileDetailViewController>(playOrderViewModel_->godToken), true);
}

void IWantMapViewController::chatWithGodClick()
{
    if (!playOrderViewModel_)
        return;
    // The three texts are copied out before dismissal, because the completion runs when the screen
    // may already be gone. For the same reason it captures no pointer to the screen.
    const auto name = playOrderViewModel_->godName.value_or("");
    const auto token = playOrderViewModel_->godToken.value_or("");
    const auto avatar = playOrderViewModel_->godAvatar.value_or("");
    dismissViewController(false, [name, token, avatar] {
        const auto tabBar = AppDelegate::shared().mainController();
        // The chat is opened by the message list in the main tab bar, not by this screen. If the
        // tab bar, the list or its block is missing, the screen still closes but no chat opens.
        const auto list = tabBar ? MessageListViewController::inTabBar(*tabBar) : nullptr;
        if (!list)
            return;
        if (const auto& open = list->messageViewControllerBlock())
            open(token, name, token, avatar, "", "", svc::im::SessionType::P2P, false);
    });
}

// MARK: - More and cancelling

void IWantMapViewController::showMoreView()
{
    // A sheet still on display blocks a second one, so repeated taps on the button do not stack
    // sheets.
    if (actionSheet_ && actionSheet_->superview())
        return;
    actionSheet_ = KvrActionSheet::initWithCancelButtonTitle(localizedString("Cancel"), {"取消订单", "订单详情"}, std::nullopt);
    // The sheet is kept in a member, so its block holds the screen weakly to avoid a cycle. Index
    // 1 is the first listed entry, cancelling, and 2 the order detail; any other index does
    // nothing.
    actionSheet_->setSelectedButtonIndex([weak = weak_from_this()](long index) {
        const auto self = std::static_pointer_cast<IWantMapViewController>(weak.lock());
        if (!self)
            return;
        if (index == 1) {
            auto alert = std::make_shared<ui::AlertView>("提示", "确定取消订单", std::dynamic_pointer_cast<ui::AlertViewDelegate>(self),
                                                         "取消", std::vector<std::string>{"确定"});
            // The tag ties the answer to this question: clickedButtonAtIndex checks it before it
            // cancels anything.
            alert->setTag(kCancelAlertTag);
            alert->show();
        } else if (index == 2) {
            self->openOrderDetail();
        }
    });
    KvrNestUtility::showKvrActionSheet(actionSheet_);
}

void IWantMapViewController::openOrderDetail()
{
    auto detail = std::make_shared<InviteOrderDetailViewController>(false, isFree_);
    detail->setTitle("订单详情");
    detail->setPlayOrderId(playOrderId_);
    // Cancelling from the detail screen runs the same request as the sheet, but without passing
    // through this screen's confirmation alert.
    detail->setOrderCancelBlock(ui::weakAction(this, &IWantMapViewController::cancelRidIroRequest));
    if (auto* navigation = navigationController())
        navigation->pushViewController(detail, true);
}

void IWantMapViewController::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex)
{
    // Index 1 is the confirming button, as the cancel title comes first. Testing the tag as well
    // keeps another alert with the same delegate from cancelling the order.
    if (alert.tag() == kCancelAlertTag && buttonIndex == 1)
        cancelRidIroRequest();
}

void IWantMapViewController::cancelRidIroRequest()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    auto request = std::make_shared<CancelRidIroRequest>(MySelfSingleton::sharedInstance().token(), playOrderId_);
    // A request that fails to get a reply just hides the indicator and leaves the screen open for
    // another try; closing is left to cancelArrived.
    request->start(ui::weakCall(this, &IWantMapViewController::cancelArrived), ui::weakAction(this, &IWantMapViewController::hideHuds));
}

void IWantMapViewController::cancelArrived(const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, "你的订单已取消。", kMapOrderReplySeconds);
        // Done only once the server accepted the cancelling. Forgetting the stored id keeps the
        // next opening from waiting for a request that no longer exists; after a refusal both the
        // chat and the id are kept.
        deleteWodeYedanChat();
        KvrUserKeys::forgetPendingRequest(MySelfSingleton::sharedInstance().token());
    } else {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kMapOrderReplySeconds);
    }
    // Reached after a refusal too, so the screen closes whatever the reply says.
    closeLater();
}

void IWantMapViewController::closeLater()
{
    // The delay of 1.5 seconds outlasts the 0.5 second message, so it can be read before the
    // screen goes. If the user closes the screen sooner, the weak reference finds nothing to
    // dismiss.
    gcd::after(kMapCloseAfterCancelSeconds, [weak = weak_from_this()] {
        if (const auto self = weak.lock())
            self->dismissViewController(false);
    });
}

void IWantMapViewController::deleteWodeYedanChat() { OrderRequestConversation::deleteAll(); }

// Takes down every indicator on the view, not just the caller's own, so a request still running
// alongside loses its indicator as well.
void IWantMapViewController::hideHuds() { ui::ProgressHUD::hideAllForView(*view(), true); }

} // namespace kvr
