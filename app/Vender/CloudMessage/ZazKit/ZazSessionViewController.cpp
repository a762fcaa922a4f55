/*
 * Runs the screen of one chat session: a message list over an input bar, fed by a data source
 * whose rows are either message models or timestamp models. Loading the view builds the views,
 * then the layout manager and data source, and only then starts listening to the IM client. The
 * table's callbacks read the data source's array directly, so a change there shows after the table
 * is reloaded. Pulling the list down loads older messages, and leaving the screen stores the draft
 * and marks the session read.
 */
#include "Vender/CloudMessage/ZazKit/ZazSessionViewController.h"

#include "Vender/CloudMessage/ZazKit/Category/UITableView+ZazScrollToBottom.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Input/ZazInputView.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionCell/ZazMessageCellMaker.h"
#include "Vender/CloudMessage/ZazKit/ZazCustomLeftBarView.h"
#include "Vender/CloudMessage/ZazKit/ZazUIConfig.h"

#include "KvrServiceAccounts.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"

#include "ui/NavigationController.h"
#include "ui/Orientation.h"
#include "ui/Screen.h"

#include <limits>

namespace kvr {
namespace {

/// The screen's root view: a touch on it (the list ignores touches while a keyboard or panel is
/// open) reaches the screen, which closes the keyboard or panel. It stands for the screen as the
/// first responder of a message's menu.
class ZazSessionRootView final : public ui::View {
public:
    // The screen owns this view, so the pointer back is weak; a strong one would keep both alive.
    ZazSessionRootView(ui::Rect frame, std::weak_ptr<ZazSessionViewController> screen) : ui::View(frame), screen_(std::move(screen)) {}
    bool takesTouches() const override { return true; }
    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(ui::EditAction action) const override
    {
        // Once the screen is gone no menu action is offered.
        const auto screen = screen_.lock();
        return screen && screen->canPerformMenuAction(action);
    }
    void performEditAction(ui::EditAction action) override
    {
        if (const auto screen = screen_.lock())
            screen->performMenuAction(action);
    }

private:
    std::weak_ptr<ZazSessionViewController> screen_;
};

} // namespace

ZazSessionViewController::ZazSessionViewController(svc::im::Session session) : session_(std::move(session))
{
    // Only in a person-to-person session does the session id also serve as chatToken; other types
    // leave that field untouched.
    if (session_.sessionType == svc::im::SessionType::P2P)
        chatToken = session_.sessionId;
    // The list starts below the navigation bar, so its top edge is offset 0 and a pull is measured from there.
    edgesForExtendedLayout = ui::RectEdge::None;
}

ZazSessionViewController::~ZazSessionViewController()
{
    // The IM client's event lists hold the screen weakly and drop it by themselves.
    if (tableView_) {
        tableView_->setDataSource({});
        tableView_->setDelegate({});
    }
}

// Needs the screen to be owned by a shared_ptr already, so neither the constructor nor the
// destructor may call it. That is why delegates are registered from viewDidLoad onwards.
std::shared_ptr<ZazSessionViewController> ZazSessionViewController::sharedSelf()
{
    return std::static_pointer_cast<ZazSessionViewController>(shared_from_this());
}

// Gives null for a chat room, so callers must test the result before marking messages read,
// listening or counting unread messages.
svc::im::ConversationManager* ZazSessionViewController::conversationManager() const
{
    if (session_.sessionType == svc::im::SessionType::ChatRoom)
        return nullptr;
    return &svc::im::ChatClient::sharedClient().conversationManager();
}

// Building ------------------------------------------------------------------------------------------

void ZazSessionViewController::loadView() { setView(std::make_shared<ZazSessionRootView>(ui::Screen::main().bounds(), sharedSelf())); }

void ZazSessionViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // makeUI has to come before makeHandlerAndDataSource, which hands the table and the input view
    // to the layout manager.
    makeUI();
    addInteractionObservers();
    makeHandlerAndDataSource();
    svc::im::ChatClient::sharedClient().teamManager().addDelegate(sharedSelf());
}

void ZazSessionViewController::makeUI()
{
    setTitle(chatName.value_or(""));
    view()->setBackgroundColor(ui::Color::white(0.922));

    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
    tableView_->setBackgroundColor(ui::Color::clearColor());
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setDataSource(sharedSelf());
    tableView_->setDelegate(sharedSelf());
    tableView_->setScrollDelegate(sharedSelf());
    view()->addSubview(tableView_);

    refreshControl_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::Gray);
    refreshControl_->setFrame({0, 0, 20, 20});
    tableView_->addSubview(refreshControl_);

    const auto config = sessionConfig();
    // With the input view disabled sessionInputView_ stays null, and code that touches it later
    // has to test for that.
    if (!sessionconfig::disableInputView(config.get()))
        makeInputView(config);
    // The order-share popup waits hidden on the key window; nothing in the chat shows it.
    orderRedEnvelope_ = OrderRedEnvelopeHost::create();
}

void ZazSessionViewController::makeInputView(const std::shared_ptr<ZazSessionConfig>& config)
{
    const double width = view()->bounds().width();
    sessionInputView_ = ZazInputView::initWithFrame({0, 0, width, ZazUIConfig::topInputViewHeight()});
    sessionInputView_->setAutoresizingMask(ui::Autoresizing::FlexibleTopMargin | ui::Autoresizing::FlexibleWidth);
    auto frame = sessionInputView_->frame();
    // The height is read back from the created view rather than taken from the requested one, so
    // the bar sits flush with the bottom edge: a 50-point bar in a 600-point view starts at 550.
    frame.origin.y = view()->bounds().height() - frame.height();
    sessionInputView_->setFrame(frame);
    sessionInputView_->setInputConfig(config);
    sessionInputView_->setInputActionDelegate(sharedSelf());
    view()->addSubview(sessionInputView_);
}

void ZazSessionViewController::makeHandlerAndDataSource()
{
    layoutManager_ = ZazSessionViewLayoutManager::initWithInputView(sessionInputView_, tableView_);
    const auto config = sessionConfig();
    sessionDatasource_ = std::make_shared<ZazSessionMsgDatasource>(session_, sessionconfig::messageDataProvider(config.get()),
                                                                   sessionconfig::showTimestampInterval(config.get()),
                                                                   sessionconfig::messageLimit(config.get()));
    sessionDatasource_->sessionConfig = config;
    if (const auto conversations = conversationManager())
        conversations->markAllMessagesReadInSession(session_);
    // The configuration and delegate are in place before the first load, so a callback made during
    // that load can already reach the screen.
    sessionDatasource_->delegate = sharedSelf();
    if (sessionconfig::autoFetchWhenOpenSession(config.get()))
        sessionDatasource_->resetMessages();
    // Both calls see only the messages that are in the array at this moment; older pages are
    // checked when their own load completes.
    checkAttachmentState(shownMessages());
    sendMessageReceipt(shownMessages());
    auto& client = svc::im::ChatClient::sharedClient();
    // Registered after the data source exists, so no event arriving through these registrations
    // finds the screen without one.
    client.chatManager().addDelegate(sharedSelf());
    if (const auto conversations = conversationManager())
        conversations->addDelegate(sharedSelf());
}

// Timestamp rows yield no message model and are skipped; the messages keep the order of the list.
// Must not be called before the data source is made.
std::vector<svc::im::MessagePtr> ZazSessionViewController::shownMessages() const
{
    std::vector<svc::im::MessagePtr> messages;
    for (const auto& row : sessionDatasource_->modelArray())
        if (const auto model = zazMessageModelOf(row))
            messages.push_back(model->message());
    return messages;
}

// Appearance and layout -----------------------------------------------------------------------------

void ZazSessionViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    restoreDraft();
    // The cache is cleaned before the reload, because the reload makes the table ask for its rows
    // and heights again.
    sessionDatasource_->cleanCache();
    tableView_->reloadData();
}

void ZazSessionViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    // The draft is taken before editing ends, while the input is still as the user left it.
    keepDraft();
    endEditingInput();
    // The mark made on opening covers only what had arrived by then; this one covers messages that
    // came in while the chat was open.
    if (const auto conversations = conversationManager())
        conversations->markAllMessagesReadInSession(session_);
}

void ZazSessionViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    if (const auto conversations = conversationManager())
        changeLeftBarBadge(conversations->allUnreadCount());
    // A zero viewRect means no layout has been recorded yet, so the jump to the newest message
    // happens on the first pass and later passes leave the reader's position alone. The frame must
    // be stored after this test, or the jump would not happen.
    if (layoutManager_->viewRect == ui::Rect{})
        zazscroll::zaz_scrollToBottom(*tableView_, false);
    layoutManager_->viewRect = view()->frame();
}

void ZazSessionViewController::viewWillTransitionToSize(ui::Size size, ui::TransitionCoordinator& coordinator)
{
    // Taken before the size changes, since the new size alters which rows are visible. With no
    // visible row the value is empty and nothing is scrolled afterwards.
    const auto visible = tableView_ ? tableView_->indexPathsForVisibleRows() : std::vector<ui::IndexPath>{};
    lastVisibleIndexPathBeforeRotation_ = visible.empty() ? std::nullopt : std::optional(visible.back());
    ui::ViewController::viewWillTransitionToSize(size, coordinator);
    if (!isViewLoaded() || !view()->window())
        return;
    const std::weak_ptr<ZazSessionViewController> weak = sharedSelf();
    coordinator.animateAlongsideTransition(
        [weak] {
            // The transition may run this after the screen has closed, so it holds the screen
            // weakly.
            const auto self = weak.lock();
            if (!self)
                return;
            if (self->sessionInputView_ && self->sessionInputView_->isRecording())
                self->onCancelRecording();
            // The list may have changed since the row was noted, so the row is checked before
            // scrolling to it.
            const auto row = self->lastVisibleIndexPathBeforeRotation_;
            if (row && self->tableView_->isValid(*row))
                self->tableView_->scrollToRow(*row, ui::TableViewScrollPosition::Bottom, false);
        },
        nullptr);
}

void ZazSessionViewController::touchesBegan(const ui::Touches& touches)
{
    ui::ViewController::touchesBegan(touches);
    endEditingInput();
}

void ZazSessionViewController::endEditingInput()
{
    if (sessionInputView_)
        sessionInputView_->endEditing(true);
}

void ZazSessionViewController::changeLeftBarBadge(int count)
{
    const auto item = navigationItem().leftBarButtonItem();
    // A missing left item, or one whose view is of another class, means there is no badge to
    // update.
    const auto bar = item ? std::dynamic_pointer_cast<ZazCustomLeftBarView>(item->customView()) : nullptr;
    if (!bar || !bar->badgeView())
        return;
    // A count of 0 still writes "0", but the badge is hidden, so the digit is not seen.
    bar->badgeView()->setBadgeValue(std::to_string(count));
    bar->badgeView()->setHidden(count == 0);
}

// The table -----------------------------------------------------------------------------------------

bool ZazSessionViewController::isNoticeRow(const svc::im::Message& message)
{
    // An extension that is not a JSON object counts as having no flag. The flag must be the string
    // "1"; a number 1 or true does not match, and the type is tested first because reading a
    // non-string as a string throws.
    const auto flag = message.remoteExt.is_object() ? message.remoteExt.find("is_admin_send") : message.remoteExt.end();
    if (flag == message.remoteExt.end() || !flag->is_string() || flag->get<std::string>() != "1")
        return false;
    // Only a call record, which every client's call screen writes, or a message of the service's
    // own accounts may stand as a notice; any other sender's flag is ignored.
    return std::dynamic_pointer_cast<KvrAudioSessionAttachment>(message.attachment()) != nullptr ||
           KvrServiceAccounts::accountOfId(message.from).has_value();
}

long ZazSessionViewController::numberOfRows(ui::TableView&, long)
{
    // The table gets its data source in makeUI, before sessionDatasource_ exists, so it may ask
    // this early and is told 0 rows.
    return sessionDatasource_ ? static_cast<long>(sessionDatasource_->modelArray().size()) : 0;
}

std::shared_ptr<ui::TableViewCell> ZazSessionViewController::cellForRow(ui::TableView& tableView, ui::IndexPath path)
{
    const auto& rows = sessionDatasource_->modelArray();
    if (path.row < 0 || path.row >= static_cast<long>(rows.size()))
        return nullptr;
    const auto& row = rows[static_cast<size_t>(path.row)];
    if (const auto model = zazMessageModelOf(row)) {
        // Notice cells are returned without being given the screen as messageDelegate, unlike
        // ordinary message cells.
        if (isNoticeRow(*model->message()))
            return ZazMessageCellMaker::cellInTableForKvrMessage(tableView, model);
        auto cell = ZazMessageCellMaker::cellInTable(tableView, model);
        cell->messageDelegate = std::static_pointer_cast<ZazMessageCellDelegate>(sharedSelf());
        return cell;
    }
    // A row that is not a message must hold a timestamp model; std::get throws for anything else,
    // so a new kind of row needs its own branch here and in heightForRow.
    return ZazMessageCellMaker::cellInTable(tableView, std::get<std::shared_ptr<ZazTimestampModel>>(row));
}

std::optional<double> ZazSessionViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const auto& rows = sessionDatasource_->modelArray();
    if (path.row < 0 || path.row >= static_cast<long>(rows.size()))
        return 0.0;
    const auto& row = rows[static_cast<size_t>(path.row)];
    const auto model = zazMessageModelOf(row);
    if (!model)
        return std::get<std::shared_ptr<ZazTimestampModel>>(row)->height();
    // Must run before the sizes are read, as it gives the model its configurations and has it
    // calculate its content. Content 40 high with content insets of 8 and 8 and bubble insets of 5
    // and 5 makes a row of 66.
    layoutConfig(model);
    const auto content = model->contentViewInsets();
    const auto bubble = model->bubbleViewInsets();
    return model->contentSize().height + content.top + content.bottom + bubble.top + bubble.bottom;
}

void ZazSessionViewController::layoutConfig(const std::shared_ptr<ZazMessageModel>& model)
{
    model->setSessionConfig(sessionConfig());
    model->setLayoutConfig(layoutConfigForModel(model));
    // The table's width decides how the content is measured; the root view's width stands in while
    // there is no table.
    model->calculateContent(tableView_ ? tableView_->frame().width() : view()->bounds().width(), false);
}

std::shared_ptr<ZazCellLayoutConfig> ZazSessionViewController::layoutConfigForModel(const std::shared_ptr<ZazMessageModel>& model)
{
    const auto config = sessionConfig();
    return sessionconfig::layoutConfigWithMessage(config.get(), *model->message());
}

// Paging --------------------------------------------------------------------------------------------

void ZazSessionViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    const double offset = scrollView.contentOffset().y;
    // The user's finger must be on the list, so a scroll made by code does not start a load. The
    // flag lets one pull start one load, and it is cleared when the offset comes back to 0 or
    // above, not when the load completes.
    if (offset <= kPullToLoadOffset && !isRefreshing_ && scrollView.isDragging()) {
        isRefreshing_ = true;
        refreshControl_->startAnimating();
        headerRereshing();
        scrollView.endEditing(true);
        return;
    }
    if (offset >= 0)
        isRefreshing_ = false;
}

void ZazSessionViewController::headerRereshing()
{
    // The load can finish after the screen has closed, so the completion holds each object weakly
    // and tests each one separately.
    const std::weak_ptr<ZazSessionViewController> weakSelf = sharedSelf();
    const std::weak_ptr<ZazSessionViewLayoutManager> weakManager = layoutManager_;
    const std::weak_ptr<ui::ActivityIndicatorView> weakControl = refreshControl_;
    sessionDatasource_->loadHistoryMessagesWithComplete(
        [weakSelf, weakManager, weakControl](long row, const std::vector<svc::im::MessagePtr>& messages,
                                             const std::optional<svc::im::Error>&) {
            // The spinner stops whether the load brought messages or failed.
            if (const auto control = weakControl.lock())
                control->stopAnimating();
            if (const auto manager = weakManager.lock())
                manager->reloadDataToIndex(row, ui::TableViewScrollPosition::Bottom, false);
            if (const auto self = weakSelf.lock()) {
                // Only the page just loaded is checked, not the whole list again.
                self->checkAttachmentState(messages);
                self->uiCheckReceipt();
            }
        });
}

void ZazSessionViewController::messageDataIsReady()
{
    // Receipts are worked out before the reload, so the reloaded rows can show them; scrolling
    // comes last because the bottom is known only once the new rows are in.
    if (shouldHandleReceipt())
        sessionDatasource_->checkReceipt();
    tableView_->reloadData();
    zazscroll::zaz_scrollToBottom(*tableView_, false);
}

} // namespace kvr
