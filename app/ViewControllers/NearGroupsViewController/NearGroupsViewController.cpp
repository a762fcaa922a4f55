/*
 * Lists groups near the user in sections by place name, loaded page by page, with a tag filter and
 * a way to create a group. A refresh or load-more takes a ticket from pages_ and sends one
 * request; its reply goes through pageArrived, which merges the new rows into superDataSource_,
 * archives that list and reloads the table. superDataSource_ is what the table shows, while
 * dataSource_ holds just the rows the latest page added. Header and merge code call front() on
 * sections, so no section may be empty; showKeptList and merge both keep to that.
 */
#include "ViewControllers/NearGroupsViewController/NearGroupsViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/GroupRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UITableView/UITableView+DataEmpty.h"
#include "ViewControllers/CreateGroupStepOneViewController/CreateGroupStepOneViewController.h"
#include "ViewControllers/FilterViewController/FilterViewController.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"
#include "Views/NearGroupsTableViewCell/NearGroupsTableViewCell.h"
#include "Views/NearbyListTable/NearbyListTable.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/BarButtonItem.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr std::string_view kNearGroupsArchiveFile = ".nearGroupsArchiver";
constexpr std::string_view kNearGroupsFilterFile = ".groupFilterSettingsArchiver";
constexpr double kNearGroupsMessageSeconds = 1;
constexpr double kNearGroupsButtonSide = 28;

/// The values the filter offers now: "" for all, then the cached tags.
std::vector<std::string> nearGroupsFilterValues()
{
    std::vector<std::string> values{""};
    // The copy gives both iterators below one and the same list to walk.
    const auto tagList = KvrNestCacheManager::defaultManager().getTagListCache().tagList;
    values.insert(values.end(), tagList.begin(), tagList.end());
    return values;
}

ui::LabelPtr nearGroupsHeaderLabel(ui::Rect frame, const std::string& text)
{
    auto label = std::make_shared<ui::Label>(frame);
    label->setFont(ui::Font::systemFont(11));
    label->setTextColor(ui::Color::white(0.608));
    label->setText(text);
    return label;
}

} // namespace

NearGroupsViewController::NearGroupsViewController() { edgesForExtendedLayout = ui::RectEdge::None; }

// A visitor's filter lasts only while the screen lives.
NearGroupsViewController::~NearGroupsViewController() { nearbylist::forgetVisitorsFile(kNearGroupsFilterFile); }

std::filesystem::path NearGroupsViewController::archivePath() { return ns::DataRoot::documents() / kNearGroupsArchiveFile; }

// Load.

void NearGroupsViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("NearGroups"));
    navigationItem().setBackBarButtonItem(ui::BarButtonItem::withTitle("", nullptr));
    // shared_from_this needs a shared_ptr that already owns the controller, which rules out doing
    // this in the constructor.
    tableView_ = nearbylist::makeTable(view()->bounds(), std::static_pointer_cast<NearGroupsViewController>(shared_from_this()));
    tableView_->registerCellClass<NearGroupsTableViewCell>(kReuseIdentifier);
    view()->addSubview(tableView_);
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &NearGroupsViewController::tableViewHeaderRefresh));
    remindNoMoreView_ = nearbylist::addLoadMoreFooter(*tableView_, ui::weakCall(this, &NearGroupsViewController::tableViewFooterRefresh));
    pages_.attach(*tableView_);

    // A guest sees no kept list and refreshes on every load. Anyone else gets the kept list at
    // once and refreshes by itself only while nearGroupsFirstLoad is set. The table must exist by
    // now, since showKeptList reloads it.
    const bool visitor = MySelfSingleton::sharedInstance().isGuest();
    if (!visitor)
        showKeptList();
    // The stored choice as far as the tags offered now still hold it: the tag list is fetched anew
    // every week.
    auto& cache = KvrNestCacheManager::defaultManager();
    tags_ = cache.getGroupFilterSettings().restoredValues(nearGroupsFilterValues());

    // tags_ has to be restored before this point: the refresh started below sends it with the
    // request.
    auto flags = cache.getViewControllerFirstLoadSettings();
    if (visitor || flags.nearGroupsFirstLoad)
        tableView_->refreshHeader()->beginRefreshing();
    // flags is a copy, so the cleared value counts only once it is handed back to the cache.
    flags.nearGroupsFirstLoad = false;
    cache.archiveViewControllerFirstLoadSettings(flags);

    // Comes after tags_ is restored, because the filter button's first image depends on it.
    buildBarButtons();
}

// Brings back the sections that archive() wrote. With no file, or one that cannot be read back,
// the list stays empty and the paging is left alone.
void NearGroupsViewController::showKeptList()
{
    // With the error code, exists() reports a failed lookup as false instead of throwing.
    std::error_code error;
    if (!std::filesystem::exists(archivePath(), error))
        return;
    auto sections = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<Section>>(archivePath());
    if (!sections)
        return;
    // Null rows go first: a section that held nothing else is empty only afterwards, and the next
    // step then drops it.
    for (auto& section : *sections)
        std::erase(section, nullptr);
    std::erase_if(*sections, [](const Section& section) { return section.empty(); });
    superDataSource_ = std::move(*sections);
    // Paging counts groups, not sections: kept sections of 3 and 4 rows give 7.
    std::size_t keptGroups = 0;
    for (const auto& section : superDataSource_)
        keptGroups += section.size();
    pages_.resumeAfterKeptRows(keptGroups, kPageSize);
    tableView_->reloadData();
}

void NearGroupsViewController::buildBarButtons()
{
    // The width is the second button's left edge plus its side, 43 + 28 = 71, which leaves 15
    // between the two buttons.
    auto container = std::make_shared<ui::View>(ui::Rect{{0, 0}, {71, kNearGroupsButtonSide}});
    container->setBackgroundColor(ui::Color::clearColor());
    filterButton_ = std::make_shared<ui::Button>(ui::Rect{{0, 0}, {kNearGroupsButtonSide, kNearGroupsButtonSide}});
    filterButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &NearGroupsViewController::filterButtonAction));
    createGroupButton_ = std::make_shared<ui::Button>(ui::Rect{{43, 0}, {kNearGroupsButtonSide, kNearGroupsButtonSide}});
    createGroupButton_->setImage(ui::Image::named("tianjia"));
    createGroupButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &NearGroupsViewController::createGroupButtonAction));
    for (const auto& button : {filterButton_, createGroupButton_}) {
        button->setContentMode(ui::ContentMode::Center);
        container->addSubview(button);
    }
    // Needs filterButton_ to exist, as it sets the image on it.
    showFilterState();
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(container));
}

void NearGroupsViewController::showFilterState()
{
    // "All" is the list holding one empty string, not an empty list; an empty tags_ would show as
    // filtered. filterChosen turns an empty choice into that form.
    const bool filtered = tags_ != std::vector<std::string>{""};
    filterButton_->setImage(ui::Image::named(filtered ? "explor_shaixuan" : "explor_noshaixuan"));
}

// Loads.

void NearGroupsViewController::tableViewHeaderRefresh()
{
    // The note is hidden at the start of each load, and pageArrived decides whether it comes back.
    remindNoMoreView_->setHidden(true);
    getNearGroup(true);
}

void NearGroupsViewController::tableViewFooterRefresh()
{
    remindNoMoreView_->setHidden(true);
    getNearGroup(false);
}

// Asks for the first page on a refresh, otherwise for the page that beginMore names. Without a
// ticket nothing is sent. Token, position and tags are read at the moment of sending, so a changed
// filter applies from the next request on.
void NearGroupsViewController::getNearGroup(bool firstPage)
{
    std::optional<KvrPagedLoad::Ticket> ticket = firstPage ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    if (!ticket)
        return;
    const auto position = AppDelegate::shared().locationCoordinate2D();
    auto request = std::make_shared<GetNearGroupsRequest>(
        MySelfSingleton::sharedInstance().token(), std::to_string(ticket->page), std::to_string(kPageSize), ns::TextValue::decimalText(position.latitude),
        ns::TextValue::decimalText(position.longitude), kMemberCount, std::vector<std::string>{}, tags_);
    // The replies hold the screen: a page that arrives after the user left is still kept.
    auto self = std::static_pointer_cast<NearGroupsViewController>(shared_from_this());
    // Each callback carries its own copy of the ticket, since the local one is gone when the reply
    // comes; the ticket tells pages_ which load the reply belongs to.
    request->start([self, ticket = *ticket](const std::shared_ptr<net::Request>& done) { self->pageArrived(ticket, done); },
                   [self, ticket = *ticket](const std::shared_ptr<net::Request>& done) { self->pageFailed(ticket, done); });
}

// Replies.

void NearGroupsViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    // When takePage yields no groups object, the list, the archive and the table stay as they are.
    const auto groups = pages_.takePage(ticket, KvrResult::of(*request), view().get(), kNearGroupsMessageSeconds);
    if (!groups)
        return;
    const bool refreshed = ticket.kind == KvrPagedLoad::Kind::Refresh;
    // The old rows go only now, so they stay on screen until the new page is accepted. They must
    // go before merge, which would otherwise skip every refreshed group that is still listed.
    if (refreshed)
        superDataSource_.clear();
    merge(*groups);
    archive();
    // The note appears only when a load-more adds no row to a list that has some. A page whose
    // groups are all listed already counts as adding none, because dataSource_ leaves those out.
    if (!superDataSource_.empty())
        remindNoMoreView_->setHidden(refreshed || !dataSource_.empty());
    tableView_->reloadData();
}

void NearGroupsViewController::pageFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    // The rows on screen and the archive are not touched by a failed load.
    pages_.pageFailed(ticket);
    KVR_LOGE("the nearby groups did not load: HTTP {}", request->responseStatusCode());
}

// Adds a page's unlisted groups, sectioned by place in order of first appearance. If the last
// section is place A and the page brings A, B, A, both A rows join that section and B opens a new
// one.
void NearGroupsViewController::merge(const nlohmann::json& groups)
{
    // Emptied for each page, so that afterwards it tells pageArrived what this page alone added.
    dataSource_.clear();
    std::vector<std::string> places;
    for (auto& group : KvrModelMapper::modelsFromJson<Group>(groups)) {
        if (isListed(*group))
            continue; // a page asked again after the kept list
        dataSource_.push_back(std::make_shared<NearGroupsListViewModel>(std::move(group)));
        // The place is read from the stored row because group has just been moved into it.
        places.push_back(dataSource_.back()->positionNameText);
    }
    poiDataSource_ = arrayWithMemberIsOnly(places);
    // Only the last section can grow. A place that appears further up the list gets another
    // section at the end, so rows already shown keep their positions.
    for (const auto& place : poiDataSource_) {
        Section rows;
        std::copy_if(dataSource_.begin(), dataSource_.end(), std::back_inserter(rows),
                     [&](const Row& row) { return row->positionNameText == place; });
        // Only a page's first place can be the place of the section before it.
        if (!superDataSource_.empty() && superDataSource_.back().front()->positionNameText == place)
            superDataSource_.back().insert(superDataSource_.back().end(), rows.begin(), rows.end());
        else
            superDataSource_.push_back(std::move(rows));
    }
}

// Compares by id across all sections. A group without an id counts as not listed and is therefore
// added, and rows without a group are passed over.
bool NearGroupsViewController::isListed(const Group& group) const
{
    return group.id && std::any_of(superDataSource_.begin(), superDataSource_.end(), [&](const Section& section) {
               return std::any_of(section.begin(), section.end(), [&](const Row& row) { return row->group && row->group->id == group.id; });
           });
}

// Keeps the first of each text in the order given: B, A, B gives B, A. Sorting instead would
// change the order of the sections.
std::vector<std::string> NearGroupsViewController::arrayWithMemberIsOnly(const std::vector<std::string>& texts)
{
    std::vector<std::string> once;
    for (const auto& text : texts)
        if (std::find(once.begin(), once.end(), text) == once.end())
            once.push_back(text);
    return once;
}

// Saves all sections merged so far, not just the latest page. A failure is only logged, and the
// screen goes on with the list in memory.
void NearGroupsViewController::archive() const
{
    if (ns::KeyedArchiver::archiveRootObject(superDataSource_, archivePath()))
        KVR_LOGI("Near groups archivered in path : {}", archivePath().string());
    else
        KVR_LOGE("Near groups archivered failed , please find out what is wrong!");
}

// The list.

long NearGroupsViewController::numberOfSections(ui::TableView& table)
{
    // The count also goes to the empty-list placeholder, so the placeholder is brought up to date
    // whenever the table asks for its sections.
    const auto count = static_cast<long>(superDataSource_.size());
    dataempty::tableViewDisplayPlaceholdImageViewWithImageName(table, "fujinqunzu", count);
    return count;
}

long NearGroupsViewController::numberOfRows(ui::TableView&, long section)
{
    // A section past the end has no rows, rather than being read out of range.
    return section < static_cast<long>(superDataSource_.size()) ? static_cast<long>(superDataSource_[static_cast<std::size_t>(section)].size()) : 0;
}

std::shared_ptr<ui::TableViewCell> NearGroupsViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<NearGroupsTableViewCell>(table.dequeueReusableCell(kReuseIdentifier, path));
    // The indexes are not checked here; they rely on the counts given by numberOfSections and
    // numberOfRows for the same list.
    const auto& row = *superDataSource_[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.row)];
    cell->setAvatar(row.imageUrl);
    cell->groupNameLabel()->setText(row.nameText);
    cell->groupMemberInfoLabel()->setText(row.memberCountInfoText);
    // The position label carries the group's description, as the place name already stands in the
    // section's header.
    cell->groupPositionNameLabel()->setText(row.group->group_desc.value_or(""));
    // The spaces pad the tag inside its label; an empty tag still leaves two spaces.
    cell->groupTagLabel()->setText(" " + row.tagText + " ");
    // The distance stands in the section's header.
    cell->groupDistanceLabel()->setText("");
    cell->separatorInset = ui::EdgeInsets{};
    cell->setNeedsLayout();
    return cell;
}

std::optional<double> NearGroupsViewController::heightForRow(ui::TableView&, ui::IndexPath) { return NearGroupsTableViewCell::kRowHeight; }

std::optional<double> NearGroupsViewController::heightForHeader(ui::TableView&, long section)
{
    // Rows without a place name get no header. This test must match the one in viewForHeader, or a
    // gap or a header without height would result.
    const auto& rows = superDataSource_.at(static_cast<std::size_t>(section));
    return rows.front()->positionNameText.empty() ? 0 : kHeaderHeight;
}

std::shared_ptr<ui::View> NearGroupsViewController::viewForHeader(ui::TableView&, long section)
{
    const auto& rows = superDataSource_.at(static_cast<std::size_t>(section));
    if (rows.front()->positionNameText.empty())
        return nullptr;
    const double width = ui::Screen::main().bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect{{0, 0}, {width, kHeaderHeight}});
    header->setBackgroundColor(ui::Color::white(0.973));
    // The number counts the rows loaded so far: three rows at Park read "Park(3)", and a later
    // page that extends the section raises it.
    header->addSubview(nearGroupsHeaderLabel({{15, 5}, {width - 65, 20}},
                                             rows.front()->positionNameText + "(" + std::to_string(rows.size()) + ")"));
    // One distance stands for the whole section, taken from its last row, so it can change when a
    // page extends the section.
    header->addSubview(nearGroupsHeaderLabel({{width - 60, 5}, {50, 20}}, rows.back()->distanceText));
    return header;
}

void NearGroupsViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    auto detail = GroupDetailViewController::initWithGroup(superDataSource_.at(static_cast<std::size_t>(path.section)).at(static_cast<std::size_t>(path.row))->group);
    // The detail screen refers back weakly, so a late answer does nothing once this screen is
    // gone. Only a reported change starts a refresh.
    detail->done = [weak = weak_from_this()](bool changed) {
        if (const auto self = weak.lock(); self && changed)
            nearbylist::restartRefresh(*static_cast<NearGroupsViewController&>(*self).tableView_);
    };
    if (auto* navigation = navigationController())
        navigation->pushViewController(detail, true);
}

// The filter.

void NearGroupsViewController::filterButtonAction()
{
    // values and texts run in parallel, so one index means the same entry in both: tags a and b
    // give "", a, b against All, a, b. The leading "" is what makes begin() + 1 valid.
    auto values = nearGroupsFilterValues();
    std::vector<std::string> texts{localizedString("All")};
    texts.insert(texts.end(), values.begin() + 1, values.end());
    // The marks come from the stored setting, not from tags_, and are looked up in the very list
    // handed to the filter so that the indexes fit it.
    const auto selectedIndex = KvrNestCacheManager::defaultManager().getGroupFilterSettings().restoredIndexes(values);
    const nlohmann::json sections = nlohmann::json::array({{
        {"title", "品类"},
        {"typeString", "tag"},
        {"contentArray", texts},
        {"contentValue", values},
        {"isRadio", "0"},
        {"selectedIndex", selectedIndex},
    }});
    auto filter = std::make_shared<FilterViewController>(sections, FilterViewController::kNearGroupsFilter);
    // A setting of another kind than GroupFilterSetting is ignored, as is one that arrives after
    // this screen is gone.
    filter->setDone([weak = weak_from_this()](const FilterViewController::Setting& setting) {
        if (const auto self = weak.lock())
            if (const auto* groups = std::get_if<GroupFilterSetting>(&setting))
                static_cast<NearGroupsViewController&>(*self).filterChosen(*groups);
    });
    if (auto* navigation = navigationController())
        navigation->pushViewController(filter, true);
}

void NearGroupsViewController::filterChosen(const GroupFilterSetting& setting)
{
    // Choosing nothing means all groups, written as the single "" that showFilterState recognises.
    // tags_ must be set before the two calls below, since the image and the new request both read
    // it.
    tags_ = setting.selectedArray.empty() ? std::vector<std::string>{""} : setting.selectedArray;
    showFilterState();
    nearbylist::restartRefresh(*tableView_);
}

// Creating a group.

bool NearGroupsViewController::mainTabBarControllerShowLoginViewController() { return MainTabBarController::showLoginForVisitor(*this); }

void NearGroupsViewController::createGroupButtonAction()
{
    // The login check comes first, so the location message appears only when no login screen was
    // called for.
    if (mainTabBarControllerShowLoginViewController())
        return;
    // Without a located city the create screen does not open; the user gets the message instead.
    if (AppDelegate::shared().gpsCity().empty()) {
        KvrNestUtility::showTextHudInView(view().get(), true, "请开启定位服务来创建群组哦", kNearGroupsMessageSeconds);
        return;
    }
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<CreateGroupStepOneViewController>(), true);
}

} // namespace kvr
