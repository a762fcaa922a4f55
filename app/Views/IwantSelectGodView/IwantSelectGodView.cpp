// The map's waiting panel: views, loads, live responses, the countdown and its bar, cancelling,
// confirming and paying.
#include "Views/IwantSelectGodView/IwantSelectGodView.h"

#include "KvrNestUtility.h"
#include "KvrUserKeys.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/CloudMessage/KvrMessage/OrderRequestConversation.h"
#include "ViewControllers/AccountBalanceViewController/AccountBalanceViewController.h"
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"
#include "Views/IwantSelectGodView/MapSelectGodCell.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "foundation/UserDefaults.h"
#include "ui/Animations.h"
#include "ui/LayerAnimation.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <fmt/format.h>

namespace kvr {
namespace {

constexpr double kPanelReplySeconds = 0.5;
constexpr double kPanelSheetSeconds = 0.3;
// Height the layout leaves out: the progress bar ends this far above the panel's bottom edge, and
// the confirm sheet is lifted by the same amount.
constexpr double kPanelNavigationHeight = 64;

// The id of the pending request, kept in the user defaults under a key made from the current
// token. It is empty when none is stored.
std::string panelStoredRequestId()
{
    return ns::UserDefaults::standardUserDefaults()
        .stringForKey(KvrUserKeys::playOrderId(MySelfSingleton::sharedInstance().token()))
        .value_or("");
}

// Reads one text of the nested god info, chosen by a pointer to member such as
// &GodInfoInResponseInfo::cat_price. A null response, a null info and an unset field all give an
// empty string, so callers need no checks.
std::string panelGodInfoText(const std::shared_ptr<ResponseGod>& response, std::optional<std::string> GodInfoInResponseInfo::*field)
{
    const auto& info = response ? response->god_info_in_response : nullptr;
    return info ? (*info.*field).value_or("") : "";
}

} // namespace

IwantSelectGodView::IwantSelectGodView() = default;

IwantSelectGodView::IwantSelectGodView(ui::Rect frame) { setFrame(frame); }

IwantSelectGodView::~IwantSelectGodView()
{
    // The cache manager is shared and outlives the panel, so the handler has to be taken out by
    // its handle. There is none if start has not run.
    if (countDownHandler_)
        KvrNestCacheManager::defaultManager().removeOrderTimeCountDownBlock(*countDownHandler_);
}

std::shared_ptr<IwantSelectGodView> IwantSelectGodView::initWithFrame(ui::Rect frame)
{
    // Construction has two phases because build and start call shared_from_this or make weak
    // calls, which need a shared pointer that already owns the panel. build comes first, since
    // start may reload the table it creates.
    auto panel = std::shared_ptr<IwantSelectGodView>(new IwantSelectGodView(frame));
    panel->build();
    panel->start();
    return panel;
}

// All views start hidden. The first reply or live response decides between waitingState and
// receivingState, and those reveal what fits.
void IwantSelectGodView::build()
{
    const auto size = bounds().size;
    setBackgroundColor(ui::Color::clearColor());
    bgView_ = std::make_shared<ui::View>(bounds());
    bgView_->setBackgroundColor(ui::Color::rgb(242, 242, 242));
    bgView_->setHidden(true);
    // The bar starts without height, on the line where its bottom edge will stand; receivingState
    // opens it upwards to kBarHeight.
    progressBGView_ = std::make_shared<ui::View>(ui::Rect{{0, size.height - kPanelNavigationHeight}, {size.width, 0}});
    progressBGView_->setBackgroundColor(ui::Color::whiteColor());
    progressBGView_->setHidden(true);
    progressView_ = std::make_shared<ui::View>(progressBGView_->bounds());
    progressView_->setBackgroundColor(ui::Color::rgb(113, 223, 255));
    progressView_->setHidden(true);
    progressBGView_->addSubview(progressView_);
    // The label stands 3 points above the closed bar and the table takes the space above the
    // label. In a panel 600 high the bar's line is at 536, the label's top at 509, and the table
    // is 509 high.
    orderCountDownLabel_ = std::make_shared<ui::Label>(ui::Rect{{0, progressBGView_->frame().minY() - 3 - 24}, {size.width, 24}});
    orderCountDownLabel_->setFont(ui::Font::systemFont(13));
    orderCountDownLabel_->setTextColor(ui::Color::rgb(137, 137, 137));
    orderCountDownLabel_->setTextAlignment(ui::TextAlignment::Center);
    orderCountDownLabel_->setBackgroundColor(ui::Color::clearColor());
    orderCountDownLabel_->setHidden(true);
    waveBtn_ = std::make_shared<KvrWaveButton>(0, "waveBtn.png");
    waveBtn_->setHidden(true);
    tableView_ = std::make_shared<ui::TableView>(
        ui::Rect{{0, 0}, {size.width, std::max(0.0, orderCountDownLabel_->frame().minY())}}, ui::TableViewStyle::Plain);
    tableView_->setBackgroundColor(ui::Color::clearColor());
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView_->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{{0, 0}, {0, 0.01}}));
    tableView_->setHidden(true);
    // A pull on the table runs the same load as start does; endLoading stops the header again.
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &IwantSelectGodView::getGodResponseInfo));
    tableView_->registerCell(MapSelectGodCell::kReuseIdentifier, [](const std::string& id) {
        return std::make_shared<MapSelectGodCell>(ui::TableViewCellStyle::Default, id);
    });
    // shared_from_this gives a pointer to a base type that does not carry the table interfaces, so
    // a dynamic cast is needed to reach them.
    tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
    tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{bgView_, progressBGView_, orderCountDownLabel_,
                                                                             waveBtn_, tableView_})
        addSubview(view);
}

void IwantSelectGodView::start()
{
    // The id comes first because the archive check, the request and the countdown handler below
    // all depend on it.
    playOrderId = panelStoredRequestId();
    adoptArchivedList();
    godConfirmedObserver_ = ns::NotificationCenter::defaultCenter().addObserver(
        MainTabBarController::kGodConfirmedNotice, ui::weakCall(this, &IwantSelectGodView::godConfirmedModel));
    getGodResponseInfo();
    const auto tick = ui::weakCall(this, &IwantSelectGodView::countDown);
    // The handler is installed under playOrderId and drops the id it is passed. The returned
    // handle is kept for the destructor.
    countDownHandler_ = KvrNestCacheManager::defaultManager().installOrderTimeCountDownBlock(
        playOrderId, [tick](const std::string&, uint64_t seconds) { tick(seconds); });
}

// Gives the panel the last saved list ahead of the first reply. The table stays hidden, but
// godConfirmedModel can already merge a live response, which it refuses to do without a list.
void IwantSelectGodView::adoptArchivedList()
{
    const auto archived = KvrNestCacheManager::defaultManager().getSelectGodSettings().selectGodViewModel;
    SelectGodViewModel restored;
    // The order of the tests matters: decode fills `restored`, so its orderId can be compared only
    // afterwards. An archive of another request is ignored.
    if (archived.is_null() || !ns::ArchiveCoding<SelectGodViewModel>::decode(archived, restored) || restored.orderId != playOrderId)
        return;
    selectGodViewModel_ = std::make_shared<SelectGodViewModel>(std::move(restored));
    tableView_->reloadData();
}

// MARK: - Loads

void IwantSelectGodView::getGodResponseInfo()
{
    auto request = std::make_shared<CustomerGetResponseListRequest>(MySelfSingleton::sharedInstance().token(), playOrderId);
    request->start(ui::weakCall(this, &IwantSelectGodView::listArrived), ui::weakAction(this, &IwantSelectGodView::endLoading));
}

// Ends a load whether it arrived or failed. The header is asked first because the load from start
// runs without a pull, so it may not be refreshing.
void IwantSelectGodView::endLoading()
{
    hideHuds();
    if (const auto& header = tableView_->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
}

void IwantSelectGodView::listArrived(const std::shared_ptr<net::Request>& request)
{
    endLoading();
    const auto reply = KvrResult::of(*request);
    // Tested ahead of the general failure check, which would only show the message. The flag tells
    // cancelArrived and cancelFailed that the server no longer knows the request, so the stored id
    // is dropped even if cancelling is refused or fails.
    if (reply.code == CustomerGetResponseListRequest::kCodeOrderGone) {
        cancelAfterGone_ = true;
        cancelRidIroRequest();
        return;
    }
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(this, true, reply.msg, kPanelReplySeconds);
        return;
    }
    OrderRequestConversation::makeReadOrDeleteSession();
    const auto info = KvrModelMapper::modelFromJson<GodResponseInfo>(reply.result);
    // Returning here leaves the former list, its countdown and the archive as they were.
    if (!info) {
        KVR_LOGW("a response list without its window: nothing shown");
        return;
    }
    // A missing or empty flag keeps the value already known. isFree decides how the rows are
    // configured and whether a tap confirms at once or opens the sheet.
    if (info->is_free && !info->is_free->empty())
        isFree = ns::TextValue::boolValue(*info->is_free);
    // The new model has to be in place before receivingState, because runProgressBar reads the
    // remaining time and the window from it.
    selectGodViewModel_ = std::make_shared<SelectGodViewModel>(info);
    tableView_->reloadData();
    const bool empty = selectGodViewModel_->dataSource.empty();
    tableView_->setHidden(empty);
    if (empty)
        waitingState();
    else
        receivingState();
    // A reply with no time left starts no count. The ticks matter beyond the label, since
    // countDown cancels the request when it is given 0.
    if (selectGodViewModel_->orderRemainSeconds > 0)
        KvrNestCacheManager::defaultManager().orderStartTimeCount(selectGodViewModel_->orderRemainSeconds, selectGodViewModel_->orderId);
    archiveList();
}

void IwantSelectGodView::archiveList() const
{
    SelectGodSettings settings;
    // A list that cannot be encoded is stored as null, which adoptArchivedList takes for no
    // archive.
    if (selectGodViewModel_)
        settings.selectGodViewModel = ns::ArchiveCoding<SelectGodViewModel>::encode(*selectGodViewModel_).value_or(nlohmann::json());
    KvrNestCacheManager::defaultManager().archiveSelectGodSettings(settings);
}

void IwantSelectGodView::godConfirmedModel(const ns::Notification& notification)
{
    const auto live = SelectGodViewController::liveResponse(notification);
    // Only this panel's request; before any list the next load brings the response.
    if (!live || live->first != playOrderId || !selectGodViewModel_)
        return;
    const auto& response = live->second;
    // The same response can come both in a loaded list and as a notice, and its id keeps it from
    // being listed twice.
    if (!selectGodViewModel_->hasResponse(response->response_id.value_or(""))) {
        selectGodViewModel_->addNewResponseGod(response);
        tableView_->reloadData();
        archiveList();
    }
    // Reached for a known response too, so a list restored from the archive becomes visible even
    // when the notice adds nothing to it.
    if (!selectGodViewModel_->dataSource.empty()) {
        receivingState();
        tableView_->setHidden(false);
    }
}

// MARK: - Waiting and receiving

void IwantSelectGodView::waitingState()
{
    // Until receivingState has run, both bar views have no height, so it is the wave button that
    // shows.
    progressBGView_->setHidden(false);
    progressView_->setHidden(false);
    waveBtn_->StartWave();
    waveBtn_->setHidden(false);
}

// Can run again with later loads and live responses. The frame is computed from the bounds and the
// bar's animation is replaced, so repeated runs do not add up; receivingBlock runs on each pass as
// well.
void IwantSelectGodView::receivingState()
{
    progressBGView_->setHidden(false);
    progressView_->setHidden(false);
    bgView_->setHidden(false);
    orderCountDownLabel_->setHidden(false);
    if (receivingBlock)
        receivingBlock();
    auto frame = progressBGView_->frame();
    frame.origin.y = bounds().height() - kPanelNavigationHeight - kBarHeight;
    frame.size.height = kBarHeight;
    progressBGView_->setFrame(frame);
    runProgressBar();
    waveBtn_->StopWave();
    waveBtn_->setHidden(true);
}

void IwantSelectGodView::runProgressBar()
{
    // The old slide is removed first, so the new remaining time replaces it instead of running
    // beside it.
    progressView_->removeAllAnimations();
    const double width = ui::Screen::main().bounds().width();
    progressView_->setFrame({{0, 0}, {width, kBarHeight}});
    const double remain = static_cast<double>(selectGodViewModel_->orderRemainSeconds);
    // The window comes as text in minutes and is turned into seconds to match `remain`.
    const double window = ns::TextValue::doubleValue(selectGodViewModel_->expireTimeMinutes) * 60;
    // A window of no length or no time left runs no bar (and divides by nothing).
    if (remain <= 0 || window <= 0)
        return;
    const double y = kBarHeight / 2;
    // The bar drains by sliding a full-width view out to the left, and the positions are those of
    // its centre. With a width of 320, 150 seconds left and a window of 5 minutes, the centre
    // starts at 320 * 150 / 300 - 160 = 0, which shows the right half of the view, and ends at
    // -160, with the right edge at 0.
    auto bar = ui::LayerAnimation::basic("position", ui::Point{width * remain / window - width / 2, y},
                                         ui::Point{-width / 2, y}, remain);
    progressView_->addAnimation(bar, kProgressAnimationKey);
}

// MARK: - The countdown

std::string IwantSelectGodView::countDownText(uint64_t remainSeconds)
{
    // Whole minutes are rounded down: 59 reads as 59 seconds, while 60 and 119 both read as 1
    // minute.
    if (remainSeconds < 60)
        return fmt::format("请尽快选好大神，将在{}秒后取消订单。", remainSeconds);
    return fmt::format("请尽快选好大神，将在{}分钟后取消订单。", remainSeconds / 60);
}

void IwantSelectGodView::countDown(uint64_t remainSeconds)
{
    orderCountDownLabel_->setText(countDownText(remainSeconds));
    // Running out of time sends a real cancel request, and the panel stays up until cancelArrived
    // or cancelFailed closes it.
    if (remainSeconds == 0)
        cancelRidIroRequest();
}

// MARK: - Cancelling

void IwantSelectGodView::cancelRidIroRequest()
{
    // Both callbacks below begin with hideHuds, which takes this sign down again.
    KvrNestUtility::showHudWithTextInView(this, true, localizedString("Processing"));
    auto request = std::make_shared<CancelRidIroRequest>(MySelfSingleton::sharedInstance().token(), playOrderId);
    request->start(ui::weakCall(this, &IwantSelectGodView::cancelArrived), ui::weakAction(this, &IwantSelectGodView::cancelFailed));
}

void IwantSelectGodView::cancelArrived(const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    // A refusal leaves the request open, unless the server has already forgotten it ("8072").
    if (!reply.succeeded() && !cancelAfterGone_) {
        KvrNestUtility::showTextHudInView(this, true, reply.msg, kPanelReplySeconds);
        return;
    }
    KvrNestUtility::showTextHudInView(this, true, kCancelledText, kPanelReplySeconds);
    OrderRequestConversation::deleteAll();
    // The stored id is dropped before the owner hears of the end, so code run by resetBlock finds
    // no pending request.
    KvrUserKeys::forgetPendingRequest(MySelfSingleton::sharedInstance().token());
    finishWithReset();
}

// A failed transfer closes the panel too, but the stored id goes only when the server has already
// reported the request gone. Otherwise the request may still be open, and a later panel can pick
// it up through panelStoredRequestId.
void IwantSelectGodView::cancelFailed()
{
    hideHuds();
    if (cancelAfterGone_)
        KvrUserKeys::forgetPendingRequest(MySelfSingleton::sharedInstance().token());
    finishWithReset();
}

void IwantSelectGodView::finishWithReset()
{
    // The owner's block or the removal from the superview may release the last other reference, so
    // this one keeps the panel alive until the method returns.
    const auto keep = std::static_pointer_cast<IwantSelectGodView>(shared_from_this());
    if (resetBlock)
        resetBlock();
    removeFromSuperview();
}

// The common end of a free confirmation, of payment kind "3" and of alipaySuccess. Without a
// paySuccessBlock nothing happens: the panel stays and the stored id is kept.
void IwantSelectGodView::finishWithPayment()
{
    if (!paySuccessBlock)
        return;
    const auto keep = std::static_pointer_cast<IwantSelectGodView>(shared_from_this());
    // This clears only the stored id; the playOrderId member is untouched and still goes to the
    // block.
    KvrUserKeys::forgetPendingRequest(MySelfSingleton::sharedInstance().token());
    paySuccessBlock(playOrderId, isFree);
    removeFromSuperview();
}

void IwantSelectGodView::alipaySuccess() { finishWithPayment(); }

// MARK: - Confirming

void IwantSelectGodView::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    table.scrollToRow(path, ui::TableViewScrollPosition::None, false);
    // The sheet pointer is kept after the sheet has closed, so its superview tells whether it is
    // still up. A tap on a row in that time must not open a second sheet over the first.
    if (customerConfirmResponseView_ && customerConfirmResponseView_->superview())
        return;
    // Past this check the row is known to lie within the current list, so the indexing below stays
    // in range.
    if (!selectGodViewModel_ || path.row < 0 || static_cast<std::size_t>(path.row) >= selectGodViewModel_->dataSource.size())
        return;
    const auto response = selectGodViewModel_->dataSource[static_cast<std::size_t>(path.row)]->responseGod;
    if (isFree)
        confirmFreeResponse(response);
    else
        openConfirmSheet(response);
}

void IwantSelectGodView::confirmFreeResponse(const std::shared_ptr<ResponseGod>& response)
{
    KvrNestUtility::showHudWithTextInView(this, true, localizedString("Processing"));
    // A null response is still sent, with an empty price and neither id nor hours, and the reply
    // decides the outcome.
    auto request = std::make_shared<CustomerConfirmResponseV3Request>(
        MySelfSingleton::sharedInstance().token(), panelGodInfoText(response, &GodInfoInResponseInfo::cat_price),
        response ? response->response_id : std::nullopt, "", response ? response->hours : std::nullopt, "3");
    request->start(ui::weakCall(this, &IwantSelectGodView::freeConfirmArrived),
                   [weak = weak_from_this()](const std::shared_ptr<net::Request>& failed) {
                       KVR_LOGW("a free confirmation failed with HTTP status {}", failed->responseStatusCode());
                       if (const auto panel = std::static_pointer_cast<IwantSelectGodView>(weak.lock()))
                           panel->hideHuds();
                   });
}

// With no sheet and no payment kind to consider, a success ends the panel at once, while a refusal
// leaves the list open for another choice.
void IwantSelectGodView::freeConfirmArrived(const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (reply.succeeded())
        finishWithPayment();
    else
        KvrNestUtility::showTextHudInView(this, true, reply.msg, kPanelReplySeconds);
}

void IwantSelectGodView::openConfirmSheet(const std::shared_ptr<ResponseGod>& response)
{
    // A fresh sheet is made for each choice, so no coupon or state of an earlier response carries
    // over.
    customerConfirmResponseView_ = CustomerConfirmResponseView::initWithResponseGod(response);
    customerConfirmResponseView_->setRequest(ui::weakCall(this, &IwantSelectGodView::confirmArrived));
    customerConfirmResponseView_->setCoupon(ui::weakCall(this, &IwantSelectGodView::chooseCoupon));
    const auto screen = ui::Screen::main().bounds().size;
    // The sheet starts a full screen height down and slides up to y = -64. That lies above the
    // panel's own origin and suits a panel that begins 64 points below the top of the screen.
    customerConfirmResponseView_->setFrame({{0, screen.height}, screen});
    addSubview(customerConfirmResponseView_);
    ui::Animations::animate(kPanelSheetSeconds, [sheet = customerConfirmResponseView_, screen] {
        sheet->setFrame({{0, -kPanelNavigationHeight}, screen});
    });
}

void IwantSelectGodView::confirmArrived(const std::shared_ptr<net::Request>& request, const std::shared_ptr<ResponseGod>& response,
                                        const std::string& payType)
{
    // Remembered before the reply is judged, because showAccountBalanceView needs it later, when
    // the user answers the recharge alert.
    selectedResponse_ = response;
    const auto reply = KvrResult::of(*request);
    if (reply.succeeded()) {
        OrderRequestConversation::deleteAll();
        // Kind "3" is settled with the reply itself. Kinds "4" and "5" still need an outside
        // payment, so they pass the reply's result on and the panel stays open for now.
        if (payType == "3")
            finishWithPayment();
        else if (payType == "4")
            wxRechargeWithArg(reply.result);
        else if (payType == "5")
            alipayRechargeWithArg(reply.result);
        return;
    }
    if (reply.code == CustomerConfirmResponseV3Request::kCodeBalanceTooLow) {
        auto alert = std::make_shared<ui::AlertView>("余额不足", "是否充值",
                                                     std::dynamic_pointer_cast<ui::AlertViewDelegate>(shared_from_this()), "取消",
                                                     std::vector<std::string>{"充值"});
        // The tag is how clickedButtonAtIndex recognises this alert.
        alert->setTag(kRechargeAlertTag);
        alert->show();
        return;
    }
    KvrNestUtility::showTextHudInView(this, true, reply.msg, kPanelReplySeconds);
}

void IwantSelectGodView::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex)
{
    // Index 0 is the cancel button, so 1 is "充值".
    if (alert.tag() == kRechargeAlertTag && buttonIndex == 1)
        showAccountBalanceView();
}

void IwantSelectGodView::showAccountBalanceView()
{
    auto* navigation = ownerNavigationController();
    if (!navigation)
        return;
    // Takes over the response saved by confirmArrived and the sheet's coupon id, which is empty
    // when there is no sheet.
    navigation->pushViewController(SelectGodViewController::rechargeFor(
                                       selectedResponse_, couponString_,
                                       customerConfirmResponseView_ ? customerConfirmResponseView_->couponId : ""),
                                   true);
}

void IwantSelectGodView::chooseCoupon(const CouponEligibility& coupons)
{
    auto* navigation = ownerNavigationController();
    if (!navigation || !customerConfirmResponseView_)
        return;
    // The choice comes back through couponApplied; without a navigation controller or a sheet the
    // call has no effect.
    customerConfirmResponseView_->pushCouponChooser(*navigation, coupons, ui::weakCall(this, &IwantSelectGodView::couponApplied));
}

void IwantSelectGodView::openResponseDetail(const std::shared_ptr<ResponseGod>& response)
{
    if (auto* navigation = ownerNavigationController())
        navigation->pushViewController(
            std::make_shared<SelectGodDetailViewController>(response, response ? response->play_category.value_or("") : ""), true);
}

// Climbs from the panel's superview to the first view that has a controller and asks that one,
// even if it has no navigation controller. The result is null then, and also when the panel is in
// no view tree, so callers must check it.
ui::NavigationController* IwantSelectGodView::ownerNavigationController() const
{
    for (const auto* view = superview(); view; view = view->superview()) {
        if (auto* owner = view->owningController())
            return owner->navigationController();
    }
    return nullptr;
}

// MARK: - The list

long IwantSelectGodView::numberOfRows(ui::TableView&, long)
{
    // Reporting 0 rows while there is no list keeps the table from asking for cells, and
    // cellForRow relies on that when it uses the model unchecked.
    return selectGodViewModel_ ? static_cast<long>(selectGodViewModel_->dataSource.size()) : 0;
}

std::optional<double> IwantSelectGodView::heightForRow(ui::TableView&, ui::IndexPath) { return MapSelectGodCell::kRowHeight; }

std::shared_ptr<ui::TableViewCell> IwantSelectGodView::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<MapSelectGodCell>(table.dequeueReusableCell(MapSelectGodCell::kReuseIdentifier, path));
    const auto& row = selectGodViewModel_->dataSource.at(static_cast<std::size_t>(path.row));
    const auto open = ui::weakCall(this, &IwantSelectGodView::openResponseDetail);
    // A reused cell still holds the block of its former row, so it is set each time. It captures
    // the response and not the row number, which a live response could shift.
    cell->avatarImgTapBlock = [open, response = row->responseGod] { open(response); };
    cell->configureWithResponseGodViewModel(*row, isFree);
    return cell;
}

// Takes down all HUDs on the panel, so reply handlers call it before they show a message of their
// own; the other way round it would remove that message.
void IwantSelectGodView::hideHuds() { ui::ProgressHUD::hideAllForView(*this, true); }

} // namespace kvr
