#pragma once
// The chat kit's screen of one chat: the messages of one IM session, oldest first with time rows,
// above the input bar. It loads the newest page when it opens, pages back through the history when
// the list is pulled down, is the one path through which the app sends into an open chat (group
// membership checked, the sender's fields written into the remote extension), shows sent messages
// at once with their progress, failure and retry, and slides received ones in. The app's chat
// screen derives from it, answers `sessionConfig` and overrides the hooks (each marked below).
//
// Rows: a centred notice row for a message flagged "is_admin_send" "1" that is a call record or
// comes from one of the service's own accounts (the flag of any other sender is ignored); a message
// cell for every other message; a time row. IM events of other sessions are ignored, except the
// unread total (left bar badge), deletions (the list reloads) and a removed team (its chat closes).
#include "Classes/Sections/Input/ZazInputProtocol.h"
#include "Classes/Sections/Session/View/SessionCell/ZazMessageCell.h"
#include "Classes/Sections/Session/ZazSessionMsgDatasource.h"
#include "Classes/Sections/Session/ZazSessionViewLayoutManager.h"
#include "ZazSessionConfig.h"

#include "Models/MessageOrderViewModel.h"
#include "Views/InviteGodInMessageView/InviteGodInMessageView.h"
#include "Views/MessageOrderProgressView/MessageOrderProgressView.h"
#include "Views/OrderRedEnvelopeView/OrderRedEnvelopeView.h"
#include "Views/OrderViews/GodPlayOrderViewModel.h"
#include "Models/UserModels.h"
#include "services/im/ChatClient.h"
#include "ui/ActivityIndicatorView.h"
#include "foundation/NotificationCenter.h"
#include "ui/IndexPath.h"
#include "ui/MenuController.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class ZazInputView;
struct KvrResult;

class ZazSessionViewController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ZazInputActionDelegate,
                                 public ZazMessageCellDelegate,
                                 public ZazSessionMsgDatasourceDelegate,
                                 public svc::im::ChatManagerDelegate,
                                 public svc::im::ConversationManagerDelegate,
                                 public svc::im::TeamManagerDelegate,
                                 public svc::im::MediaManagerDelegate {
public:
    /// Posted by the member chooser with the chosen `UserInGroup` as its object.
    static constexpr const char* kChooseAtMemberNotification = "chooseAtMemberNotification";
    static constexpr const char* kMenuCopyTitle = "复制";
    static constexpr const char* kMenuDeleteTitle = "删除";
    /// The pull that loads an older page.
    static constexpr double kPullToLoadOffset = -44;
    static constexpr const char* kNotTeamMemberText = "您不在该群,无法发言!";
    static constexpr double kNotTeamMemberSeconds = 2;
    /// The chat-room queue: messages per step, seconds between steps and while the list moves.
    static constexpr size_t kChatroomStepSize = 2;
    static constexpr double kChatroomStepDelay = 0.1;
    static constexpr double kChatroomScrollingRetry = 1;

    /// For a person-to-person session the chat token is the session id.
    explicit ZazSessionViewController(svc::im::Session session);
    ~ZazSessionViewController() override;

    // Set by the opener before the view loads.
    std::optional<std::string> chatName;   ///< the partner's or group's display name
    std::optional<std::string> chatToken;  ///< the partner's user token or the group's token
    std::optional<std::string> chatAvatar; ///< the partner's or group's avatar URL
    std::shared_ptr<User> shareFriend;     ///< a user whose card the app's screen offers to send
    /// The order between the chat's two users, as the app's screen last learnt it; none in group chats.
    std::shared_ptr<MessageOrderViewModel> orderViewModel;

    const svc::im::Session& session() const { return session_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    /// The spinner at the top of the list while an older page loads.
    const std::shared_ptr<ui::ActivityIndicatorView>& refreshControl() const { return refreshControl_; }
    const std::shared_ptr<ZazSessionViewLayoutManager>& layoutManager() const { return layoutManager_; }
    const std::shared_ptr<ZazInputView>& sessionInputView() const { return sessionInputView_; }
    const std::shared_ptr<ZazSessionMsgDatasource>& sessionDatasource() const { return sessionDatasource_; }
    const std::deque<svc::im::MessagePtr>& pendingMessages() const { return pendingMessages_; }
    const std::optional<ui::IndexPath>& lastVisibleIndexPathBeforeRotation() const { return lastVisibleIndexPathBeforeRotation_; }
    bool isRefreshing() const { return isRefreshing_; }
    /// The image URLs of this chat, for the photo browser.
    std::vector<std::string>& showPhotos() { return showPhotos_; }
    /// The IM client's conversation service; none for a chat room.
    svc::im::ConversationManager* conversationManager() const;

    // Hooks (the derived screen calls the base first in viewDidLoad, viewWillAppear and viewWillDisappear).
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void viewWillTransitionToSize(ui::Size size, ui::TransitionCoordinator& coordinator) override;
    /// The chat's configuration; none here. Asked whenever a member is needed, never from a constructor.
    virtual std::shared_ptr<ZazSessionConfig> sessionConfig() { return nullptr; }
    void onTapMediaItem(const ZazMediaItem& /*item*/) override {}
    void onTextChanged(ZazInputView& /*sender*/) override {}
    void onSelectChartlet(const std::string& /*chartletId*/, const std::string& /*catalogId*/) override {}
    void onTapCell(const ZazKitEvent& /*event*/) override {}

    // Sending and the rows.
    /// The one send path.
    void sendMessage(const svc::im::MessagePtr& message);
    /// The sender's fields of an outgoing message; a missing value leaves its key out.
    nlohmann::json getSendExt();
    void uiAddMessages(const std::vector<svc::im::MessagePtr>& messages);
    void uiUpdateMessage(const svc::im::MessagePtr& message);
    void uiDeleteMessage(const svc::im::MessagePtr& message);
    void uiCheckReceipt();
    void checkReceipt() { uiCheckReceipt(); }
    /// The shown model of the message (now holding this copy of it), or none.
    std::shared_ptr<ZazMessageModel> findModel(const svc::im::MessagePtr& message);
    std::shared_ptr<ZazMessageModel> makeModel(const svc::im::MessagePtr& message);
    void layoutConfig(const std::shared_ptr<ZazMessageModel>& model);
    std::shared_ptr<ZazCellLayoutConfig> layoutConfigForModel(const std::shared_ptr<ZazMessageModel>& model);
    void collectImageFromMessages(const std::vector<svc::im::MessagePtr>& messages);
    /// Fetches the attachments not yet downloaded, or failed.
    void checkAttachmentState(const std::vector<svc::im::MessagePtr>& messages);
    /// Whether the message shows as a centred notice row.
    static bool isNoticeRow(const svc::im::Message& message);

    // Input bar.
    void onSendText(const std::string& text) override;

    // Cells.
    void onRetryMessage(const svc::im::MessagePtr& message) override;

    // Data source.
    void messageDataIsReady() override;

    // Table.
    long numberOfRows(ui::TableView& tableView, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& tableView, ui::IndexPath path) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& tableView, long section) override;
    std::optional<double> heightForHeader(ui::TableView& tableView, long section) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void headerRereshing();

    // IM events.
    void willSendMessage(const svc::im::MessagePtr& message) override;
    void sendMessageProgress(const svc::im::MessagePtr& message, float progress) override;
    void didSendMessage(const svc::im::MessagePtr& message, const std::optional<svc::im::Error>& error) override;
    void onRecvMessages(const std::vector<svc::im::MessagePtr>& messages) override;
    void fetchMessageAttachmentProgress(const svc::im::MessagePtr& message, float progress) override;
    void fetchMessageAttachmentCompleted(const svc::im::MessagePtr& message, const std::optional<svc::im::Error>& error) override;
    void didAddRecentSession(const svc::im::RecentSession& recent, int totalUnreadCount) override;
    void didUpdateRecentSession(const svc::im::RecentSession& recent, int totalUnreadCount) override;
    void didRemoveRecentSession(const svc::im::RecentSession& recent, int totalUnreadCount) override;
    void messagesDeletedInSession(const svc::im::Session& session) override;
    void allMessagesDeleted() override;
    void onTeamRemoved(const svc::im::Team& team) override;
    /// Shows the unread total on a left bar badge view, when the bar carries one.
    void changeLeftBarBadge(int count);

    /// A touch that reaches the screen's view closes the keyboard or panel.
    void touchesBegan(const ui::Touches& touches) override;

    // The order header: the progress panel (kind 2), the "Order TA" bar (1 and 3), else nothing.
    static constexpr const char* kCompleteOrderQuestion = "是否完成订单？";
    /// Made on first use, and anew when the user's side of the order no longer fits its layout.
    const std::shared_ptr<MessageOrderProgressView>& orderProgressView();
    const std::shared_ptr<InviteGodInMessageView>& inviteGodInMessageView();
    /// The order-share popup with its WeChat shares, hidden on the key window while the screen lives.
    const std::shared_ptr<OrderRedEnvelopeHost>& orderRedEnvelope() const { return orderRedEnvelope_; }
    void inviteGod();
    void completeOrder();
    /// "BuyerConfirmPlayOrder"; "8000" and "9002" (completed before) leave only the rating.
    void loadCompleteRequest();
    void rateOrder();
    /// Offers to call the order's number when the dialler takes it.
    void callCustomer();
    void jumpToOrderDetail();
    void getGodPlayOrderDetail();
    /// The god's order by its state: a finished one opens the rating, or the play details once
    /// rated; any other the order detail, an order cancelled before confirmation first leaving the header.
    void openGodOrder(const std::shared_ptr<GodPlayOrderViewModel>& model);
    /// The buyer's appeal; a god's tap does nothing.
    void complainOrder();

    // Read receipts: person-to-person chats whose configuration handles them.
    bool shouldHandleReceipt();
    /// One receipt, for the newest incoming message the configuration accepts, while the
    /// application is active.
    void sendMessageReceipt(const std::vector<svc::im::MessagePtr>& messages);
    void vcBecomeActive();
    /// The shown messages the peer read take the flag; the read mark moves.
    void onRecvMessageReceipt(const svc::im::MessageReceipt& receipt) override;

    // The long-press menu: "复制" for texts, "删除" for every message.
    void onLongPressCell(const svc::im::MessagePtr& message, ZazSessionMessageContentView& contentView) override;
    /// Hook: the menu of a message.
    virtual std::vector<ui::MenuItem> menusItems(const svc::im::Message& message);
    /// Whether the shown menu holds the command.
    bool canPerformMenuAction(ui::EditAction action) const;
    void performMenuAction(ui::EditAction action);
    void copyText();
    void deleteMsg();
    void menuDidHide();
    const svc::im::MessagePtr& messageForMenu() const { return messageForMenu_; }

    // @-mentions in team chats: the mention "@<name>  " stands first in the input, once.
    void onLongPressAvatar(const svc::im::MessagePtr& message) override;
    /// In a team chat, presents the member picker for the group (the chat token).
    void chooseGroupMember() override;
    void atSomeone(const ns::Notification& notification);
    void dealWithAtEvent(const std::string& name);

    // Voice recording.
    void onStartRecording() override;
    void onStopRecording() override;
    void onCancelRecording() override;
    void recordAudio(const std::string& filePath, const std::optional<svc::im::Error>& error) override;
    void recordAudioCompleted(const std::string& filePath, const std::optional<svc::im::Error>& error) override;
    void recordAudioDidCancelled() override;
    void recordAudioProgress(double currentTime) override;
    void recordAudioInterruptionBegin() override;
    /// Hooks: a recording failed; whether a recorded file may go; why it may not.
    virtual void onRecordFailed(const std::optional<svc::im::Error>& /*error*/) {}
    virtual bool recordFileCanBeSend(const std::string& /*filePath*/) { return true; }
    virtual void showRecordFileNotSendReason() {}

private:
    void makeUI();
    void makeInputView(const std::shared_ptr<ZazSessionConfig>& config);
    void makeHandlerAndDataSource();
    std::shared_ptr<ZazSessionViewController> sharedSelf();
    bool isThisSession(const svc::im::Message& message) const { return message.session == session_; }
    /// Refreshes the cell of the message (progress, delivery).
    void refreshCellOf(const svc::im::MessagePtr& message);
    void changeUnreadCount(const svc::im::RecentSession& recent, int totalUnreadCount);
    void resetAndReload();
    void uiAddChatroomMessages(const std::vector<svc::im::MessagePtr>& messages);
    void processPendingMessages();
    void insertPendingModels(const std::vector<std::shared_ptr<ZazMessageModel>>& models);
    /// The message models' messages, time rows skipped.
    std::vector<svc::im::MessagePtr> shownMessages() const;
    void endEditingInput();
    void addInteractionObservers();
    std::string inputText() const;
    /// Keeps the trimmed input text as the chat's draft (none when it is empty).
    void keepDraft();
    /// Fills an empty input with the draft; the keyboard opens when there is text.
    void restoreDraft();
    void setRecordingShown(bool recording);
    long orderHeaderKind() const;
    void pushOrderScreen(const std::shared_ptr<ui::ViewController>& screen);
    /// Sends an order request under the "Processing" HUD; the answer reaches `arrived` while the
    /// screen lives, a failure only hides the HUD.
    void sendOrderRequest(const std::shared_ptr<net::Request>& request,
                          std::function<void(ZazSessionViewController&, const KvrResult&)> arrived);

    svc::im::Session session_;
    bool isRefreshing_ = false;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::ActivityIndicatorView> refreshControl_;
    std::shared_ptr<ZazSessionViewLayoutManager> layoutManager_;
    std::shared_ptr<ZazInputView> sessionInputView_;
    std::vector<std::string> showPhotos_;
    std::shared_ptr<ZazSessionMsgDatasource> sessionDatasource_;
    std::deque<svc::im::MessagePtr> pendingMessages_;
    std::optional<ui::IndexPath> lastVisibleIndexPathBeforeRotation_;
    svc::im::MessagePtr messageForMenu_;
    std::shared_ptr<MessageOrderProgressView> orderProgressView_;
    std::shared_ptr<InviteGodInMessageView> inviteGodInMessageView_;
    std::shared_ptr<OrderRedEnvelopeHost> orderRedEnvelope_;
    std::vector<ns::ObserverToken> interactionObservers_;
};

} // namespace kvr
