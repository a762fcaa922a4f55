// The tab bar's construction, its screen life and the tab rule.
#include "MainTabBarController.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "MySelfSingleton.h"
#include "Navigation/AboutMeNavigationController.h"
#include "Navigation/ExplorationNavigationController.h"
#include "Navigation/HomePageNavigationController.h"
#include "Navigation/MessageNavigationController.h"
#include "Navigation/OrderAndSelectGodNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIColor/UIColor+HEX.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "ViewControllers/AboutMeViewController/AboutMeViewController.h"
#include "ViewControllers/ExplorationViewController/ExplorationViewController.h"
#include "ViewControllers/HomePageViewController/HomePageViewController.h"
#include "ViewControllers/MessageListViewController/MessageListViewController.h"
#include "ViewControllers/OrderAndSelectGodViewController/OrderAndSelectGodViewController.h"

#include "foundation/Log.h"
#include "services/im/ChatClient.h"
#include "ui/Application.h"
#include "ui/Image.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

// Notices observed in viewDidLoad. The texts must match the posted names exactly, because a
// mismatch delivers nothing and raises no error.
constexpr const char* kUserForbiddenNotice = "kKVR_USER_FORBIDDEN";
constexpr const char* kTouristNeedLoginNotice = "kKVR_TOURIST_NEED_LOGIN";

ui::ImagePtr originalImage(std::string_view name)
{
    // The order tab passes empty names and so gets an item without images; the centre button is
    // drawn in that place.
    if (name.empty())
        return nullptr;
    // Always-original rendering keeps the bar's selected tint from recolouring the picture.
    return ui::Image::named(name)->withRenderingMode(ui::Image::RenderingMode::AlwaysOriginal);
}

/// A tab: `root` in its navigation controller, whose item shows `title` and the two images drawn in
/// their own colours, one point higher than the bar's default.
template <typename Navigation>
std::shared_ptr<Navigation> makeTab(const ui::ViewControllerPtr& root, const std::string& title, std::string_view image,
                                    std::string_view selectedImage)
{
    auto navigation = std::make_shared<Navigation>(root);
    auto item = std::make_shared<ui::TabBarItem>(title, originalImage(image), originalImage(selectedImage));
    // The top and bottom insets cancel out (-1 and 1), so the image moves up without changing its
    // height.
    item->setImageInsets({-1, 0, 1, 0});
    navigation->setTabBarItem(item);
    return navigation;
}

} // namespace

MainTabBarController::MainTabBarController() = default;

// The IM services hold their delegates weakly and the observer tokens end with the instance, so
// nothing listens to a destroyed tab bar.
MainTabBarController::~MainTabBarController() = default;

ui::StatusBarStyle MainTabBarController::preferredStatusBarStyle() const
{
    return ui::StatusBarStyle::LightContent;
}

// The order matters. The tabs exist before anything counts unread messages, since
// setupUnreadMessageCount skips the Message badge while messageNavigation_ is null. The badges go
// in before the centre button, and reSetUserInfo runs once tabs, badges and IM listeners are in
// place. The instance must already be owned by a shared_ptr, because shared_from_this is used here
// and in startListening.
void MainTabBarController::viewDidLoad()
{
    ui::TabBarController::viewDidLoad();
    // The aliasing constructor yields a pointer to the delegate base that shares ownership with
    // this controller instead of starting a second count, which would delete the object twice.
    delegate = std::shared_ptr<ui::TabBarControllerDelegate>(shared_from_this(), this);
    buildTabs();
    styleTabBar();
    addBadgeViews();
    tabBar().addSubview(centerButton());
    startListening();
    reSetUserInfo();
    AppDelegate::shared().setMainController(std::static_pointer_cast<MainTabBarController>(shared_from_this()));

    auto doubleTap = std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& gesture) {
        tabBarDoubleTapAction(gesture);
    });
    doubleTap->numberOfTapsRequired = 2;
    tabBar().addGestureRecognizer(doubleTap);

    auto& center = ns::NotificationCenter::defaultCenter();
    // Both blocks capture a bare `this`, so their tokens must stay in observers_, which lives
    // exactly as long as the instance.
    observers_.push_back(center.addObserver(kUserForbiddenNotice, [this](const ns::Notification&) { didRemovedFromServer(); }));
    observers_.push_back(center.addObserver(kTouristNeedLoginNotice, [this](const ns::Notification&) { showLoginViewController(); }));
}

// Builds each screen inside its own navigation controller. The list order at the end must agree
// with kHomeTab to kAboutMeTab, since selection, the visitor rule and the badge positions all work
// by index.
void MainTabBarController::buildTabs()
{
    auto home = makeTab<HomePageNavigationController>(std::make_shared<HomePageViewController>(), "", "HomePage.png",
                                                      "HomePageHighlighted.png");
    auto explorationScreen = std::make_shared<ExplorationViewController>();
    explorationScreen->setTitle(localizedString("Exploration"));
    auto exploration = makeTab<ExplorationNavigationController>(explorationScreen, localizedString("Exploration"),
                                                                "Exploration.png", "ExplorationHightlighted.png");
    // This tab keeps the middle fifth of the bar free for the centre button;
    // shouldSelectViewController refuses to select it.
    auto order = makeTab<OrderAndSelectGodNavigationController>(std::make_shared<OrderAndSelectGodViewController>(),
                                                                localizedString("Order TA"), "", "");
    // The message screen and its navigation controller are kept in fields, unlike the other tabs,
    // because badge code and the accessors reach them later.
    messageList_ = std::make_shared<MessageListViewController>();
    messageList_->setTitle(localizedString("Message"));
    messageNavigation_ = makeTab<MessageNavigationController>(messageList_, localizedString("Message"), "Message.png",
                                                              "MessageHightlighted.png");
    auto aboutMe = makeTab<AboutMeNavigationController>(std::make_shared<AboutMeViewController>(),
                                                        localizedString("AboutMe"), "AboutMe.png", "AboutMeHightlight.png");
    setViewControllers({home, exploration, order, messageNavigation_, aboutMe});
}

void MainTabBarController::styleTabBar()
{
    view()->setBackgroundColor(ui::Color::white(1));
    auto& bar = tabBar();
    bar.setBackgroundColor(ui::Color::white(1));
    bar.setSelectedTintColor(themeColor());
    bar.setBackgroundImage(std::make_shared<ui::Image>());
    // The line above the bar is a plain colour image; if the hex text does not parse, a 0.9 white
    // takes its place.
    bar.setShadowImage(colorimage::generateImageWithColor(hexcolor::colorWithHexString("#E5E5E5").value_or(ui::Color::white(0.9))));
}

void MainTabBarController::viewWillAppear(bool animated)
{
    ui::TabBarController::viewWillAppear(animated);
    // Recounts from the IM client's sessions on every appearance, so the badges do not depend on
    // having seen each single change.
    setupUnreadMessageCount();
    KvrNestUtility::sendDAU();
}

void MainTabBarController::viewDidAppear(bool animated)
{
    ui::TabBarController::viewDidAppear(animated);
    // The button is raised first and the count label second, so the label ends up on top; the
    // other way round the button would cover its own count.
    tabBar().bringSubviewToFront(centerButton().get());
    tabBar().bringSubviewToFront(orderCompleteGodCountLabel().get());
    auto& appDelegate = AppDelegate::shared();
    appDelegate.userUploadPositionRequest();
    // Only the presence of a payload counts here: null and an empty object both leave the tab
    // alone.
    if (!appDelegate.remoteUserInfo().is_null() && !appDelegate.remoteUserInfo().empty()) {
        // Cleared before the switch, so the next appearance does not jump to Message again.
        appDelegate.setRemoteUserInfo(nullptr);
        setSelectedIndex(kMessageTab);
    }
    const auto& shortcut = appDelegate.shortcutUserInfo();
    // is_object must come first, because value() throws on any other JSON type. The JSON default
    // lets a missing or non-text "type" compare unequal instead of throwing. Coming after the push
    // check, a "TimeLine" shortcut wins when both are present.
    if (shortcut.is_object() && shortcut.value("type", nlohmann::json()) == "TimeLine")
        setSelectedIndex(kExplorationTab);
    // Asks on each appearance for as long as appLastVersion_ is empty.
    if (!appLastVersion_)
        checkLastVersion();
    resumeProfileCompletion();
}

// Returning false leaves the current tab selected. The visitor check comes first: a guest tapping
// index 3 or 4 gets the login screen, while index 2 is refused for everybody.
bool MainTabBarController::shouldSelectViewController(ui::TabBarController&, ui::ViewController& target)
{
    const auto& tabs = viewControllers();
    // Compares by identity, not by type. The size check makes an index beyond the list match
    // nothing, so no tab is special before buildTabs has filled it.
    const auto isTab = [&](long index) { return tabs.size() > static_cast<size_t>(index) && tabs[static_cast<size_t>(index)].get() == &target; };
    if (MySelfSingleton::sharedInstance().isGuest() && (isTab(kMessageTab) || isTab(kAboutMeTab))) {
        showLoginViewController();
        return false;
    }
    return !isTab(kOrderTab);
}

// Registers this one object three times, each time through a pointer to a different delegate base.
// All three share the ownership count behind `self`, so they expire together with the controller.
void MainTabBarController::startListening()
{
    auto& client = svc::im::ChatClient::sharedClient();
    const auto self = shared_from_this();
    client.conversationManager().addDelegate(std::shared_ptr<svc::im::ConversationManagerDelegate>(self, this));
    client.chatManager().addDelegate(std::shared_ptr<svc::im::ChatManagerDelegate>(self, this));
    client.teamManager().addDelegate(std::shared_ptr<svc::im::TeamManagerDelegate>(self, this));
}

// Null when nothing is selected or the selected controller is no navigation controller; callers
// must check.
ui::NavigationController* MainTabBarController::selectedNavigationController() const
{
    return dynamic_cast<ui::NavigationController*>(selectedViewController());
}

// The result is a borrowed pointer that does not keep the screen alive, so it should be used at
// once and not stored.
ui::ViewController* MainTabBarController::selectedTopViewController() const
{
    const auto* navigation = selectedNavigationController();
    return navigation ? navigation->topViewController().get() : nullptr;
}

// One fifth of the screen width, for example 75 on a screen 375 wide. The badge code multiplies it
// by index + 0.5 to find the centre of a tab.
double MainTabBarController::tabWidth() const
{
    return ui::Screen::main().bounds().size.width / static_cast<double>(kTabCount);
}

} // namespace kvr
