#pragma once
// The root screen of the running client: five tabs (Home, Exploration, the centre order tab,
// Message, Me), the centre order button drawn over the middle tab, the red points and count badges,
// the visitor rules, the standing IM listener with its in-app notices and sounds, the routing of
// opened pushes and local notifications, the session-wide refreshes and the version check.
// One instance lives for the whole run; the application delegate holds it as `mainController`.
#include "Models/AppLastVersion.h"
#include "Models/HttpRequest/KvrResult.h"

#include "foundation/Date.h"
#include "foundation/NotificationCenter.h"
#include "services/im/ChatManager.h"
#include "services/im/ConversationManager.h"
#include "services/im/TeamManager.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/GestureRecognizer.h"
#include "ui/Label.h"
#include "ui/LocalNotification.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvr {

class MessageListViewController;

class MainTabBarController final : public ui::TabBarController,
                                   public ui::TabBarControllerDelegate,
                                   public ui::AlertViewDelegate,
                                   public svc::im::ConversationManagerDelegate,
                                   public svc::im::ChatManagerDelegate,
                                   public svc::im::TeamManagerDelegate {
public:
    /// Tab indices.
    static constexpr long kHomeTab = 0;
    static constexpr long kExplorationTab = 1;
    static constexpr long kOrderTab = 2;
    static constexpr long kMessageTab = 3;
    static constexpr long kAboutMeTab = 4;
    static constexpr long kTabCount = 5;

    /// Tags of the badge views on the tab bar.
    static constexpr long kExplorationRedCountTag = 2000000;
    static constexpr long kExplorationRedPointTag = 2000001;
    static constexpr long kMessageCountTag = 3000000;
    static constexpr long kAboutMeRedPointTag = 4000000;
    static constexpr long kOrderCompleteGodCountTag = 5000000;

    /// Layer key of the centre button's pulse.
    static constexpr const char* kCenterButtonAnimationKey = "CenterButtonAnimation";
    /// Tag of the version alert.
    static constexpr long kVersionAlertTag = 9527;

    /// In-app notices re-posted from custom attachments; the object is a JSON value.
    static constexpr const char* kGrabOrderNotice = "notify_ridiro_model";
    static constexpr const char* kGodConfirmedNotice = "notify_god_confirmed_model";
    static constexpr const char* kOneYuanGrabNotice = "notify_yiyuan_competeOrder_model";
    static constexpr const char* kOfficialNotice = "notify_official_model";

    /// User defaults read here.
    static constexpr const char* kUseMapOrderKey = "kKVR_USE_MAP_ORDER";
    static constexpr const char* kMessagePushSwitch = "SP_MSG_PUSH";
    static constexpr const char* kChatSoundSwitch = "SP_CHAT_SOUND";
    static constexpr const char* kChatVibrationSwitch = "SP_CHAT_VIBRATION";

    /// What the centre button opens for the current session and stored order.
    enum class OrderEntry { Login, Map, MapWithGods, OrderForm, Responses };
    static OrderEntry orderEntry();

    using DoubleTapBlock = std::function<void(ui::GestureRecognizer&)>;
    using TouristLoginBlock = std::function<void()>;

    MainTabBarController();
    ~MainTabBarController() override;

    // Screen life --------------------------------------------------------------------------------
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    ui::StatusBarStyle preferredStatusBarStyle() const override;

    // Tabs, centre button, login -----------------------------------------------------------------
    /// The tab rule: visitors get the login screen for Message and Me; the centre tab is never selected.
    bool shouldSelectViewController(ui::TabBarController& controller, ui::ViewController& target) override;
    /// The centre button: login, map ordering, order form or the response screen of a pending order.
    void showOrderViewController();
    /// Presents the login screen, animated.
    void showLoginViewController();
    /// Once a launch, when the signed-in user's web sign-up still awaits its profile: the login
    /// screen with the profile step over it, as signing in gives it, until the profile is done.
    void resumeProfileCompletion();
    /// A visitor's tap on what needs an account (`mainTabBarControllerShowLoginViewController` of
    /// the screens): true for a visitor, after the login screen was presented over `screen`'s tab
    /// bar when that is the main tab bar; false for a signed-in user, and nothing happens.
    static bool showLoginForVisitor(const ui::ViewController& screen);
    /// The account was frozen on the server: the IM service leaves and tells the user.
    void didRemovedFromServer();
    /// Starts the centre button's pulse unless it runs already.
    void startOrderEffect();
    /// Stops the pulse and returns the button to its normal size.
    void stopOrderEffect();
    /// Starts or stops the pulse on the app's main tab bar, when there is one.
    static void setSharedOrderEffect(bool pulsing);
    /// A double tap on the tab bar; only over Home does it run the Home block.
    void tabBarDoubleTapAction(ui::GestureRecognizer& gesture);

    // Badges ------------------------------------------------------------------------------------
    /// Red points and the Exploration count from the notify-message store.
    void updateTabBarBadgeValue();
    /// The Message and centre-button counts from the IM client's recent sessions.
    void setupUnreadMessageCount();
    /// Shows `count` on the Message tab and sets the application icon badge.
    void updateTabBarMessageCount(long count);
    /// Shows `count` over the centre button.
    void updateOrderGodCompleteCount(unsigned long count);

    // IM events ----------------------------------------------------------------------------------
    void onRecvMessages(const std::vector<svc::im::MessagePtr>& messages) override;
    void didAddRecentSession(const svc::im::RecentSession& recent, int totalUnreadCount) override;
    void didUpdateRecentSession(const svc::im::RecentSession& recent, int totalUnreadCount) override;
    void didRemoveRecentSession(const svc::im::RecentSession& recent, int totalUnreadCount) override;
    void messagesDeletedInSession(const svc::im::Session& session) override;
    void allMessagesDeleted() override;
    void onTeamRemoved(const svc::im::Team& team) override;
    /// One incoming message: in-app notices for custom attachments, then the sound.
    void didReceiveMessage(const svc::im::MessagePtr& message);
    /// Posts the in-app notice of a custom attachment (`type`, its "data" object `ext`) when it came
    /// in the session of the notice account that carries that type; true when posted.
    static bool repostCustomNotice(const std::string& sessionId, int type, const nlohmann::json& ext);
    /// False exactly when the user is in the team and switched its new-message notices off.
    bool needShowNotification(const std::string& teamId) const;
    /// The message sound and vibration, at most once in any 3 seconds, as the user's switches allow.
    void playSoundAndVibration();
    /// Schedules a local notification for `message`.
    void showNotificationWithMessage(const svc::im::MessagePtr& message);
    std::optional<ns::Date> lastPlaySoundDate() const { return lastPlaySoundDate_; }

    // Routing -----------------------------------------------------------------------------------
    /// A local notification the user opened.
    void didReceiveLocalNotification(const ui::LocalNotification& notification);
    /// Opens the screen an opened push or local notification names.
    void openWithNotification(const nlohmann::json& payload);
    /// Opens the chat a payload names on the Message tab.
    void jumpToChatList(const nlohmann::json& payload);
    /// Pushes the chat screen for the "EaseMessage" dictionary of a payload and its session id.
    void openMessageViewController(const nlohmann::json& easeMessage, const std::string& conversationChatter);

    // Refreshes and version -----------------------------------------------------------------------
    /// Brings everything that depends on who is logged in up to date.
    void reSetUserInfo();
    /// Daily fetch of the application settings.
    void getApplicationSettings();
    /// Daily fetch of the order share texts.
    void getOrderShareInfo();
    /// Sends the share texts request; on success stores `today` as the day of the last fetch.
    void getOrderShareInfoRequestWithTodayDate(const std::string& today);
    /// Fetches the count of new replies to the user's feeds.
    void loadReplyData();
    /// Fetches the aptitude category list into the cache.
    void getAptitudes();
    /// Fetches the current event into the cache; `arrived` runs once the reply has been handled.
    void getKvrEvent(std::function<void()> arrived = {});
    /// Archives the current event of "GetActiveToFace"'s reply, or removes it when there is none.
    static void archiveKvrEventReply(const KvrResult& reply);
    /// Asks for the newest client version and offers or forces the update.
    void checkLastVersion();
    void clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) override;
    const std::shared_ptr<AppLastVersion>& appLastVersion() const { return appLastVersion_; }

    // Fields ------------------------------------------------------------------------------------
    const std::shared_ptr<ui::NavigationController>& messageNavigationController() const { return messageNavigation_; }
    const std::shared_ptr<MessageListViewController>& messageListViewController() const { return messageList_; }
    const DoubleTapBlock& godNavigationControllerTabBarItemDoubleTapActionBlock() const { return homeDoubleTap_; }
    void setGodNavigationControllerTabBarItemDoubleTapActionBlock(DoubleTapBlock block) { homeDoubleTap_ = std::move(block); }
    const TouristLoginBlock& touristLoginBlock() const { return touristLogin_; }
    void setTouristLoginBlock(TouristLoginBlock block) { touristLogin_ = std::move(block); }
    const std::shared_ptr<ui::Button>& centerButton();
    const std::shared_ptr<ui::Label>& explorationRedPointView();
    const std::shared_ptr<ui::Label>& explorationRedCountLabel();
    const std::shared_ptr<ui::Label>& aboutMeRedPointView();
    const std::shared_ptr<ui::Label>& messageCountLabel();
    const std::shared_ptr<ui::Label>& orderCompleteGodCountLabel();

    /// The bar of the response screen's stack: translucent theme colour, white title and buttons, no line.
    static void styleResponsesBar(ui::NavigationBar& bar);

private:
    void buildTabs();
    void styleTabBar();
    void addBadgeViews();
    void startListening();
    ui::NavigationController* selectedNavigationController() const;
    ui::ViewController* selectedTopViewController() const;
    double tabWidth() const;
    void reloadCenterButtonImage();
    void cleanUpRecentSession(const svc::im::RecentSession& recent, bool added);
    void popSelectedTab();
    void openNoticeChannel(const std::string& chatter);
    void notifyScreensOfMeTab();
    void notifyScreensOfExplorationTab();
    static std::optional<std::pair<int, nlohmann::json>> customNotice(const svc::im::Message& message);
    static void playNewMessageSound();

    std::shared_ptr<ui::NavigationController> messageNavigation_;
    std::shared_ptr<MessageListViewController> messageList_;
    DoubleTapBlock homeDoubleTap_;
    TouristLoginBlock touristLogin_;
    std::shared_ptr<ui::Button> centerButton_;
    std::optional<ns::Date> lastPlaySoundDate_;
    std::shared_ptr<ui::Label> explorationRedPoint_;
    std::shared_ptr<ui::Label> explorationRedCount_;
    std::shared_ptr<ui::Label> aboutMeRedPoint_;
    std::shared_ptr<ui::Label> messageCount_;
    std::shared_ptr<ui::Label> orderCompleteGodCount_;
    std::shared_ptr<AppLastVersion> appLastVersion_;
    bool profileCompletionOffered_ = false;
    std::vector<ns::ObserverToken> observers_;
};

} // namespace kvr
