/*
 * Shows the black list as a table of letter sections, filled twice on each opening: first from the
 * archive of the last load, then from the server. viewDidLoad builds the table, restores the
 * archived rows and starts the refresh header, whose action sends the request that ends in
 * listArrived or endRefreshing. Archived and loaded rows both pass through sortDataArray, which
 * keeps the sections, the index titles and the grouping to be archived in step. The table's
 * callbacks read those sections and check each position against them before using it.
 */
#include "ViewControllers/BlackContactViewController/BlackContactViewController.h"

#include "KvrNestCacheManager.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/BlackContactViewController/BlackListCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/ContactSectionHeader/ContactSectionHeader.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {
constexpr const char* kBlackListArchive = ".blackListArchiver";
} // namespace

BlackContactViewController::BlackContactViewController() = default;

BlackContactViewController::~BlackContactViewController() = default;

std::filesystem::path BlackContactViewController::archivePath() { return ns::DataRoot::documents() / kBlackListArchive; }

// Load.

void BlackContactViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    setTitle(localizedString("BlackList"));
    view()->setBackgroundColor(ui::Color::whiteColor());
    // The table has to exist before the next two steps: restoreArchive reloads it, and the refresh
    // is started on its header.
    buildViews();
    restoreArchive();
    tableView_->refreshHeader()->beginRefreshing();
    auto& cache = KvrNestCacheManager::defaultManager();
    // `flags` is a copy, so the cleared flag lasts only because it is archived again. Later
    // openings find it false and write nothing.
    if (auto flags = cache.getViewControllerFirstLoadSettings(); flags.blackListFirstLoad) {
        flags.blackListFirstLoad = false;
        cache.archiveViewControllerFirstLoadSettings(flags);
    }
}

void BlackContactViewController::buildViews()
{
    // A weak pointer, because the screen owns the table. shared_from_this needs the screen to be
    // held by a shared_ptr already, so this cannot move into the constructor.
    const std::weak_ptr<BlackContactViewController> self = std::static_pointer_cast<BlackContactViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->separatorInset = ui::EdgeInsets{};
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->setSectionIndexColor(themeColor());
    tableView_->setSectionIndexBackgroundColor(ui::Color::clearColor());
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &BlackContactViewController::tableViewHeaderRefresh));
    view()->addSubview(tableView_);
    // Last: the table asks for its rows as soon as it has its data source.
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
}

void BlackContactViewController::restoreArchive()
{
    // With an error code passed in, exists returns false on a file system error instead of
    // throwing, so such an error counts as having no archive.
    std::error_code error;
    if (!std::filesystem::exists(archivePath(), error))
        return;
    const auto grouped = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<std::vector<Row>>>(archivePath());
    if (!grouped)
        return;
    // The archive holds the groups without their titles, so the rows are flattened and sorted into
    // sections again. Null rows are dropped because cellForRow dereferences what it finds.
    std::vector<Row> rows;
    for (const auto& section : *grouped)
        for (const auto& row : section)
            if (row)
                rows.push_back(row);
    dataSource_ = sortDataArray(rows);
    tableView_->reloadData();
}

// Loads.

void BlackContactViewController::tableViewHeaderRefresh()
{
    auto request = std::make_shared<GetBlackUserListRequest>(MySelfSingleton::sharedInstance().token());
    request->start(ui::weakCall(this, &BlackContactViewController::listArrived), ui::weakAction(this, &BlackContactViewController::endRefreshing));
}

void BlackContactViewController::listArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    // A failed reply, or one whose result is not an array, leaves rows and archive as they were
    // and only stops the spinner. An empty array goes on: it empties the table and the archive.
    if (!reply.succeeded() || !reply.result.is_array())
        return endRefreshing();
    std::vector<Row> rows;
    for (const auto& user : KvrModelMapper::modelsFromJson<User>(reply.result))
        rows.push_back(std::make_shared<BlackListViewModel>(user));
    // Has to come before the archiving, because sortDataArray also fills contactsSource_, which is
    // what gets written. If the write fails, that is only logged and the new rows are still shown.
    dataSource_ = sortDataArray(rows);
    if (ns::KeyedArchiver::archiveRootObject(contactsSource_, archivePath()))
        KVR_LOGI("Black list archivered in path : {}", archivePath().string());
    else
        KVR_LOGE("Black list archivered failed , please find out what is wrong!");
    tableView_->reloadData();
    endRefreshing();
}

void BlackContactViewController::endRefreshing()
{
    if (const auto& header = tableView_->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
}

// Replaces sectionTitles_ and contactsSource_ as a side effect, so the caller must store the
// result in dataSource_ and reload, or index and rows would disagree. With two rows in the first
// section and one in the second, contactsSource_ becomes {{r1, r2}, {r3}}.
std::vector<BlackContactViewController::Section> BlackContactViewController::sortDataArray(const std::vector<Row>& rows)
{
    auto sections = contactsections::sectionsByInitial(rows);
    sectionTitles_ = contactsections::titlesOf(sections);
    contactsSource_.clear();
    for (const auto& section : sections)
        contactsSource_.push_back(section.data);
    return sections;
}

// The table.

long BlackContactViewController::numberOfSections(ui::TableView&) { return static_cast<long>(dataSource_.size()); }

long BlackContactViewController::numberOfRows(ui::TableView&, long section)
{
    // An unknown section has 0 rows, and cellForRow and didSelectRow rely on that. With two
    // sections, a path of section 3, row 0 fails their test 0 < 0, so dataSource_[3] is not read.
    return section >= 0 && static_cast<std::size_t>(section) < dataSource_.size() ? static_cast<long>(dataSource_[static_cast<std::size_t>(section)].data.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> BlackContactViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // The cast gives null both for an empty reuse queue and for a cell of another class; either
    // way a new cell is made.
    auto cell = std::dynamic_pointer_cast<BlackListCell>(table.dequeueReusableCell(kCellId));
    if (!cell)
        cell = std::make_shared<BlackListCell>(ui::TableViewCellStyle::Default, kCellId);
    cell->separatorInset = ui::EdgeInsets{};
    if (path.row >= 0 && path.row < numberOfRows(table, path.section))
        cell->configWithBlackListViewModel(*dataSource_[static_cast<std::size_t>(path.section)].data[static_cast<std::size_t>(path.row)], true);
    return cell;
}

std::vector<std::string> BlackContactViewController::sectionIndexTitles(ui::TableView&) { return sectionTitles_; }

std::optional<double> BlackContactViewController::heightForHeader(ui::TableView&, long) { return kContactSectionHeaderHeight; }

std::shared_ptr<ui::View> BlackContactViewController::viewForHeader(ui::TableView& table, long section)
{
    if (section < 0 || static_cast<std::size_t>(section) >= dataSource_.size())
        return nullptr;
    return contactSectionHeader(dataSource_[static_cast<std::size_t>(section)].title, table.bounds().width());
}

void BlackContactViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    if (path.row >= 0 && path.row < numberOfRows(table, path.section))
        if (auto* navigation = navigationController()) {
            // A row without a user still opens the profile screen, with no token.
            const auto& user = dataSource_[static_cast<std::size_t>(path.section)].data[static_cast<std::size_t>(path.row)]->user;
            navigation->pushViewController(std::make_shared<UserProfileDetailViewController>(user ? user->user_token : std::nullopt), true);
        }
    // Runs even when nothing was pushed, so the row does not stay highlighted.
    table.deselectRow(path, true);
}

} // namespace kvr
