/*
 * Builds four fixed rows, a help link and a one-time guide, then sends each tap to its screen. The
 * cells are made once in viewDidLoad and kept as members, so cellForRow hands out the same objects
 * and the red dot can be changed in place at any time after loading. Three of the rows push their
 * screen at once; the aptitude row first asks the server and pushes only when the reply succeeds.
 * All pushes, the help page included, go through push(), which hides the tab bar.
 */
#include "ViewControllers/IAmGodViewController/IAmGodViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "KvrSettings.h"
#include "Models/AptitudeContainer.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "NotifyMessageManager.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "ViewControllers/GodOrderListViewController/GodOrderListViewController.h"
#include "ViewControllers/MessageSettingsViewController/MessageSettingsViewController.h"
#include "ViewControllers/MyselfAptitudeListViewController/MyselfAptitudeListViewController.h"
#include "ViewControllers/MyselfGodCategoryPreferencesViewController/MyselfGodCategoryPreferencesViewController.h"

#include "foundation/Log.h"
#include "foundation/UserDefaults.h"
#include "ui/Application.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"
#include "ui/WebView.h"
#include "ui/Window.h"

namespace kvr {
namespace {

// These place the clear gap from 226 to 270 and depend on the table's heights. With content
// starting 64 points down, the headers (3 × 10), the three rows above (3 × 44) and two footers of
// 0.01 put the last row at 226.02. Changing a row or header height, or the order of the sections,
// means moving the gap too.
constexpr double kHubGuideClearTop = 226;
constexpr double kHubGuideClearHeight = 44;

/// The help page for gods: a white screen with one web view.
std::shared_ptr<ui::ViewController> godHelpPage()
{
    auto page = std::make_shared<ui::ViewController>();
    page->hidesBottomBarWhenPushed = true;
    page->setTitle(localizedString("GodAssist"));
    page->view()->setBackgroundColor(ui::Color::whiteColor());
    auto web = std::make_shared<ui::WebView>(ui::Screen::main().bounds());
    web->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    page->view()->addSubview(web);
    // The path brings its own leading slash, so the host is joined to it directly. The host is
    // read each time the page is opened.
    web->loadURL(KvrSettings::current()->contentHost + IAmGodViewController::kGodHelpPath);
    return page;
}

} // namespace

// ---- Building ----

void IAmGodViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("I am God"));
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->separatorInset = ui::EdgeInsets{};
    const auto self = std::static_pointer_cast<IAmGodViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);

    // The rows must exist before the table asks for them, since cellForRow returns these members
    // without checking them.
    godAptitudeCell_ = hubRow("God Atitude", "god_attidute");
    orderHistoryCell_ = hubRow("Order History", "god_order_record");
    preferenceSettingCell_ = hubRow("Preference Setting", "preferencesetting");
    messageSettingCell_ = hubRow("MessageSetings", "god_msg_setting");
    dashenRedPointView_ = KvrNestUtility::getRedPointRedPoint();
    dashenRedPointView_->setTag(kRedPointTag);
    dashenRedPointView_->setHidden(true);
    // The dot is 8 points wide and ends 30 points from the screen's right edge, at x 282 to 290 on
    // a 320-point screen. The 44 is the value heightForRow returns, which gives y = 18 and centres
    // the dot; the two must change together.
    dashenRedPointView_->setFrame({ui::Screen::main().bounds().width() - 38, (44 - 8) / 2.0, 8, 8});
    orderHistoryCell_->contentView()->addSubview(dashenRedPointView_);

    godHelpButton_ = std::make_shared<ui::Button>();
    ui::TextRun helpTitle(localizedString("GodAssist"));
    helpTitle.underline = true;
    godHelpButton_->setAttributedTitle(ui::AttributedString().append(helpTitle));
    godHelpButton_->titleLabel()->setFont(ui::Font::systemFont(13));
    godHelpButton_->setTitleColor(ui::Color::lightGrayColor());
    godHelpButton_->setTitleColor(ui::Color::lightGrayColor(), ui::ControlState::Highlighted);
    godHelpButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &IAmGodViewController::godHelpButtonClick));
    // Added after the table, so the link lies above the list and receives its own taps.
    view()->addSubview(godHelpButton_);
    buildGuide();
}

std::shared_ptr<ui::TableViewCell> IAmGodViewController::hubRow(const char* titleKey, const char* imageName)
{
    auto row = std::make_shared<ui::TableViewCell>();
    row->textLabel()->setText(localizedString(titleKey));
    row->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    row->imageView()->setImage(ui::Image::named(imageName));
    row->setAccessoryView(std::make_shared<ui::ImageView>(ui::Rect{0, 0, 8, 13}));
    std::static_pointer_cast<ui::ImageView>(row->accessoryView())->setImage(ui::Image::named("gray_right_arrow"));
    row->separatorInset = ui::EdgeInsets{};
    return row;
}

// Only prepares the guide; it joins no view here. showGuideOnce attaches it to the window, which
// is why all frames are in screen coordinates.
void IAmGodViewController::buildGuide()
{
    const auto screen = ui::Screen::main().bounds();
    guideImageView_ = std::make_shared<ui::ImageView>(screen);
    guideImageView_->setHidden(true);
    // The tap recognizer sits on this view, so the view has to accept touches.
    guideImageView_->setUserInteractionEnabled(true);
    guideImageView_->setAccessibilityLabel("message settings guide");
    const auto dim = colorimage::generateImageWithColor(ui::Color::white(0.1, 0.3));
    auto top = std::make_shared<ui::ImageView>(ui::Rect{0, 0, screen.width(), kHubGuideClearTop});
    top->setImage(dim);
    const double belowTop = kHubGuideClearTop + kHubGuideClearHeight;
    // The lower band takes what is left under the gap: on a 568-point screen it starts at 270 and
    // is 298 high.
    auto below = std::make_shared<ui::ImageView>(ui::Rect{0, belowTop, screen.width(), screen.height() - belowTop});
    below->setImage(dim);
    auto pointer = std::make_shared<ui::ImageView>(ui::Rect{screen.width() / 2 - 100, 275, 116, 105});
    pointer->setImage(ui::Image::named("iamgod_msg_setting_guide"));
    for (const auto& part : {top, below, pointer})
        guideImageView_->addSubview(part);
    // The controller owns the guide and the guide owns the recognizer, so a strong capture here
    // would form a cycle and neither would be freed.
    guideImageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [weakSelf = weak_from_this()](ui::GestureRecognizer&) {
            if (auto self = std::static_pointer_cast<IAmGodViewController>(weakSelf.lock()))
                self->guideImageViewTapAction();
        }));
}

void IAmGodViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    // The list fills the view under the bar and starts below it by the bar's room in its insets.
    tableView_->setFrame(bounds);
    // The link's lower edge stays 10 points above the bottom: in a view 568 high it runs from 538
    // to 558.
    godHelpButton_->setFrame({0, bounds.height() - 10 - 20, bounds.width(), 20});
}

// ---- Appearing: the guide and the red dot ----

void IAmGodViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    auto& application = ui::Application::shared();
    // The begin and end calls must stay paired. An early return placed between them would leave
    // the app deaf to touches.
    application.beginIgnoringInteractionEvents();
    showGuideOnce();
    application.endIgnoringInteractionEvents();
    // Run at each appearance, so the dot is also brought up to date on the way back from a pushed
    // screen.
    updateNotifyViews();
}

// The flag is written before the guide is shown, so later appearances return at the check. It sits
// in the user defaults under one key without an account in it, so a change of account does not
// bring the guide back.
void IAmGodViewController::showGuideOnce()
{
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    if (defaults.boolForKey(kGuideShownKey))
        return;
    defaults.setBool(true, kGuideShownKey);
    guideImageView_->setHidden(false);
    // The window, not this screen's view, is the parent, so the dimming also covers the navigation
    // bar.
    if (const auto window = ui::Application::shared().keyWindow())
        window->addSubview(guideImageView_);
}

// A tap on a guide that is already detached does nothing. The member keeps the view alive after
// its removal.
void IAmGodViewController::guideImageViewTapAction()
{
    if (!guideImageView_->superview())
        return;
    guideImageView_->setHidden(true);
    guideImageView_->removeFromSuperview();
}

// A count of 0 or less hides the dot, 1 or more shows it. The dot is created in viewDidLoad, so
// this must not be called earlier.
void IAmGodViewController::updateNotifyViews()
{
    dashenRedPointView_->setHidden(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kGodOrder) <= 0);
}

// ---- Rows ----

std::shared_ptr<ui::TableViewCell> IAmGodViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    // The mapping from path to row is written out again in didSelectRow; a reordered row has to be
    // moved in both.
    if (path.section == 0 && path.row == 0)
        return godAptitudeCell_;
    if (path.section == 0) {
        updateNotifyViews();
        return orderHistoryCell_;
    }
    return path.section == 1 ? preferenceSettingCell_ : messageSettingCell_;
}

void IAmGodViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (path.section == 0 && path.row == 0)
        fetchAptitudeList();
    else if (path.section == 0)
        push(std::make_shared<GodOrderListViewController>());
    else if (path.section == 1)
        push(std::make_shared<MyselfGodCategoryPreferencesViewController>());
    else
        push(std::make_shared<MessageSettingsViewController>());
}

// The flag has to be set before the push to take effect. Without a navigation controller the
// screen is simply dropped.
void IAmGodViewController::push(const std::shared_ptr<ui::ViewController>& screen)
{
    screen->hidesBottomBarWhenPushed = true;
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void IAmGodViewController::godHelpButtonClick() { push(godHelpPage()); }

// ---- The aptitude list ----

void IAmGodViewController::fetchAptitudeList()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    auto request = std::make_shared<GetAptitudesRequest>(MySelfSingleton::sharedInstance().token());
    // The strong capture keeps the controller, and with it the view that carries the progress HUD,
    // alive until the request is answered or fails.
    const auto self = std::static_pointer_cast<IAmGodViewController>(shared_from_this());
    request->start([self](const std::shared_ptr<net::Request>& done) { self->aptitudeListAnswered(done); },
                   [self](const std::shared_ptr<net::Request>& failed) { self->aptitudeListFailed(failed); });
}

// Handles every reply that arrived, including a refusal by the server. The progress HUD goes
// first, because hiding all HUDs later would also take away the refusal message.
void IAmGodViewController::aptitudeListAnswered(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 1);
        return;
    }
    const auto containers = KvrModelMapper::modelsFromJson<AptitudeContainer>(reply.result);
    // The containers are archived as received, before they are turned into view models.
    KvrNestCacheManager::defaultManager().archiveAptitudeListCache(containers);
    std::vector<std::string> titles;
    std::vector<std::vector<std::shared_ptr<MyselfAptitudeListViewModel>>> sections;
    // Titles and sections grow in step, so titles[i] belongs to sections[i]. Two containers with 3
    // and 0 certificates give two titles and sections of 3 and 0 rows; a container without a name
    // still adds an empty title to keep the indexes aligned.
    for (const auto& container : containers) {
        titles.push_back(container->cat_name.value_or(""));
        // The reference stays valid because the outer vector does not grow again until the next
        // pass.
        auto& rows = sections.emplace_back();
        for (const auto& aptitude : container->cert_list)
            rows.push_back(std::make_shared<MyselfAptitudeListViewModel>(aptitude));
    }
    push(std::make_shared<MyselfAptitudeListViewController>(std::move(sections), std::move(titles)));
}

// Reached when the request itself fails, so there is no server message to show and a fixed text is
// used. Nothing is pushed or archived.
void IAmGodViewController::aptitudeListFailed(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    KVR_LOGW("the aptitude list got no answer (HTTP {})", request->responseStatusCode());
    KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Request Failed"), 0.5);
}

} // namespace kvr
