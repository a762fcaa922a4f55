// The waiting screen: its views, the response list and its loads, live responses, the countdown.
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "KvrUserKeys.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/SelectGodDetailViewController/SelectGodDetailViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodTableViewCell.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "foundation/UserDefaults.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

#include <cmath>

namespace kvr {
namespace {

const ui::Color kTipsColor = ui::Color::rgb(137, 137, 137);

// Makes a new label on each call, because the same tip serves as the list's footer and as the
// background of an empty list. The text is read from the settings at that moment.
std::shared_ptr<ui::Label> tipsLabel()
{
    auto label = ui::Label::make(ui::Font::systemFont(13), kTipsColor, ui::TextAlignment::Center);
    label->setText(KvrNestCacheManager::defaultManager().getApplicationSettings().yue_tips.value_or(""));
    return label;
}

/// The notice's object as JSON, or null when it carries something else.
nlohmann::json noticeObject(const ns::Notification& notification)
{
    // The pointer form of any_cast gives null for another type instead of throwing.
    const auto* object = std::any_cast<nlohmann::json>(&notification.object);
    return object && object->is_object() ? *object : nlohmann::json();
}

/// A request id as text: the server sends it as text or as a whole number.
std::optional<std::string> idText(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    // dump() writes a whole number as bare digits, so 4711 becomes "4711" and can be compared with
    // the stored id. Other kinds, such as a fraction or null, give no id.
    if (value.is_number_integer())
        return value.dump();
    return std::nullopt;
}

} // namespace

// The order of steps matters: the views must exist before the archived list reloads the table, and
// the request id must be read before it is matched against the archive and sent with the first
// load.
void SelectGodViewController::viewDidLoad()
{
    PayingViewController::viewDidLoad();
    setTitle(localizedString("Choose God"));
    view()->setBackgroundColor(ui::Color::whiteColor());
    buildViews();
    // The key contains the session's token, so each session finds its own request. Without a
    // stored one the id stays unset.
    playOrderId = ns::UserDefaults::standardUserDefaults().stringForKey(
        KvrUserKeys::playOrderId(MySelfSingleton::sharedInstance().token()));
    adoptArchivedList();
    godConfirmedObserver_ = ns::NotificationCenter::defaultCenter().addObserver(
        MainTabBarController::kGodConfirmedNotice, ui::weakCall(this, &SelectGodViewController::godConfirmedModel));
    // Hidden until listArrived has a reply with a window to measure the bar against.
    kvrSelectGodProgressView_->setHidden(true);
    getGodResponseInfo(true);
    // The load has just put its indicator into the view, so the bar is raised above it again.
    view()->bringSubviewToFront(kvrSelectGodProgressView_.get());
}

void SelectGodViewController::buildViews()
{
    // The list and the window bar start under the navigation bar.
    edgesForExtendedLayout = ui::RectEdge::None;
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(ui::Color::rgb(248, 248, 248));
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView_->showsVerticalScrollIndicator = false;
    // In UIKit a grouped table without a header leaves a default gap at the top; a header of
    // almost no height avoids it.
    tableView_->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{{0, 0}, {0, 0.01}}));
    waitForGodLabel_ = tipsLabel();
    waitForGodLabel_->setFrame({{0, 0}, {view()->bounds().width(), 25}});
    tableView_->setTableFooterView(waitForGodLabel_);
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &SelectGodViewController::tableViewHeaderRefresh));
    tableView_->registerCell(SelectGodTableViewCell::kReuseIdentifier, [](const std::string& id) {
        return std::make_shared<SelectGodTableViewCell>(ui::TableViewCellStyle::Default, id);
    });
    // shared_from_this needs a shared_ptr to own the controller already, so this can run from
    // viewDidLoad but not from a constructor.
    tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
    tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
    view()->addSubview(tableView_);
    tableView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });

    kvrSelectGodProgressView_ = std::make_shared<KvrSelectGodProgressView>();
    auto& bar = *kvrSelectGodProgressView_;
    // The bar starts full and is moved by countDown from the first tick on.
    bar.setProgress(1, false);
    bar.setBackgroundColor(ui::Color::clearColor());
    bar.trackTintColor = ui::Color::clearColor();
    bar.progressTintColor = ui::Color::hex(0x0092D1);
    bar.setPopUpViewTextColor(ui::Color::whiteColor());
    bar.setPopUpViewTextFont(ui::Font::systemFont(10));
    // The bar asks progressView below for the text of its pop-up.
    bar.setDataSource(std::dynamic_pointer_cast<KvrProgressPopUpViewDataSource>(shared_from_this()));
    view()->addSubview(kvrSelectGodProgressView_);
    kvrSelectGodProgressView_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().right().top().equalToSuperview();
        make.height().equalTo(2);
    });

    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withImage(ui::Image::named("gengduo.png"), ui::weakAction(this, &SelectGodViewController::moreBarButtonItemAction)));
    // The page gets its own back button, which runs the cancel action, unless it sits in the main
    // tab controller.
    const auto main = AppDelegate::shared().mainController();
    if (!main || tabBarController() != main.get()) {
        auto back = std::make_shared<ui::Button>(ui::Rect{{0, 0}, {30, 30}});
        back->setImage(ui::Image::named("navi_back.png"));
        back->setImageEdgeInsets({0, -33, 0, 0});
        back->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &SelectGodViewController::cancelBarButtonItemAction));
        navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withCustomView(back));
    }
}

void SelectGodViewController::adoptArchivedList()
{
    // Shows the list saved by archiveList while the first load is still under way. Nothing saved,
    // or an archive that no longer decodes, leaves the list as it is.
    const auto archived = KvrNestCacheManager::defaultManager().getSelectGodSettings().selectGodViewModel;
    SelectGodViewModel restored;
    if (archived.is_null() || !ns::ArchiveCoding<SelectGodViewModel>::decode(archived, restored))
        return;
    // The archive holds one list only, and it may belong to an earlier request; without this check
    // that request's gods would be shown here.
    if (playOrderId && restored.orderId == *playOrderId) {
        selectGodViewModel_ = std::make_shared<SelectGodViewModel>(std::move(restored));
        reloadList();
    }
}

void SelectGodViewController::viewWillAppear(bool animated)
{
    PayingViewController::viewWillAppear(animated);
    // The countdown handler is installed on each appearance and removed on each disappearance, so
    // a covered page does not react to ticks.
    startTimerCount();
}

void SelectGodViewController::viewWillDisappear(bool animated)
{
    PayingViewController::viewWillDisappear(animated);
    if (countDownHandler_)
        KvrNestCacheManager::defaultManager().removeOrderTimeCountDownBlock(*countDownHandler_);
    // Cleared so that the next startTimerCount does not remove the same handler a second time.
    countDownHandler_.reset();
    makeReadOrDeleteSession();
}

// ---- Loading the list ----

void SelectGodViewController::getGodResponseInfo(bool showHud)
{
    auto request = std::make_shared<CustomerGetResponseListRequest>(MySelfSingleton::sharedInstance().token(), playOrderId);
    if (showHud)
        KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    // `showHud` is also handed on as listArrived's `firstLoad`: a load that shows the indicator is
    // the one that may start the countdown.
    const auto arrived = ui::weakCall(this, &SelectGodViewController::listArrived);
    request->start([arrived, showHud](const std::shared_ptr<net::Request>& done) { arrived(showHud, done); },
                   ui::weakAction(this, &SelectGodViewController::listFailed));
}

// Shared by success and failure. The refresh header is ended only if it is running, since a load
// can also start without a pull.
void SelectGodViewController::endLoading()
{
    hideHuds();
    if (const auto& header = tableView_->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
}

// A failed load ends the indicators and nothing more: list, bar and archive keep their last state,
// and no message is shown.
void SelectGodViewController::listFailed() { endLoading(); }

// Handles a reply in three stages: a request that is gone, any other refusal, then the list
// itself. Each early return leaves the view model and the archive untouched here.
void SelectGodViewController::listArrived(bool firstLoad, const std::shared_ptr<net::Request>& request)
{
    endLoading();
    const auto reply = KvrResult::of(*request);
    // Tested before the general failure check, which would otherwise show this code as an ordinary
    // error message and leave the page waiting.
    if (reply.code == CustomerGetResponseListRequest::kCodeOrderGone) {
        sendCancel(true);
        MainTabBarController::setSharedOrderEffect(false);
        return;
    }
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    makeReadOrDeleteSession();
    // Without a window there is no time to count against, so the list shown so far stays.
    const auto info = KvrModelMapper::modelFromJson<GodResponseInfo>(reply.result);
    if (!info) {
        KVR_LOGW("a response list without its window: nothing shown");
        return;
    }
    // A reply that leaves this out keeps the earlier value; cellForRow passes it to every row to
    // hide the prices.
    if (info->is_free)
        isFree_ = ns::TextValue::boolValue(*info->is_free);
    // The reply replaces the whole list, including responses that godConfirmedModel had added
    // live.
    selectGodViewModel_ = std::make_shared<SelectGodViewModel>(info);
    kvrSelectGodProgressView_->setHidden(false);
    reloadList();
    // Only the first load starts the countdown, so a later refresh does not restart it, and a
    // window with no seconds left starts none.
    if (selectGodViewModel_->orderRemainSeconds != 0 && firstLoad)
        KvrNestCacheManager::defaultManager().orderStartTimeCount(selectGodViewModel_->orderRemainSeconds, selectGodViewModel_->orderId);
    archiveList();
    MainTabBarController::setSharedOrderEffect(true);
}

// Overwrites the single saved list. With no view model, or one that cannot be encoded, a null is
// stored, which adoptArchivedList reads as nothing saved.
void SelectGodViewController::archiveList() const
{
    SelectGodSettings settings;
    if (selectGodViewModel_)
        settings.selectGodViewModel = ns::ArchiveCoding<SelectGodViewModel>::encode(*selectGodViewModel_).value_or(nlohmann::json());
    KvrNestCacheManager::defaultManager().archiveSelectGodSettings(settings);
}

// Takes the request id and the response out of a notice, and gives both or nothing, so the caller
// needs just one check.
std::optional<std::pair<std::string, std::shared_ptr<ResponseGod>>> SelectGodViewController::liveResponse(
    const ns::Notification& notification)
{
    const auto object = noticeObject(notification);
    // value() throws on JSON that is not an object, hence the test first. A missing key falls back
    // to null, which idText turns into no id.
    const auto requestId = idText(object.is_object() ? object.value("request_id", nlohmann::json()) : nlohmann::json());
    auto response = KvrModelMapper::modelFromJson<ResponseGod>(object.is_object() ? object.value("response_model", nlohmann::json()) : nlohmann::json());
    if (!requestId || !response) {
        KVR_LOGW("a live response without its response or request id: ignored");
        return std::nullopt;
    }
    return std::pair{*requestId, std::move(response)};
}

void SelectGodViewController::godConfirmedModel(const ns::Notification& notification)
{
    const auto live = liveResponse(notification);
    if (!live)
        return;
    const auto& [requestId, response] = *live;
    // The stored id is optional, and an unset one equals no text, so without a current request
    // every live response is dropped here.
    if (requestId != playOrderId)
        return; // a response to another request
    if (selectGodViewModel_) {
        // The same response can come both in a loaded list and as a live notice; its id keeps it
        // from being listed twice.
        if (selectGodViewModel_->hasResponse(response->response_id.value_or("")))
            return;
        selectGodViewModel_->addNewResponseGod(response);
        reloadList();
    }
    archiveList();
}

// ---- The countdown and the bar ----

void SelectGodViewController::startTimerCount()
{
    auto& manager = KvrNestCacheManager::defaultManager();
    // Removes a handler left from an earlier call, so two appearances in a row do not make each
    // tick count twice.
    if (countDownHandler_)
        manager.removeOrderTimeCountDownBlock(*countDownHandler_);
    const auto tick = ui::weakCall(this, &SelectGodViewController::countDown);
    // The manager calls back with an id and the seconds; the id is dropped because the handler was
    // installed for this request's id.
    countDownHandler_ = manager.installOrderTimeCountDownBlock(
        playOrderId.value_or(""), [tick](const std::string&, uint64_t seconds) { tick(seconds); });
}

// Runs on each tick. At zero it cancels the request and still goes on to draw the bar as empty.
void SelectGodViewController::countDown(uint64_t remainSeconds)
{
    if (remainSeconds == 0)
        cancelRidIroRequest();
    // The bar shows the share of the window that is left: with a 10-minute window, 150 seconds
    // remaining give 150 / 600 = 0.25. Without a list the length counts as 0.
    const float minutes = selectGodViewModel_ ? ns::TextValue::floatValue(selectGodViewModel_->expireTimeMinutes) : 0;
    // A window of no length shows as run out rather than dividing by zero.
    const double progress = minutes > 0 ? static_cast<double>(remainSeconds) / (minutes * 60.0) : 0;
    kvrSelectGodProgressView_->setProgress(progress, true);
}

// Turns the bar's share back into time, the reverse of countDown. With a 10-minute window, 0.25 is
// 150 seconds, above 119, so 2.5 minutes are cut to "2分钟"; 0.15 is 90 seconds and shows as "90秒".
std::optional<std::string> SelectGodViewController::progressView(KvrSelectGodProgressView&, float progress)
{
    const float minutes = selectGodViewModel_ ? ns::TextValue::floatValue(selectGodViewModel_->expireTimeMinutes) : 0;
    const float seconds = minutes * progress * 60;
    if (seconds > 119)
        return std::to_string(static_cast<long long>(minutes * progress)) + "分钟";
    return std::to_string(static_cast<long long>(seconds)) + "秒";
}

// ---- The list ----

void SelectGodViewController::reloadList()
{
    // Asks the data source itself, so the tip and the table agree on what counts as empty. The tip
    // is either the background or the footer, not both at once.
    const bool empty = numberOfSections(*tableView_) == 0;
    if (empty) {
        emptyLabel_ = tipsLabel();
        emptyLabel_->sizeToFit();
    }
    tableView_->setBackgroundView(empty ? emptyLabel_ : nullptr);
    waitForGodLabel_->setHidden(empty);
    tableView_->reloadData();
}

long SelectGodViewController::numberOfSections(ui::TableView&)
{
    // An empty list reports no section at all rather than one without rows; reloadList relies on
    // this to detect it.
    return selectGodViewModel_ && !selectGodViewModel_->dataSource.empty() ? 1 : 0;
}

long SelectGodViewController::numberOfRows(ui::TableView&, long)
{
    return selectGodViewModel_ ? static_cast<long>(selectGodViewModel_->dataSource.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> SelectGodViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // The cast is unchecked and relies on buildViews having registered this cell class under the
    // same identifier.
    auto cell = std::static_pointer_cast<SelectGodTableViewCell>(table.dequeueReusableCell(SelectGodTableViewCell::kReuseIdentifier, path));
    const auto row = selectGodViewModel_->dataSource.at(static_cast<std::size_t>(path.row));
    // The controller holds the table and the table its cells, so a strong reference in the block
    // would close a cycle and keep the page alive.
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    const auto category = selectGodViewModel_->godResponseInfo ? selectGodViewModel_->godResponseInfo->play_category.value_or("") : "";
    // Set anew for every row, since a reused cell still holds the previous god's block. It
    // captures the response itself, not the row number, so it still opens the right god after the
    // list has changed. With the page gone or outside a navigation controller, a tap does nothing.
    cell->avatarImgTapBlock = [weak, response = row->responseGod, category] {
        const auto self = weak.lock();
        if (auto* navigation = self ? self->navigationController() : nullptr)
            navigation->pushViewController(std::make_shared<SelectGodDetailViewController>(response, category), true);
    };
    cell->configureWithResponseGodViewModel(*row, isFree_, false);
    return cell;
}

void SelectGodViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath)
{
    cell.separatorInset = ui::EdgeInsets{};
}

// Clears every indicator on the view, so overlapping loads leave none behind; the first to finish
// also removes the other's.
void SelectGodViewController::hideHuds() { ui::ProgressHUD::hideAllForView(*view(), true); }

} // namespace kvr
