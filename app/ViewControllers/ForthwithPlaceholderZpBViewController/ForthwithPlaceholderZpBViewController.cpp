/*
 * Builds the pager's three store pages, places the tab bar and pages below the top guide, and
 * decides what a tab tap does. The pager gets its pages from
 * childViewControllersForPagerTabStripViewController, and didSelectItem then addresses them by
 * row, so the page order and the Page enum must stay in step. A tap passes the location check
 * first, then starts the move, and only then may toggle the area panel. The location alert reports
 * back through clickedButtonAtIndex, which knows it by its tag.
 */
#include "ViewControllers/ForthwithPlaceholderZpBViewController/ForthwithPlaceholderZpBViewController.h"

#include "AppDelegate.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/AccountedRecordViewController/AccountedRecordViewController.h"
#include "ViewControllers/AreaSelectionViewController/AreaSelectionViewController.h"
#include "ViewControllers/NearbyStoresViewController/NearbyStoresViewController.h"
#include "ViewControllers/OftenStoreViewController/OftenStoreViewController.h"
#include "ViewControllers/SearchShopViewController/SearchShopViewController.h"
#include "Views/LocationSettingsAlert/LocationSettingsAlert.h"
#include "Views/StorePagerTabLook/StorePagerTabLook.h"

#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

// Page must have a pagerTabStripTitle member: the title goes on the concrete page before it is
// returned as a plain view controller.
template <typename Page>
ui::ViewControllerPtr seatHomePage(const char* titleKey)
{
    auto page = std::make_shared<Page>();
    page->pagerTabStripTitle = localizedString(titleKey);
    return page;
}

} // namespace

std::vector<ui::ViewControllerPtr> ForthwithPlaceholderZpBViewController::childViewControllersForPagerTabStripViewController(
    ZpPagerTabStripViewController&)
{
    // The pages are made on the first call and handed out again on later ones, so each keeps its
    // state. Their order here must match the Page enum, which didSelectItem compares with the
    // tapped row.
    if (pages_.empty())
        pages_ = {seatHomePage<OftenStoreViewController>("OftenStore"), seatHomePage<NearbyStoresViewController>("NearbyStores"),
                  seatHomePage<AreaSelectionViewController>("AreaSelection")};
    return pages_;
}

void ForthwithPlaceholderZpBViewController::viewDidLoad()
{
    // Registered ahead of the base class's viewDidLoad, so the bar already knows the identifier
    // while the base class loads.
    buttonBarView()->registerCellClass<ZpButtonBarViewCell>("Cell");
    ZpButtonBarPagerTabStripViewController::viewDidLoad();
    setTitle(localizedString("Forthwith placeholder"));
    navigationItem().setRightBarButtonItems(
        {ui::BarButtonItem::withTitle(localizedString("Accounted for a record"),
                                      ui::weakAction(this, &ForthwithPlaceholderZpBViewController::recordButtonAction),
                                      ui::BarButtonItem::Style::Done),
         ui::BarButtonItem::withImage(ui::Image::named("sousuo1"),
                                      ui::weakAction(this, &ForthwithPlaceholderZpBViewController::searchForShop))});
    StorePagerTabLook::apply(*this);
    // A drag would reach the nearby page without the GPS city check in didSelectItem.
    containerView()->setScrollEnabled(false);
    // A tab's move scrolls on the clock: the current page changes half-way, which tells the area
    // tab's first tap (a move) from the further ones (its panel).
    containerView()->scrollAnimationDuration = kPageScrollSeconds;
}

void ForthwithPlaceholderZpBViewController::viewDidLayoutSubviews()
{
    // The base class lays out first; the frames set below then replace whatever it gave the bar
    // and the container. The container's height stops at 0 when the view is shorter than the top
    // guide plus the bar.
    ZpButtonBarPagerTabStripViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    buttonBarView()->setFrame({0, top, bounds.width(), kBarHeight});
    containerView()->setFrame({0, top + kBarHeight, bounds.width(), std::max(0.0, bounds.height() - top - kBarHeight)});
}

std::optional<ui::Size> ForthwithPlaceholderZpBViewController::sizeForItem(ui::CollectionView&, ui::IndexPath)
{
    // The 1 taken off leaves room for the line spacing of 1 between tabs: on a screen 375 wide
    // each tab is 124, and 3 * 124 + 2 = 374 still fits in one row.
    return ui::Size{ui::Screen::main().bounds().width() / 3 - 1, kBarHeight};
}

void ForthwithPlaceholderZpBViewController::didSelectItem(ui::CollectionView&, ui::IndexPath path)
{
    // Checked before any move, so a refused tap leaves the current page as it is. It also applies
    // when the nearby page is already showing.
    if (path.row == NearbyStoresPage && AppDelegate::shared().gpsCity().empty()) {
        locationsettings::showLocationSettingsAlert(
            "请开启定位服务来占座哦", std::static_pointer_cast<ForthwithPlaceholderZpBViewController>(shared_from_this()),
            kLocationAlertTag);
        return;
    }
    moveToViewControllerAtIndex(path.row, true);
    // An animated move changes the current page only as the pages scroll: the index matches here
    // only when the area page was already shown before the tap.
    if (path.row != AreaSelectionPage || path.row != currentIndex())
        return;
    // Example: from the often-used page, a tap on the area tab still finds currentIndex() at 0 and
    // returns above; the next tap, with the page shown, finds 2 and gets here.
    const auto& pages = pagerTabStripChildViewControllers();
    if (auto area = std::dynamic_pointer_cast<AreaSelectionViewController>(pages.at(static_cast<size_t>(path.row))))
        area->showOrHideSelectAreaView();
}

void ForthwithPlaceholderZpBViewController::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex)
{
    // The tag singles out the location alert; an answer from an alert with another tag is ignored.
    if (alert.tag() == kLocationAlertTag)
        locationsettings::runGoToSettingsAction(alert, buttonIndex);
}

void ForthwithPlaceholderZpBViewController::recordButtonAction() { push(std::make_shared<AccountedRecordViewController>()); }

void ForthwithPlaceholderZpBViewController::searchForShop() { push(std::make_shared<SearchShopViewController>()); }

void ForthwithPlaceholderZpBViewController::push(const ui::ViewControllerPtr& screen)
{
    // Outside a navigation controller the tap does nothing and the new screen is simply released.
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

} // namespace kvr
