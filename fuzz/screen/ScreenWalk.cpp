#include "screen/ScreenWalk.h"

#include "ui/Button.h"
#include "ui/CollectionView.h"
#include "ui/NavigationController.h"
#include "ui/TabBarController.h"
#include "ui/TableView.h"

namespace fuzz {
namespace {

// Enough for a load, its retries and a refresh timer; short of any session's expiry.
constexpr gcd::Seconds kLoadSeconds = 30;
constexpr gcd::Seconds kTapSeconds = 2;
// Past the longest time-out of a request.
constexpr gcd::Seconds kLateSeconds = 120;
// Screens pushed or presented by one tap, and alerts after it, that returning may have to undo.
constexpr int kMaxSteps = 6;

} // namespace

void ScreenWalk::walk(const ScreenCatalog::Entry& entry, const nlohmann::json& fixture, const std::function<void()>& arrivals)
{
    auto screen = entry.make(fixture);
    if (!screen)
        return;
    const bool container = std::dynamic_pointer_cast<ui::NavigationController>(screen) ||
                           std::dynamic_pointer_cast<ui::TabBarController>(screen);
    window_ = std::make_shared<ui::Window>();
    window_->setRootViewController(container ? screen : std::make_shared<ui::NavigationController>(screen));
    window_->makeKeyAndVisible();
    driver_.settle();
    // What a launch asks first (notices, location) is answered before a tab can be tapped.
    answerAlerts();
    if (entry.tab >= 0)
        driver_.selectTab(entry.tab);
    harness_.advance(kTapSeconds);
    arrivals();
    harness_.advance(kLoadSeconds);
    tapFirstRow();
    returnToStart();
    tapFirstButton();
    returnToStart();
    pageOnce();
    harness_.advance(kLoadSeconds);
    returnToStart();
    driver_.goBack();
    harness_.advance(kTapSeconds);
    // Replies still on their way arrive after the screen has gone.
    window_.reset();
    harness_.advance(kLateSeconds);
}

void ScreenWalk::tapFirstRow()
{
    if (const auto table = driver_.findFirst<ui::TableView>()) {
        for (long section = 0; section < table->numberOfSections(); ++section)
            if (table->numberOfRows(section) > 0) {
                driver_.selectRow(*table, {section, 0});
                break;
            }
    } else if (const auto grid = driver_.findFirst<ui::CollectionView>(); grid && grid->numberOfItems(0) > 0) {
        driver_.selectItem(*grid, {0, 0});
    }
    harness_.advance(kTapSeconds);
}

void ScreenWalk::tapFirstButton()
{
    if (const auto button = driver_.findFirst<ui::Button>())
        driver_.tap(*button);
    harness_.advance(kTapSeconds);
}

void ScreenWalk::pageOnce()
{
    if (const auto scroll = driver_.findFirst<ui::ScrollView>())
        driver_.pullUpToLoadMore(*scroll);
}

void ScreenWalk::answerAlerts()
{
    for (int step = 0; step < kMaxSteps && ui::Driver::alertInFront(); ++step) {
        if (!driver_.pressAlertButton(0))
            break;
        driver_.settle();
    }
}

void ScreenWalk::returnToStart()
{
    for (int step = 0; step < kMaxSteps && !atStart(); ++step) {
        if (ui::Driver::alertInFront() ? !driver_.pressAlertButton(0) : !driver_.goBack())
            break;
        harness_.advance(kTapSeconds);
    }
}

bool ScreenWalk::atStart() const
{
    if (ui::Driver::alertInFront())
        return false;
    const auto& root = window_->rootViewController();
    if (root->presentedViewController())
        return false;
    ui::ViewController* front = root.get();
    if (const auto* tabs = dynamic_cast<ui::TabBarController*>(front); tabs && tabs->selectedViewController())
        front = tabs->selectedViewController();
    const auto* navigation = dynamic_cast<ui::NavigationController*>(front);
    return !navigation || navigation->viewControllers().size() <= 1;
}

} // namespace fuzz
