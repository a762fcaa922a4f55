/*
 * Keeps the IM client's conversations in a table. recentSessions_ holds the raw sessions, newest
 * first; refreshDataSource() turns them into row models in dataSource_, pinned rows on top, and
 * reloads the table. IM events change the raw list or fetch it again and then call
 * refreshDataSource(), while the table callbacks read only the row models. Taps pass through
 * open(), which chooses between a chat and a notice screen. The blocks handed to other screens end
 * in openChat(), which brings the message tab forward first.
 */
#include "ViewControllers/MessageListViewController/MessageListViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "KvrServiceAccounts.h"
#include "KvrUserKeys.h"
#include "MainTabBarController.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/UIKit/UITableView/UITableView+DataEmpty.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "ViewControllers/MessageViewController/MessageViewController.h"
#include "Vender/CloudMessage/KvrMessage/ZIZECustomAttachment.h"
#include "ViewControllers/AddFriendViewController/AddFriendViewController.h"
#include "ViewControllers/AddGroupViewController/AddGroupViewController.h"
#include "ViewControllers/CompeteOrderViewController/CompeteOrderViewController.h"
#include "ViewControllers/ContactNewViewController/ContactNewViewController.h"
#include "ViewControllers/CreateGroupStepOneViewController/CreateGroupStepOneViewController.h"
#include "ViewControllers/MessageListViewController/ChatListCell.h"
#include "ViewControllers/MessageOfficialNotifyViewController/MessageOfficialNotifyViewController.h"
#include "ViewControllers/MessageOrderStatusViewController/MessageOrderStatusViewController.h"
#include "ViewControllers/MessageSystemNotifyViewController/MessageSystemNotifyViewController.h"
#include "ViewControllers/OneYuanCompeteOrderViewController/OneYuanCompeteOrderViewController.h"
#include "ViewControllers/SelectGodViewController/SelectGodViewController.h"

#include "dispatch/MainQueue.h"
#include "foundation/UserDefaults.h"
#include "net/Reachability.h"
#include "services/im/ChatClient.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TabBarController.h"
#include "ui/WeakCall.h"
#include "ui/WebImage.h"

#include <algorithm>
#include <limits>

namespace kvr {

namespace {
// Used both to find this screen in the tab bar and to select its tab, so it must follow the order
// in which the tabs are built.
constexpr long kMessageTabIndex = 3;
constexpr double kMessageListMenuWidth = 140;

svc::im::ChatClient& listClient() { return svc::im::ChatClient::sharedClient(); }

// Sessions ending in such a message get no row, and the add and update events delete the message
// instead of listing the session.
bool hasNotificationLastMessage(const svc::im::RecentSession& recent)
{
    return recent.lastMessage && recent.lastMessage->messageType == svc::im::MessageType::Notification;
}

// Both the message type and the attachment class must match; a custom message with another
// attachment keeps its row.
bool isChooseGodNotice(const svc::im::Message& message)
{
    return message.messageType == svc::im::MessageType::Custom &&
           dynamic_cast<const KvrChooseGodAttachment*>(message.attachment().get()) != nullptr;
}

// A session without a message counts as time 0, which puts it behind those with a positive
// timestamp.
double lastMessageTimeOf(const svc::im::RecentSession& recent)
{
    return recent.lastMessage ? recent.lastMessage->timestamp : 0;
}

bool hasRedName(const std::string& conversationId)
{
    // The fixed accounts are checked first, which spares the settings lookup and the search
    // through its tokens.
    if (KvrServiceAccounts::isCustomerService(conversationId))
        return true;
    const auto kefu = KvrNestCacheManager::defaultManager().getApplicationSettings().kefu_tokens;
    return std::find(kefu.begin(), kefu.end(), conversationId) != kefu.end();
}

/// Whether the row shows the bell of a silenced conversation.
bool showsBell(const MessageListViewModel& row)
{
    const auto& god = MySelfSingleton::sharedInstance().god_model();
    // Only the exact value "1" silences; a missing god model or a missing value counts as not
    // silenced.
    const bool silenced = god && god->is_silence.value_or("") == "1";
    const auto& ownToken = MySelfSingleton::sharedInstance().user_token();
    bool shows = false;
    if (!ownToken.empty() && row.token == ownToken)
        shows = silenced && KvrServiceAccounts::accountOfId(row.conversationId) == KvrSystemAccount::GrabOrderNotice;
    else
        shows = silenced && row.notifyType == "ridiro";
    // For a group this replaces the result worked out above: the group's own push setting decides,
    // whatever the user's silence state is.
    if (row.session.session.sessionType == svc::im::SessionType::Team)
        shows = !row.isPushNotificationEnabled;
    return shows;
}

// Colours the draft mark red and leaves the rest in the default colour. It cuts off as many bytes
// as the mark has without comparing them, so the row model must put the mark at the front of the
// text.
ui::AttributedString draftText(const std::string& detailText)
{
    const std::string mark = MessageListViewModel::kDraftMark;
    ui::AttributedString text;
    text.append(ui::TextRun(mark, std::nullopt, zv::toColor("b71414")));
    // Clamped because substr throws when the start lies beyond the end, which a detail text
    // shorter than the mark would cause.
    text.append(ui::TextRun(detailText.substr(std::min(mark.size(), detailText.size()))));
    return text;
}

} // namespace

// Looks at the root of the message tab's stack, so the list is found even while a chat covers it.
// The result is null with fewer than four tabs, when the tab holds no navigation controller, when
// its stack is empty or when its root is another screen.
std::shared_ptr<MessageListViewController> MessageListViewController::inTabBar(const ui::TabBarController& tabBar)
{
    const auto& tabs = tabBar.viewControllers();
    const auto index = static_cast<size_t>(kMessageTabIndex);
    const auto messages = tabs.size() > index ? std::dynamic_pointer_cast<ui::NavigationController>(tabs[index]) : nullptr;
    return messages && !messages->viewControllers().empty()
               ? std::dynamic_pointer_cast<MessageListViewController>(messages->viewControllers().front())
               : nullptr;
}

// For closures that outlive the call. Many are stored in this screen's own members, where a strong
// pointer would keep the screen alive forever. It needs a shared_ptr owner, so it cannot be used
// in the constructor.
std::weak_ptr<MessageListViewController> MessageListViewController::weakSelf()
{
    return std::static_pointer_cast<MessageListViewController>(shared_from_this());
}

// Built on the first call and then kept, so callers receive a reference to the same block. A copy
// may outlive the screen: the weak pointer then fails to lock and calling it does nothing.
const MessageListViewController::MessageViewControllerBlock& MessageListViewController::messageViewControllerBlock()
{
    if (!messageViewControllerBlock_) {
        messageViewControllerBlock_ = [weak = weakSelf()](const std::string& sessionId, const std::string& chatName,
                                                          const std::string& chatToken, const std::string& chatAvatar,
                                                          const std::string&, const std::string&,
                                                          svc::im::SessionType sessionType, bool) {
            if (auto self = weak.lock())
                self->openChat(makeChat(sessionId, sessionType, chatName, chatToken, chatAvatar));
        };
    }
    return messageViewControllerBlock_;
}

// Opens the same kind of chat as messageViewControllerBlock(); the unnamed parameters, the
// invitation among them, have no influence on it.
const MessageListViewController::MessageForFreeViewControllerBlock&
MessageListViewController::messageForFreeViewControllerBlock()
{
    if (!messageForFreeViewControllerBlock_) {
        messageForFreeViewControllerBlock_ = [weak = weakSelf()](const std::string& sessionId,
                                                                 const std::string& chatName,
                                                                 const std::string& chatToken,
                                                                 const std::string& chatAvatar, const std::string&,
                                                                 const std::string&, svc::im::SessionType sessionType,
                                                                 bool, const std::shared_ptr<InvitePlay>&) {
            if (auto self = weak.lock())
                self->openChat(makeChat(sessionId, sessionType, chatName, chatToken, chatAvatar));
        };
    }
    return messageForFreeViewControllerBlock_;
}

const MessageListViewController::ShareFriendBlock& MessageListViewController::shareFriendBlock()
{
    if (!shareFriendBlock_) {
        shareFriendBlock_ = [weak = weakSelf()](const User& chatFriend, const std::shared_ptr<User>& card) {
            auto self = weak.lock();
            if (!self)
                return;
            // The friend's token serves as both the session id and the chat token. A friend
            // without one gives an empty id.
            const auto token = chatFriend.user_token.value_or("");
            auto chat = makeChat(token, svc::im::SessionType::P2P, chatFriend.nickname.value_or(""), token,
                                 chatFriend.avatar.value_or(""));
            // Set before the push, so that the chat already has the card when it loads its view.
            chat->shareFriend = card;
            self->openChat(chat);
        };
    }
    return shareFriendBlock_;
}

// Only builds and fills the chat screen; showing it is up to openChat(), which also changes tabs,
// or push(), which stays where it is.
std::shared_ptr<MessageViewController> MessageListViewController::makeChat(const std::string& sessionId,
                                                                           svc::im::SessionType type,
                                                                           const std::string& chatName,
                                                                           const std::string& chatToken,
                                                                           const std::string& chatAvatar)
{
    auto chat = std::make_shared<MessageViewController>(svc::im::Session{sessionId, type});
    chat->chatName = chatName;
    chat->chatToken = chatToken;
    chat->chatAvatar = chatAvatar;
    return chat;
}

// Other screens reach this through the blocks while their own tab is selected. The chat goes onto
// this list's navigation stack, so without selecting the message tab it would be pushed out of
// sight.
void MessageListViewController::openChat(const std::shared_ptr<MessageViewController>& chat)
{
    if (auto* tabBar = tabBarController())
        tabBar->setSelectedIndex(kMessageTabIndex);
    // Has to be set before the push, which is when the bar's visibility is decided.
    chat->hidesBottomBarWhenPushed = true;
    if (auto* navigation = navigationController())
        navigation->pushViewController(chat, true);
}

// State.

MessageListViewController::MessageListViewController() { edgesForExtendedLayout = ui::RectEdge::None; }

MessageListViewController::~MessageListViewController() { unregisterNotifications(); }

std::vector<svc::im::RecentSession>& MessageListViewController::recentSessions()
{
    // The first use fetches the list, so an event or a refresh never meets an empty optional. The
    // returned reference is to the member itself: a later reload replaces its contents and
    // invalidates iterators into it.
    if (!recentSessions_)
        reloadRecentSessionsFromClient();
    return *recentSessions_;
}

const std::shared_ptr<ui::View>& MessageListViewController::networkStateView()
{
    if (!networkStateView_) {
        // The view is made once, at the table's width or, before the table exists, at the
        // screen's. At 320 the label gets 320 - 35 - 15 = 270 points.
        const double width = tableView_ ? tableView_->bounds().width() : ui::Screen::main().bounds().width();
        networkStateView_ = std::make_shared<ui::View>(ui::Rect{{0, 0}, {width, 44}});
        networkStateView_->setBackgroundColor(ui::Color::rgb(255, 199, 199, 0.5));
        networkStateView_->setClipsToBounds(true);
        auto icon = std::make_shared<ui::ImageView>(ui::Image::named("messageSendFail"));
        icon->setFrame({{10, 12}, {20, 20}});
        auto label = std::make_shared<ui::Label>();
        label->setFont(ui::Font::systemFont(15));
        label->setTextColor(ui::Color::grayColor());
        label->setText(localizedString("network.disconnection"));
        label->setFrame({{35, 0}, {std::max(0.0, width - 35 - 15), 44}});
        networkStateView_->addSubview(icon);
        networkStateView_->addSubview(label);
    }
    return networkStateView_;
}

// Load.

void MessageListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    const auto self = weakSelf().lock();
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setTintColor(ui::Color::clearColor());
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->separatorInset = ui::EdgeInsets{};
    tableView_->showsVerticalScrollIndicator = false;
    // The aliasing constructor yields a pointer to the interface that shares the screen's existing
    // ownership. Wrapping the bare this pointer would start a second owner and end in a double
    // delete.
    tableView_->setDataSource(std::shared_ptr<ui::TableViewDataSource>(self, this));
    tableView_->setDelegate(std::shared_ptr<ui::TableViewDelegate>(self, this));
    tableView_->registerCellClass<ChatListCell>(ChatListCell::kReuseIdentifier);
    view()->addSubview(tableView_);

    // Fills in a missing silence state as "0" on the shared god model itself, so other readers of
    // the model see it too. An existing value is left alone.
    if (const auto& god = MySelfSingleton::sharedInstance().god_model(); god && !god->is_silence)
        god->is_silence = "0";
    // Titles and icons are matched by position, and selectMenuItem() switches on the same
    // positions. A change to one order has to be made in all three places.
    menuItems_ = {localizedString("AddFriend"), localizedString("AddGroup"), localizedString("Creat Group")};
    iconMenuItems_ = {"msg_add_friend", "msg_add_group", "msg_create_group"};
    buildRightBarItem();
    registerNotifications();
    auto& notices = ns::NotificationCenter::defaultCenter();
    loginObserver_ = notices.addObserver(kZIZENotificationLogin, [weak = weakSelf()](const ns::Notification&) {
        if (auto list = weak.lock()) {
            // After a login the kept sessions are thrown away and fetched again, not merged with
            // the new ones.
            list->reloadRecentSessionsFromClient();
            list->refreshDataSource();
        }
    });
    reachabilityObserver_ = notices.addObserver(net::Reachability::kReachabilityChangedNotification,
                                                [weak = weakSelf()](const ns::Notification&) {
                                                    if (auto list = weak.lock())
                                                        list->reachabilityChanged();
                                                });
}

void MessageListViewController::buildRightBarItem()
{
    // The width is the second button's start plus its side, 43 + 28 = 71, which leaves a gap of 15
    // between the two buttons.
    auto container = std::make_shared<ui::View>(ui::Rect{{0, 0}, {71, 28}});
    container->setBackgroundColor(ui::Color::clearColor());
    const auto button = [&](const char* image, double x, std::function<void(ui::Control&)> action) {
        auto item = std::make_shared<ui::Button>(ui::Rect{{x, 0}, {28, 28}});
        item->setImage(ui::Image::named(image));
        item->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Center);
        item->addAction(ui::ControlEvent::TouchUpInside, std::move(action));
        container->addSubview(item);
    };
    button("tongxunlu", 0, ui::weakAction(this, &MessageListViewController::contactButtonAction));
    button("tianjia", 43, ui::weakAction(this, &MessageListViewController::addButtonAction));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(container));
}

void MessageListViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    tableView_->separatorInset = ui::EdgeInsets{};
}

void MessageListViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Makes new row models from the kept sessions each time the list comes back; the client is
    // asked only if nothing has been loaded yet.
    refreshDataSource();
}

void MessageListViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    // The menu lives inside this view, so left open it would still be there on return.
    if (menuPopover_)
        menuPopover_->dismissMenuPopover();
}

void MessageListViewController::registerNotifications()
{
    const auto self = weakSelf().lock();
    // Needs the shared owner, hence the call from viewDidLoad() and not from the constructor. The
    // destructor undoes both registrations.
    listClient().conversationManager().addDelegate(std::shared_ptr<svc::im::ConversationManagerDelegate>(self, this));
    listClient().loginManager().addDelegate(std::shared_ptr<svc::im::LoginManagerDelegate>(self, this));
}

void MessageListViewController::unregisterNotifications()
{
    // While the screen is being released it has no owner left, and removing nothing drops every
    // delegate that is gone, this one included.
    const auto self = weak_from_this().lock();
    listClient().conversationManager().removeDelegate(
        self ? std::shared_ptr<svc::im::ConversationManagerDelegate>(self, this) : nullptr);
    listClient().loginManager().removeDelegate(self ? std::shared_ptr<svc::im::LoginManagerDelegate>(self, this) : nullptr);
}

// Rows.

void MessageListViewController::refreshDataSource()
{
    dataSource_.clear();
    stickDataSource_.clear();
    for (const auto& recent : recentSessions()) {
        // These sessions stay in recentSessions_ and are merely left out of the rows, so a row
        // index must never be used as an index into the raw list.
        if (!recent.lastMessage || isChooseGodNotice(*recent.lastMessage) || hasNotificationLastMessage(recent))
            continue;
        auto row = std::make_shared<MessageListViewModel>(recent);
        (row->shouldStick ? stickDataSource_ : dataSource_).push_back(std::move(row));
    }
    // Both parts keep the newest-first order. With sessions A, B, C, D of which B and D are
    // pinned, the rows become B, D, A, C.
    dataSource_.insert(dataSource_.begin(), stickDataSource_.begin(), stickDataSource_.end());
    reload();
}

void MessageListViewController::reload()
{
    // The table exists only once the view has loaded; before that the rows are rebuilt without
    // being shown.
    if (tableView_)
        tableView_->reloadData();
}

void MessageListViewController::sort()
{
    // A stable sort, so sessions with equal times keep the order they had.
    std::stable_sort(recentSessions().begin(), recentSessions().end(),
                     [](const auto& left, const auto& right) { return lastMessageTimeOf(left) > lastMessageTimeOf(right); });
}

// Finds the first entry that is not newer, which requires a list already sorted newest first. For
// times 50, 40, 30 a session of time 40 gets index 1, ahead of its equal, and one of time 10 gets
// 3, the end. An empty list gives 0.
std::size_t MessageListViewController::findInsertPlace(const svc::im::RecentSession& recent)
{
    const auto& kept = recentSessions();
    const double time = lastMessageTimeOf(recent);
    const auto place = std::find_if(kept.begin(), kept.end(), [time](const auto& entry) { return lastMessageTimeOf(entry) <= time; });
    return static_cast<std::size_t>(place - kept.begin());
}

void MessageListViewController::reloadRecentSessionsFromClient()
{
    // The client lists its conversations in the order they last changed; the events keep the list
    // newest first by their messages' times, so a list taken from the client is put in that order.
    recentSessions_ = listClient().conversationManager().allRecentSessions();
    sort();
}

// Table.

long MessageListViewController::numberOfRows(ui::TableView& table, long)
{
    const auto count = static_cast<long>(dataSource_.size());
    // Done in the row count callback because the table asks for it on reload, so the empty-list
    // image is brought up to date with the rows.
    dataempty::tableViewDisplayPlaceholdImageViewWithImageName(table, kEmptyImageName, count);
    return count;
}

std::shared_ptr<ui::TableViewCell> MessageListViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<ChatListCell>(table.dequeueReusableCell(ChatListCell::kReuseIdentifier, path));
    if (!cell)
        cell = std::make_shared<ChatListCell>();
    cell->separatorInset = ui::EdgeInsets{};
    // An index outside the rows still gets a cell, just not a filled one.
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < dataSource_.size())
        fill(*cell, *dataSource_[static_cast<std::size_t>(path.row)]);
    return cell;
}

void MessageListViewController::fill(ChatListCell& cell, const MessageListViewModel& row) const
{
    tableView_->separatorColor = ui::Color::white(0.898);
    // Cells are reused, so both outcomes of each choice are written out: black as well as red
    // here, and likewise for the bell, the preview and the unread count.
    cell.nameLabel()->setTextColor(hasRedName(row.conversationId) ? ui::Color::redColor() : ui::Color::blackColor());
    cell.ringBellImageView()->setHidden(!showsBell(row));
    cell.nameLabel()->setText(row.nameText);
    ui::WebImageOptions progressive;
    progressive.progressive = true;
    progressive.fadeIn = true;
    ui::WebImage::shared().setImage(*cell.avatarImageView(), row.avatarUrl, ui::Image::named("touxiang_moren"), nullptr, progressive);
    cell.avatarImageView()->setCornerRadius(row.avatarImageViewRadius);
    if (row.haveDraft)
        cell.detailLabel()->setAttributedText(draftText(row.detailText));
    else
        cell.detailLabel()->setText(row.detailText);
    cell.timeLabel()->setText(row.lastTimeText);
    cell.unreadLabel()->setHidden(row.unreadCount < 1);
    // A hidden label may keep its old number, since it is written again before being shown.
    // Bringing it to the front keeps it above the avatar it overlaps.
    if (row.unreadCount >= 1) {
        cell.contentView()->bringSubviewToFront(cell.unreadLabel().get());
        cell.unreadLabel()->setText(std::to_string(row.unreadCount));
    }
    // The cell derives the name's width from the width of the time text, so new texts need a new
    // layout.
    cell.setNeedsLayout();
}

std::optional<double> MessageListViewController::heightForRow(ui::TableView& table, ui::IndexPath path)
{
    return ChatListCell::tableView(table, path);
}

std::optional<double> MessageListViewController::heightForHeader(ui::TableView&, long)
{
    // The smallest positive normal double: the grouped table's header takes no visible space, yet
    // its height is not exactly 0.
    return std::numeric_limits<double>::min();
}

bool MessageListViewController::canEditRow(ui::TableView&, ui::IndexPath path)
{
    // The range check comes first and shields the access after it. Whether a valid row can be
    // deleted is the row model's decision.
    return path.row >= 0 && static_cast<std::size_t>(path.row) < dataSource_.size() &&
           dataSource_[static_cast<std::size_t>(path.row)]->canDelete;
}

void MessageListViewController::commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style, ui::IndexPath path)
{
    // Asking canEditRow() again also proves the index valid for the access that follows.
    if (style != ui::TableViewCellEditingStyle::Delete || !canEditRow(table, path))
        return;
    // The deletion event rebuilds the list from the IM client.
    const auto session = dataSource_[static_cast<std::size_t>(path.row)]->session.session;
    auto& conversations = listClient().conversationManager();
    // The session was copied beforehand because deleting can set off the event that rebuilds
    // dataSource_, after which the same index may mean another row or none.
    conversations.deleteAllmessagesInSession(session, true);
    conversations.deleteRemoteSessions({session}, nullptr);
}

void MessageListViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    if (dataSource_.empty() || path.row < 0 || static_cast<std::size_t>(path.row) >= dataSource_.size())
        return;
    table.deselectRow(path, true);
    // A copy of the shared pointer keeps the row model alive through open(), even if marking a
    // channel as read leads to an event that clears dataSource_.
    const auto row = dataSource_[static_cast<std::size_t>(path.row)];
    // The user's own conversation and one without a message are deselected but open nothing.
    if (row->conversationId == MySelfSingleton::sharedInstance().user_token() || !row->session.lastMessage)
        return;
    open(*row);
}

// Taps.

void MessageListViewController::open(const MessageListViewModel& row)
{
    const auto& session = row.session.session;
    // Groups are handled first and always open a chat; the notice channels below concern single
    // accounts only.
    if (session.sessionType == svc::im::SessionType::Team) {
        push(makeChat(session.sessionId, session.sessionType, row.nameText, row.groupToken.value_or(""), row.avatarUrl));
        return;
    }
    // An admin account that is no notice channel makes openChannel() return false and falls
    // through to an ordinary chat.
    if (row.token && row.isAdmin && openChannel(session.sessionId))
        return;
    // A peer without an avatar is still reachable from the list.
    auto chat = std::make_shared<MessageViewController>(session);
    chat->chatName = row.nameTo.value_or("");
    chat->chatAvatar = row.avatarTo.value_or("");
    push(chat);
}

// Returns true as soon as the session is a notice channel, even when no screen follows, as for an
// order request without a stored order id. The caller then knows not to open a chat for it.
bool MessageListViewController::openChannel(const std::string& sessionId)
{
    if (!KvrServiceAccounts::isNoticeChannel(sessionId))
        return false;
    listClient().conversationManager().markAllMessagesReadInSession({sessionId, svc::im::SessionType::P2P});
    // The dereference relies on the check above having admitted only ids that map to an account.
    switch (*KvrServiceAccounts::accountOfId(sessionId)) {
    case KvrSystemAccount::GrabOrderNotice: push(std::make_shared<CompeteOrderViewController>()); break;
    case KvrSystemAccount::OrderStatus: push(std::make_shared<MessageOrderStatusViewController>()); break;
    case KvrSystemAccount::SystemNotice: push(std::make_shared<MessageSystemNotifyViewController>()); break;
    case KvrSystemAccount::OfficialNotice: push(std::make_shared<MessageOfficialNotifyViewController>()); break;
    case KvrSystemAccount::OneYuanGrab: push(std::make_shared<OneYuanCompeteOrderViewController>()); break;
    case KvrSystemAccount::OrderRequest: presentOrderResponses(); break;
    default: break;
    }
    return true;
}

void MessageListViewController::presentOrderResponses()
{
    // The order id is stored under a key made from the signed-in user's token, so each account has
    // its own. Without one nothing is presented.
    const auto orderId = ns::UserDefaults::standardUserDefaults().stringForKey(
        KvrUserKeys::playOrderId(MySelfSingleton::sharedInstance().token()));
    if (!orderId || orderId->empty())
        return;
    auto responses = std::make_shared<SelectGodViewController>();
    responses->setPlayOrderId(*orderId);
    // The screen is presented, not pushed, and so needs a navigation controller of its own to have
    // a bar.
    auto navigation = std::make_shared<ui::NavigationController>(responses);
    MainTabBarController::styleResponsesBar(navigation->navigationBar());
    presentViewController(navigation, true);
}

// Used for moves that start on this screen, which is why it selects no tab, unlike openChat().
void MessageListViewController::push(const ui::ViewControllerPtr& screen)
{
    screen->hidesBottomBarWhenPushed = true;
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

// Bar and menu.

void MessageListViewController::contactButtonAction() { push(std::make_shared<ContactNewViewController>()); }

void MessageListViewController::addButtonAction()
{
    // The button works as a switch: a popover whose container still has a superview is on screen
    // and is closed. Otherwise a new one is built, replacing the previous object.
    if (menuPopover_ && menuPopover_->containerButton()->superview()) {
        menuPopover_->dismissMenuPopover();
        return;
    }
    if (menuItems_.empty())
        return;
    const double width = ui::Screen::main().bounds().width();
    const double height = MnpMenuPopover::kRowHeight * static_cast<double>(menuItems_.size()) + 11;
    // Ends 5 points from the right edge: on a screen 320 wide it runs from 175 to 315. The height
    // follows the number of items.
    menuPopover_ = MnpMenuPopover::initWithFrame({{width - kMessageListMenuWidth - 5, 64}, {kMessageListMenuWidth, height}},
                                                 menuItems_, iconMenuItems_, true);
    // The screen owns the popover and the popover owns this closure, so a strong pointer would
    // close a cycle and neither would be released.
    menuPopover_->select = [weak = weakSelf()](long index) {
        if (auto list = weak.lock())
            list->selectMenuItem(index);
    };
    menuPopover_->showInView(view().get());
}

void MessageListViewController::selectMenuItem(long index)
{
    switch (index) {
    case 0: push(std::make_shared<AddFriendViewController>()); break;
    case 1: push(std::make_shared<AddGroupViewController>()); break;
    case 2:
        // Creating a group requires a known city; without one a text is shown for 2 seconds and no
        // screen opens.
        if (!AppDelegate::shared().gpsCity().empty())
            push(std::make_shared<CreateGroupStepOneViewController>());
        else
            KvrNestUtility::showTextHudInView(view().get(), true, kNoLocationText, 2);
        break;
    default: break;
    }
}

// IM events.

void MessageListViewController::didAddRecentSession(const svc::im::RecentSession& recent, int)
{
    auto& conversations = listClient().conversationManager();
    const auto& session = recent.session;
    // A group the user does not belong to is removed remotely and locally and never enters the
    // list.
    if (session.sessionType == svc::im::SessionType::Team && !listClient().teamManager().isMyTeam(session.sessionId)) {
        conversations.deleteRemoteSessions({session}, nullptr);
        conversations.deleteAllmessagesInSession(session, true);
        return;
    }
    // Only the message is deleted here, not the session, and the list stays as it was.
    if (hasNotificationLastMessage(recent)) {
        conversations.deleteMessage(recent.lastMessage);
        return;
    }
    // A list taken from the client after the session arrived holds it already.
    std::erase_if(recentSessions(), [&](const auto& entry) { return entry.session == session; });
    recentSessions().push_back(recent);
    // The session was appended at the end, so the sort is what moves it to its place by time.
    sort();
    refreshDataSource();
}

void MessageListViewController::didUpdateRecentSession(const svc::im::RecentSession& recent, int)
{
    if (hasNotificationLastMessage(recent)) {
        listClient().conversationManager().deleteMessage(recent.lastMessage);
        return;
    }
    auto& kept = recentSessions();
    const auto same = std::find_if(kept.begin(), kept.end(),
                                   [&](const auto& entry) { return entry.session.sessionId == recent.session.sessionId; });
    if (same != kept.end())
        kept.erase(same);
    // The place is looked up after the old entry is gone, since an index found earlier could be
    // off by one. With A 50, B 40, C 30, a message at 60 in C removes C, finds place 0 and gives
    // C, A, B. A session not yet listed is simply inserted.
    kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(findInsertPlace(recent)), recent);
    refreshDataSource();
}

void MessageListViewController::messagesDeletedInSession(const svc::im::Session&)
{
    // A deletion can remove a session or change its last message and so its position, so the whole
    // list is fetched again.
    reloadRecentSessionsFromClient();
    refreshDataSource();
}

void MessageListViewController::allMessagesDeleted()
{
    reloadRecentSessionsFromClient();
    refreshDataSource();
}

void MessageListViewController::onLogin(svc::im::LoginStep step)
{
    switch (step) {
    case svc::im::LoginStep::LinkServer: setConnectionTitle(kConnectingTitle); break;
    case svc::im::LoginStep::LinkServerOK:
    case svc::im::LoginStep::SyncOK:
        // Both steps show the connecting title first and switch to the connected one after a
        // second. The weak pointer covers a screen that is released in the meantime.
        setConnectionTitle(kConnectingTitle);
        gcd::after(1, [weak = weakSelf()] {
            if (auto list = weak.lock())
                list->setConnectionTitle(kConnectedTitle);
        });
        break;
    case svc::im::LoginStep::LinkServerFailed: setConnectionTitle(kDisconnectedTitle); break;
    }
}

void MessageListViewController::reachabilityChanged()
{
    // Reacts only to the loss of the network; when it returns, the title is left to the login
    // steps.
    if (net::Reachability::shared().status() == net::Reachability::Status::NotReachable)
        setConnectionTitle(kDisconnectedTitle);
}

void MessageListViewController::setConnectionTitle(const std::string& title) { navigationItem().setTitle(title); }

} // namespace kvr
