#pragma once
// The root screen of the Message tab: the user's recent conversations, newest first, with unread
// notices of the service's accounts pinned on top until read. A tap opens the chat, or the channel
// screen of a service account; a swipe deletes a conversation on the device and on the server. The
// bar offers the contacts and an add menu; the title shows the IM connection. Other screens open a
// chat through its three blocks, which switch to the Message tab and push the chat screen there.
//
// The recent sessions are taken from the IM client at first use and kept in order by its events;
// every appearance and every change rebuilds the rows from them.
#include "Models/UserModels.h"
#include "ViewControllers/MessageListViewController/MessageListViewModel.h"
#include "Views/MnpMenuPopover/MnpMenuPopover.h"

#include "foundation/NotificationCenter.h"
#include "services/im/ConversationManager.h"
#include "services/im/LoginManager.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class TabBarController;
}

namespace kvr {

struct InvitePlay;
class ChatListCell;
class MessageViewController;

class MessageListViewController : public ui::ViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public svc::im::ConversationManagerDelegate,
                                  public svc::im::LoginManagerDelegate {
public:
    static constexpr const char* kEmptyImageName = "xiaoxi";
    static constexpr const char* kConnectingTitle = "连接中...";
    static constexpr const char* kConnectedTitle = "消息";
    static constexpr const char* kDisconnectedTitle = "消息(未连接)";
    static constexpr const char* kNoLocationText = "请开启定位服务来创建群组哦";

    using RowModel = std::shared_ptr<MessageListViewModel>;

    MessageListViewController();
    ~MessageListViewController() override;

    /// (session id, chat name, chat token, chat avatar, two texts not used, session type, a flag not used)
    using MessageViewControllerBlock =
        std::function<void(const std::string& sessionId, const std::string& chatName, const std::string& chatToken,
                           const std::string& chatAvatar, const std::string&, const std::string&,
                           svc::im::SessionType sessionType, bool)>;
    /// The same, followed by an invitation that is not used.
    using MessageForFreeViewControllerBlock =
        std::function<void(const std::string& sessionId, const std::string& chatName, const std::string& chatToken,
                           const std::string& chatAvatar, const std::string&, const std::string&,
                           svc::im::SessionType sessionType, bool, const std::shared_ptr<InvitePlay>&)>;
    /// (the friend to chat with, the user to send as a card)
    using ShareFriendBlock = std::function<void(const User& chatFriend, const std::shared_ptr<User>& card)>;

    /// The conversation list of a tab bar: the first screen of its Message tab; none when missing.
    static std::shared_ptr<MessageListViewController> inTabBar(const ui::TabBarController& tabBar);

    // Each block is made on first request and kept; it holds the screen weakly.
    const MessageViewControllerBlock& messageViewControllerBlock();
    const MessageForFreeViewControllerBlock& messageForFreeViewControllerBlock();
    const ShareFriendBlock& shareFriendBlock();

    /// Taken from the IM client at first use, newest first; kept in that order by the IM events.
    std::vector<svc::im::RecentSession>& recentSessions();
    const std::vector<RowModel>& dataSource() const { return dataSource_; }
    const std::vector<RowModel>& stickDataSource() const { return stickDataSource_; }
    const std::vector<std::string>& menuItems() const { return menuItems_; }
    const std::vector<std::string>& iconMenuItems() const { return iconMenuItems_; }
    const std::shared_ptr<MnpMenuPopover>& menuPopover() const { return menuPopover_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    /// The banner of a lost network, built on the first request (nothing shows it).
    const std::shared_ptr<ui::View>& networkStateView();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    /// Rebuilds the rows from `recentSessions` (pinned rows first) and reloads the table.
    void refreshDataSource();
    void reload();
    /// Orders `recentSessions` newest first.
    void sort();
    /// The index of the first kept session whose last message is not newer than `recent`'s.
    std::size_t findInsertPlace(const svc::im::RecentSession& recent);
    void selectMenuItem(long index);
    void contactButtonAction();
    void addButtonAction();
    void registerNotifications();
    void unregisterNotifications();

    // Table.
    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForHeader(ui::TableView&, long) override;
    bool canEditRow(ui::TableView& table, ui::IndexPath path) override;
    void commitEditingStyle(ui::TableView& table, ui::TableViewCellEditingStyle style, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    // IM events.
    void didAddRecentSession(const svc::im::RecentSession& recent, int totalUnreadCount) override;
    void didUpdateRecentSession(const svc::im::RecentSession& recent, int totalUnreadCount) override;
    void messagesDeletedInSession(const svc::im::Session& session) override;
    void allMessagesDeleted() override;
    void onLogin(svc::im::LoginStep step) override;

private:
    void buildRightBarItem();
    void fill(ChatListCell& cell, const MessageListViewModel& row) const;
    /// Routes a tap on a row with a last message.
    void open(const MessageListViewModel& row);
    /// Marks the channel read and opens its screen; false for a session that is no channel.
    bool openChannel(const std::string& sessionId);
    void presentOrderResponses();
    /// Pushes `screen`, animated, with the tab bar hidden.
    void push(const ui::ViewControllerPtr& screen);
    /// Takes the IM client's list again, newest first.
    void reloadRecentSessionsFromClient();
    void setConnectionTitle(const std::string& title);
    void reachabilityChanged();

    /// Selects the Message tab and pushes `chat`, animated, with the tab bar hidden.
    void openChat(const std::shared_ptr<MessageViewController>& chat);
    static std::shared_ptr<MessageViewController> makeChat(const std::string& sessionId, svc::im::SessionType type,
                                                           const std::string& chatName, const std::string& chatToken,
                                                           const std::string& chatAvatar);
    std::weak_ptr<MessageListViewController> weakSelf();

    MessageViewControllerBlock messageViewControllerBlock_;
    MessageForFreeViewControllerBlock messageForFreeViewControllerBlock_;
    ShareFriendBlock shareFriendBlock_;

    std::optional<std::vector<svc::im::RecentSession>> recentSessions_;
    std::vector<RowModel> dataSource_;
    std::vector<RowModel> stickDataSource_;
    std::vector<std::string> menuItems_;
    std::vector<std::string> iconMenuItems_;
    std::shared_ptr<MnpMenuPopover> menuPopover_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::View> networkStateView_;
    ns::ObserverToken loginObserver_;
    ns::ObserverToken reachabilityObserver_;
};

} // namespace kvr
