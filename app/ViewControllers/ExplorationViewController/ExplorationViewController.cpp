/*
 * Shows a grouped list of entry points, marks two of them with unread notices, and pushes the
 * screen that belongs to a tapped row. One table of texts fixes the sections and rows, and one
 * kept cell per row is built from it on first use. Reloading the table is what refreshes the
 * marks, because cellForRow recomputes them from the notice counts before it hands out the cell.
 * Taps are resolved by comparing the tapped cell with the kept ones, so the cells must stay the
 * same objects for the life of the screen.
 */
#include "ViewControllers/ExplorationViewController/ExplorationViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "NotifyMessageManager.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/BannerListViewController/BannerListViewController.h"
#include "ViewControllers/GamesViewController/GamesViewController.h"
#include "ViewControllers/NearGroupsViewController/NearGroupsViewController.h"
#include "ViewControllers/NearUsersViewController/NearUsersViewController.h"
#include "ViewControllers/TimeLineViewController/TimeLineViewController.h"

#include "ui/NavigationController.h"
#include "ui/Screen.h"

#include <limits>

namespace kvr {
namespace {

// Where each row sits.
constexpr size_t kExplorationTimeLineSection = 0;
constexpr size_t kExplorationNearSection = 1;
constexpr size_t kExplorationOfficialSection = 2;
constexpr size_t kExplorationGamesSection = 3;

constexpr double kExplorationRedPointSide = 10;

// Marks are placed from the screen's width, not the cell's, so their positions do not depend on
// the cell having been laid out.
double explorationScreenWidth() { return ui::Screen::main().bounds().width(); }

// The dot starts hidden until a count calls for it. Its left edge is 40 from the right of the
// screen: on a width of 320 it spans 280 to 290.
std::shared_ptr<ui::ImageView> explorationRedPoint(long tag, double y)
{
    auto point = std::make_shared<ui::ImageView>(ui::Image::named("redPoint.png"));
    point->setFrame({explorationScreenWidth() - 40, y, kExplorationRedPointSide, kExplorationRedPointSide});
    point->setTag(tag);
    point->setHidden(true);
    return point;
}

} // namespace

// The section constants above index this table, and imageArray() must have the same shape, since
// keptCell() reads both with the same section and row. Adding or moving a row means changing them
// together.
const std::vector<std::vector<std::string>>& ExplorationViewController::textArray()
{
    static const std::vector<std::vector<std::string>> texts{
        {"TimeLine"}, {"Near User", "Near Group"}, {"Official Activity"}, {"Games"}};
    return texts;
}

const std::vector<std::vector<std::string>>& ExplorationViewController::imageArray()
{
    static const std::vector<std::vector<std::string>> images{
        {"explor_timeline"}, {"explor_near_man", "explor_near_Group"}, {"explor_offical_cativity"}, {"t5"}};
    return images;
}

void ExplorationViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Exploration"));
    // The table is placed below the top bar by hand in viewWillLayoutSubviews, so an automatic
    // inset would add the same gap again.
    automaticallyAdjustsScrollViewInsets = false;
    auto self = std::static_pointer_cast<ExplorationViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->separatorInset = ui::EdgeInsets{};
    // The screen owns the table, so the table gets weak pointers back; strong ones would form a
    // cycle and keep both alive.
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    view()->addSubview(tableView_);
}

void ExplorationViewController::viewWillLayoutSubviews()
{
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    // The height is held at zero when the top guide is taller than the view.
    tableView_->setFrame({0, top, bounds.width(), std::max(0.0, bounds.height() - top)});
}

void ExplorationViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // This must be read before the reload, because heightForRow uses it to show or collapse the
    // Games row. A missing setting counts as not shown.
    isShowLaba_ = KvrNestCacheManager::defaultManager().getApplicationSettings().is_view_laba.value_or("") == "1";
    if (tableView_)
        tableView_->reloadData();
    // The cast gives null when the screen sits outside the main tab bar, and the badge update is
    // then skipped.
    if (auto* tabBar = dynamic_cast<MainTabBarController*>(tabBarController()))
        tabBar->updateTabBarBadgeValue();
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
}

void ExplorationViewController::updateNotifyViews()
{
    if (tableView_)
        tableView_->reloadData();
}

// The kept rows and their marks.

const std::shared_ptr<ui::TableViewCell>& ExplorationViewController::keptCell(size_t section, size_t row)
{
    if (cells_.empty())
        for (const auto& texts : textArray())
            cells_.emplace_back(texts.size());
    auto& cell = cells_[section][row];
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default);
        auto arrow = std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow"));
        arrow->sizeToFit();
        cell->setAccessoryView(arrow);
        // Clipping keeps the icon, text and arrow from showing outside the Games row when its
        // height is 0.
        cell->setClipsToBounds(true);
        cell->separatorInset = ui::EdgeInsets{};
        cell->textLabel()->setText(localizedString(textArray()[section][row]));
        cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
        cell->imageView()->setImage(ui::Image::named(imageArray()[section][row]));
    }
    return cell;
}

const std::shared_ptr<ui::TableViewCell>& ExplorationViewController::timeLineCell() { return keptCell(kExplorationTimeLineSection, 0); }
const std::shared_ptr<ui::TableViewCell>& ExplorationViewController::nearUsersCell() { return keptCell(kExplorationNearSection, 0); }
const std::shared_ptr<ui::TableViewCell>& ExplorationViewController::nearGroupsCell() { return keptCell(kExplorationNearSection, 1); }
const std::shared_ptr<ui::TableViewCell>& ExplorationViewController::nearActivitiesCell() { return keptCell(kExplorationOfficialSection, 0); }
const std::shared_ptr<ui::TableViewCell>& ExplorationViewController::gameCell() { return keptCell(kExplorationGamesSection, 0); }

const std::shared_ptr<ui::ImageView>& ExplorationViewController::timeLineRedPointView()
{
    if (!timeLineRedPointView_)
        timeLineRedPointView_ = explorationRedPoint(kTimeLineRedPointTag, 20);
    return timeLineRedPointView_;
}

const std::shared_ptr<ui::Label>& ExplorationViewController::timeLineRedCountLabel()
{
    if (!timeLineRedCountLabel_) {
        timeLineRedCountLabel_ = KvrNestUtility::getUIRedCountLabel();
        timeLineRedCountLabel_->setTag(kTimeLineRedCountTag);
        timeLineRedCountLabel_->setHidden(true);
    }
    return timeLineRedCountLabel_;
}

const std::shared_ptr<ui::ImageView>& ExplorationViewController::officialRedPointView()
{
    if (!officialRedPointView_)
        officialRedPointView_ = explorationRedPoint(kOfficialRedPointTag, 18);
    return officialRedPointView_;
}

// The row shows a dot or a number, not both, and replies win. With 2 new posts and no replies the
// dot shows; with 2 new posts and 3 replies the dot hides and the badge reads "3"; with no counts
// both are hidden.
void ExplorationViewController::showTimeLineMarks()
{
    const auto& cell = timeLineCell();
    const auto& point = timeLineRedPointView();
    const auto& badge = timeLineRedCountLabel();
    // The cell is kept and this runs on each reload, so the marks are added just the first time.
    if (!point->superview())
        cell->addSubview(point);
    if (!badge->superview())
        cell->addSubview(badge);
    const long created = NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kFeedCreated);
    const long favourite = NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kFeedFavourite);
    const long replies = NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kFeedReplied);
    point->setHidden(!(created >= 1 || favourite >= 1) || replies >= 1);
    badge->setHidden(replies < 1);
    if (replies < 1)
        return;
    const double width = explorationScreenWidth();
    // One digit gets a badge 18 wide, while "12" or "99+" gets 28 and a smaller font. The later
    // setCenter decides the position, so the frame matters for its size alone. On a width of 320,
    // "5" is centred at 270 and spans 261 to 279; "12" is centred at 260 and spans 246 to 274.
    const bool oneDigit = replies <= 9;
    badge->setText(replies >= 100 ? "99+" : std::to_string(replies));
    badge->setFont(ui::Font::systemFont(oneDigit ? 11 : 10));
    badge->setFrame({0, 14, oneDigit ? 18.0 : 28.0, 18});
    badge->setCenter({width - (oneDigit ? 50 : 60), 25});
}

void ExplorationViewController::showOfficialMark()
{
    const auto& point = officialRedPointView();
    if (!point->superview())
        nearActivitiesCell()->addSubview(point);
    point->setHidden(NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kOfficialActivity) < 1);
}

// The list.

long ExplorationViewController::numberOfSections(ui::TableView&) { return static_cast<long>(textArray().size()); }

long ExplorationViewController::numberOfRows(ui::TableView&, long section)
{
    return static_cast<long>(textArray()[static_cast<size_t>(section)].size());
}

std::shared_ptr<ui::TableViewCell> ExplorationViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    const auto section = static_cast<size_t>(path.section);
    // Marks are updated before the cell is returned; they sit on the same kept cell, so the table
    // receives it already current.
    if (section == kExplorationTimeLineSection)
        showTimeLineMarks();
    else if (section == kExplorationOfficialSection)
        showOfficialMark();
    return keptCell(section, static_cast<size_t>(path.row));
}

std::optional<double> ExplorationViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // The Games row stays in the table at height 0 when switched off, so section numbers and the
    // row table do not change with the setting.
    return static_cast<size_t>(path.section) == kExplorationGamesSection && !isShowLaba_ ? 0 : kRowHeight;
}

std::optional<double> ExplorationViewController::heightForHeader(ui::TableView&, long) { return kHeaderHeight; }

std::optional<double> ExplorationViewController::heightForFooter(ui::TableView&, long)
{
    // This is the smallest positive normal double, not a negative number or zero: the footer takes
    // no visible room while its height still counts as greater than 0.
    return std::numeric_limits<double>::min();
}

void ExplorationViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    const auto tapped = table.cellForRow(path);
    // The table may have no cell for the path; screenOpenedBy() then gives null and nothing is
    // pushed.
    auto screen = screenOpenedBy(tapped.get());
    auto* navigation = navigationController();
    if (!screen || !navigation)
        return;
    // Set before the push, because the bottom bar is hidden as part of that transition.
    screen->hidesBottomBarWhenPushed = true;
    navigation->pushViewController(screen, true);
}

// Cells are matched by address, which works because keptCell() returns the same object for a row
// each time. A new row needs a case here, or tapping it falls through to null and does nothing.
std::shared_ptr<ui::ViewController> ExplorationViewController::screenOpenedBy(const ui::TableViewCell* cell)
{
    if (!cell)
        return nullptr;
    if (cell == timeLineCell().get())
        return std::make_shared<TimeLineViewController>();
    if (cell == nearUsersCell().get())
        return std::make_shared<NearUsersViewController>();
    if (cell == nearGroupsCell().get())
        return std::make_shared<NearGroupsViewController>();
    if (cell == nearActivitiesCell().get())
        return std::make_shared<BannerListViewController>(localizedString("Official Activity"));
    if (cell == gameCell().get())
        return std::make_shared<GamesViewController>();
    return nullptr;
}

} // namespace kvr
