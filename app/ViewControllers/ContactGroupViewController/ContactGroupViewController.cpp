/*
 * Shows the user's groups from an archive first and replaces them with the list the server
 * returns. viewDidLoad builds the table, restores the archived rows and then either starts a
 * refresh, on the first load, or returns to the scroll offset that viewWillDisappear saved. A good
 * reply passes through groupsArrived into dataSource_, from there to the archive and the table. A
 * setting adds a second section for team activities, whose rows are read here from an archive of
 * their own.
 */
#include "ViewControllers/ContactGroupViewController/ContactGroupViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "ViewControllers/ContactGroupViewController/ContactGroupTableViewCell.h"
#include "ViewControllers/GroupDetailViewController/GroupDetailViewController.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

#include <algorithm>
#include <limits>

namespace kvr {
namespace {

// The saved lists are found by these file names alone, so a renamed file means starting without
// the rows saved so far.
constexpr const char* kContactGroupsArchive = ".contactGroupsArchiver";
constexpr const char* kContactGroupTeamActivityArchive = ".teamActivityListArchiver";
constexpr double kContactGroupRefusedSeconds = 1;
constexpr double kContactGroupHeaderHeight = 20;
// Section 0 holds the groups. Section 1 exists only while isShowTeamActivity_ is set, when
// numberOfSections returns 2.
constexpr long kContactGroupTeamActivitySection = 1;

} // namespace

ContactGroupViewController::ContactGroupViewController() = default;
ContactGroupViewController::~ContactGroupViewController() = default;

std::filesystem::path ContactGroupViewController::groupsArchivePath() { return ns::DataRoot::documents() / kContactGroupsArchive; }
std::filesystem::path ContactGroupViewController::teamActivityArchivePath()
{
    return ns::DataRoot::documents() / kContactGroupTeamActivityArchive;
}

// Load.

void ContactGroupViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    setTitle("群组");
    auto& cache = KvrNestCacheManager::defaultManager();
    // Must be set before buildViews hands the table its data source, because the section count and
    // the headers depend on it.
    isShowTeamActivity_ = cache.getApplicationSettings().is_view_createteam == "1";
    view()->setBackgroundColor(ui::Color::white(0.973));
    buildViews();
    restoreArchives();
    if (auto flags = cache.getViewControllerFirstLoadSettings(); flags.contactGroupFirstLoad) {
        tableView_->refreshHeader()->beginRefreshing();
        // Cleared when the refresh starts, not when it succeeds: if the first request fails, the
        // next opening restores the archive and offset and does not refresh by itself. The flags
        // are a local copy, so the change counts only once it is archived.
        flags.contactGroupFirstLoad = false;
        cache.archiveViewControllerFirstLoadSettings(flags);
    } else {
        restoreOffset();
    }
}

void ContactGroupViewController::buildViews()
{
    // shared_from_this needs a controller already owned by a shared_ptr, so this cannot be called
    // from the constructor.
    const std::weak_ptr<ContactGroupViewController> self = std::static_pointer_cast<ContactGroupViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &ContactGroupViewController::tableViewHeaderRefresh));
    view()->addSubview(tableView_);
    // Last: the table asks for its rows as soon as it has its data source.
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
}

void ContactGroupViewController::restoreArchives()
{
    // With an error code, exists returns false on a file system error instead of throwing, so an
    // unreachable archive is treated like a missing one.
    std::error_code error;
    if (std::filesystem::exists(teamActivityArchivePath(), error))
        if (auto rows = ns::KeyedArchiver::unarchiveObjectWithFile<nlohmann::json>(teamActivityArchivePath()); rows && rows->is_array())
            teamActivityDataSource_.assign(rows->begin(), rows->end());
    if (std::filesystem::exists(groupsArchivePath(), error))
        if (auto rows = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<std::shared_ptr<NearGroupsListViewModel>>>(groupsArchivePath())) {
            dataSource_ = std::move(*rows);
            // cellForRow dereferences each row unchecked and didSelectRow hands its group to the
            // detail screen, so incomplete rows are dropped before the table sees them.
            std::erase_if(dataSource_, [](const auto& row) { return !row || !row->group; });
        }
    // The table received its data source while both lists were still empty, so it has to ask
    // again.
    tableView_->reloadData();
}

void ContactGroupViewController::restoreOffset()
{
    const auto saved = KvrNestCacheManager::defaultManager().getContactSettingCache().contactGroupViewControllerTableViewOffsetCache;
    // The layout comes first so that the limits below are taken with the restored rows in place.
    tableView_->layoutIfNeeded();
    const auto lowest = tableView_->minimumContentOffset();
    const auto highest = tableView_->maximumContentOffset();
    // The list may be shorter than when the offset was saved: with limits 0 and 500, a saved y of
    // 800 becomes 500. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp requires; with limits 0 and -200 both bounds are 0, and so is the result.
    tableView_->setContentOffset({std::clamp(saved.x, lowest.x, std::max(lowest.x, highest.x)),
                                  std::clamp(saved.y, lowest.y, std::max(lowest.y, highest.y))});
}

void ContactGroupViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    auto& cache = KvrNestCacheManager::defaultManager();
    // The whole record is read, one field changed and the record written back, so the other
    // contact settings keep their values.
    auto settings = cache.getContactSettingCache();
    const auto offset = tableView_->contentOffset();
    settings.contactGroupViewControllerTableViewOffsetCache = {offset.x, offset.y};
    cache.archiveContactSettings(settings);
}

// The groups.

void ContactGroupViewController::getFirstPageGroup()
{
    auto request = std::make_shared<GetUserGroupRequest>(MySelfSingleton::sharedInstance().token(), kPageSize);
    // One request of kPageSize groups supplies the whole list; no further page is asked for here.
    // A failed request only ends the refresh, and the rows on screen stay.
    request->start(ui::weakCall(this, &ContactGroupViewController::groupsArrived), ui::weakAction(this, &ContactGroupViewController::endRefreshing));
}

void ContactGroupViewController::groupsArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    // Done before the reply is judged, so the early returns below cannot leave the header
    // spinning.
    endRefreshing();
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kContactGroupRefusedSeconds);
        return;
    }
    // Checked before the list is cleared, so a reply of the wrong shape costs no rows. An empty
    // array passes and empties both the list and the archive.
    if (!reply.result.is_array()) {
        KVR_LOGW("the user's groups came without a list; the list stays");
        return;
    }
    dataSource_.clear();
    for (auto& group : KvrModelMapper::modelsFromJson<Group>(reply.result))
        dataSource_.push_back(std::make_shared<NearGroupsListViewModel>(std::move(group)));
    // A failed write is only logged; the table still shows the new groups.
    if (!ns::KeyedArchiver::archiveRootObject(dataSource_, groupsArchivePath()))
        KVR_LOGE("Contact groups archivered failed , please find out what is wrong!");
    tableView_->reloadData();
}

void ContactGroupViewController::endRefreshing()
{
    // Reached after replies and failures alike, so it does nothing when there is no header or it
    // is already at rest.
    if (const auto& header = tableView_->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
}

// The table.

long ContactGroupViewController::numberOfSections(ui::TableView&) { return isShowTeamActivity_ ? 2 : 1; }

long ContactGroupViewController::numberOfRows(ui::TableView&, long section)
{
    return static_cast<long>(section == kContactGroupTeamActivitySection ? teamActivityDataSource_.size() : dataSource_.size());
}

std::shared_ptr<ui::TableViewCell> ContactGroupViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // type; either way a new one is made.
    auto cell = std::dynamic_pointer_cast<ContactGroupTableViewCell>(table.dequeueReusableCell(kCellId));
    if (!cell)
        cell = std::make_shared<ContactGroupTableViewCell>(ui::TableViewCellStyle::Default, kCellId);
    if (path.section == kContactGroupTeamActivitySection)
        return cell; // the team activities have nothing to show
    // at() throws for a row beyond the list, so any change to dataSource_ must be followed by a
    // reload before the table asks again.
    const auto& row = *dataSource_.at(static_cast<std::size_t>(path.row));
    cell->configWithAvatar(row.imageUrl, row.nameText);
    return cell;
}

std::optional<double> ContactGroupViewController::heightForRow(ui::TableView&, ui::IndexPath) { return ContactGroupTableViewCell::kRowHeight; }

std::optional<double> ContactGroupViewController::heightForHeader(ui::TableView&, long)
{
    // Both sections share this answer: with the setting on but no activities there are two
    // sections, yet each header has height 0 and the groups appear without a title.
    return isShowTeamActivity_ && !teamActivityDataSource_.empty() ? kContactGroupHeaderHeight : 0;
}

std::optional<double> ContactGroupViewController::heightForFooter(ui::TableView&, long) { return 0; }

std::shared_ptr<ui::View> ContactGroupViewController::viewForHeader(ui::TableView& table, long section)
{
    if (!isShowTeamActivity_)
        return nullptr;
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, table.bounds().width(), kContactGroupHeaderHeight});
    header->setBackgroundColor(ui::Color::white(0.973));
    auto label = std::make_shared<ui::Label>(ui::Rect{10, 0, table.bounds().width(), kContactGroupHeaderHeight});
    label->setFont(ui::Font::systemFont(12));
    label->setTextColor(ui::Color::white(0.608));
    label->setText(section == kContactGroupTeamActivitySection ? "一键组队" : "我的群");
    header->addSubview(label);
    return header;
}

void ContactGroupViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    // Comes before the checks so that a tap that opens nothing still loses its highlight.
    table.deselectRow(path, true);
    if (path.section == kContactGroupTeamActivitySection || path.row < 0 || static_cast<std::size_t>(path.row) >= dataSource_.size())
        return;
    // Outside a navigation controller the tap opens nothing.
    if (auto* navigation = navigationController())
        navigation->pushViewController(GroupDetailViewController::initWithGroup(dataSource_[static_cast<std::size_t>(path.row)]->group), true);
}

} // namespace kvr
