/*
 * Fetches nearby users page by page into one flat list, shows it in a table and writes it to disk
 * after each good reply. The refresh header and the load-more footer both end in getNearUser,
 * which takes a ticket from pages_, sends the position and filter, and hands the reply back with
 * that ticket. pageArrived uses the ticket to decide whether the rows are replaced, extended or
 * left alone, then merges, archives and reloads in that order. The filter screen changes the two
 * filter strings and restarts the refresh, so the next request carries them.
 */
#include "ViewControllers/NearUsersViewController/NearUsersViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UITableView/UITableView+DataEmpty.h"
#include "ViewControllers/FilterViewController/FilterViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"
#include "Views/NearUsersTableViewCell/NearUsersTableViewCell.h"
#include "Views/NearbyListTable/NearbyListTable.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"

#include <algorithm>

namespace kvr {
namespace {

// The leading dot makes this a hidden file in Documents. archive() writes it and viewDidLoad reads
// it, both through archivePath().
constexpr std::string_view kArchiveFile = ".nearUsersArchiver";
constexpr std::string_view kSettingFile = ".nearUserSettingArchiver";

/// The position of `value` among `values`, or `fallback`.
long positionOf(const std::string& value, const std::vector<std::string>& values, long fallback)
{
    // The first match wins. For example "0" among "", "0", "1" gives 1, while an unlisted value
    // gives the fallback, so the filter screen gets an index in either case.
    const auto found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? fallback : static_cast<long>(found - values.begin());
}

} // namespace

// Keeps the content from extending under the bars, as the table is given the view's bounds as its
// frame.
NearUsersViewController::NearUsersViewController() { edgesForExtendedLayout = ui::RectEdge::None; }

// A visitor's filter lasts only while the screen lives.
NearUsersViewController::~NearUsersViewController() { nearbylist::forgetVisitorsFile(kSettingFile); }

std::filesystem::path NearUsersViewController::archivePath() { return ns::DataRoot::documents() / kArchiveFile; }

// Load.

void NearUsersViewController::viewDidLoad()
{
    // The table needs shared_from_this, which works only once a shared_ptr owns the screen, so it
    // is built here and not in the constructor.
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("NearUsers"));
    tableView_ = nearbylist::makeTable(view()->bounds(), std::static_pointer_cast<NearUsersViewController>(shared_from_this()));
    tableView_->registerCellClass<NearUsersTableViewCell>(kReuseIdentifier);
    view()->addSubview(tableView_);

    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &NearUsersViewController::tableViewHeaderRefresh));
    remindNoMoreView_ = nearbylist::addLoadMoreFooter(*tableView_, ui::weakCall(this, &NearUsersViewController::tableViewFooterRefresh));
    pages_.attach(*tableView_);

    const bool visitor = MySelfSingleton::sharedInstance().isGuest();
    if (!visitor) {
        // With an error code, exists() reports a failed lookup as false and does not throw, and
        // the list then starts empty.
        std::error_code error;
        if (std::filesystem::exists(archivePath(), error))
            if (auto rows = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<Row>>(archivePath())) {
                // Later code dereferences each row unchecked, in cellForRow and in merge, so null
                // rows must go before the list is shown.
                std::erase(*rows, nullptr);
                dataSource_ = std::move(*rows);
                // Paging goes on from the kept rows: 45 of them hold two whole pages of 20. Users
                // that come again with the next page are dropped by merge.
                pages_.resumeAfterKeptRows(dataSource_.size(), kPageSize);
                tableView_->reloadData();
            }
    } else {
        tableView_->refreshHeader()->beginRefreshing();
    }

    // A setting that was never saved becomes an empty string. For gender that means all, and an
    // empty time is filled in by getNearUser on a refresh.
    auto& cache = KvrNestCacheManager::defaultManager();
    const auto setting = cache.getNearUsersSetting();
    genderString_ = setting.genderString.value_or("");
    lastOnlineTime_ = setting.lastOnlineTime.value_or("");
    showFilterState(setting.isFiltered);

    // A set flag starts a fetch even though kept rows may already be on screen. It is stored as
    // false straight away, before the reply is known, so later openings rely on the kept list.
    auto flags = cache.getViewControllerFirstLoadSettings();
    if (flags.nearUsersFirstLoad)
        tableView_->refreshHeader()->beginRefreshing();
    flags.nearUsersFirstLoad = false;
    cache.archiveViewControllerFirstLoadSettings(flags);
}

// The whole bar button is replaced on each call, because its image tells whether a filter is
// active.
void NearUsersViewController::showFilterState(bool filtered)
{
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withImage(
        ui::Image::named(filtered ? "explor_shaixuan" : "explor_noshaixuan"), [this](ui::BarButtonItem&) { filterButtonAction(); }));
}

// Loads.

void NearUsersViewController::tableViewHeaderRefresh()
{
    remindNoMoreView_->setHidden(true);
    getNearUser(true);
}

void NearUsersViewController::tableViewFooterRefresh()
{
    remindNoMoreView_->setHidden(true);
    getNearUser(false);
}

void NearUsersViewController::getNearUser(bool firstPage)
{
    // beginMore may refuse to hand out a ticket, and then nothing is sent. A refresh gets one each
    // time.
    std::optional<KvrPagedLoad::Ticket> ticket = firstPage ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    if (!ticket)
        return;
    if (firstPage && lastOnlineTime_.empty())
        lastOnlineTime_ = NearUsersSetting::kThreeDays;
    // The position is read anew for each load, so pages of one list can be asked from different
    // places if the device moves.
    const auto position = AppDelegate::shared().locationCoordinate2D();
    auto request = std::make_shared<GetNearUsersRequest>(
        MySelfSingleton::sharedInstance().token(), ns::TextValue::decimalText(position.latitude),
        ns::TextValue::decimalText(position.longitude), std::to_string(ticket->page), std::to_string(kPageSize), genderString_,
        lastOnlineTime_, gameListArray_, "");
    // The request holds the screen only weakly, so a reply that comes after the screen is gone is
    // ignored, and its page is not archived.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    request->start(
        [weak, ticket = *ticket](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                static_cast<NearUsersViewController&>(*self).pageArrived(ticket, done);
        },
        [weak, ticket = *ticket](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                static_cast<NearUsersViewController&>(*self).pageFailed(ticket, done);
        });
}

// Replies.

void NearUsersViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    // The transport succeeded, but the server can still report an error in the reply itself. The
    // load then counts as failed, the rows stay, and the message appears only if no newer load has
    // taken over.
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        pages_.pageFailed(ticket);
        if (pages_.isCurrent(ticket))
            KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 1);
        return;
    }
    // A result that is not an array counts as an empty page.
    const auto users = reply.result.is_array() ? reply.result : nlohmann::json::array();
    if (!pages_.pageArrived(ticket, users.empty()))
        return; // a newer refresh replaced this load
    // Old rows are cleared only now, so they stay visible during a refresh and survive a failed
    // one.
    const bool first = ticket.kind == KvrPagedLoad::Kind::Refresh;
    if (first)
        dataSource_.clear();
    merge(users);
    archive();
    // The notice appears when a further page comes back empty under a list that has rows. An empty
    // first page does not show it.
    if (!first && !dataSource_.empty())
        remindNoMoreView_->setHidden(!users.empty());
    tableView_->reloadData();
}

// Reached when the request itself fails. The rows stay as they are, and only a failed further page
// is logged.
void NearUsersViewController::pageFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    pages_.pageFailed(ticket);
    if (ticket.kind == KvrPagedLoad::Kind::More)
        KVR_LOGE("{}", request->responseString());
}

void NearUsersViewController::merge(const nlohmann::json& users)
{
    // The token is a user's identity here, so entries without one are skipped. Rows A, B and a
    // page B, C give A, B, C; as each new row joins the list at once, repeats within a page are
    // caught too.
    for (const auto& user : KvrModelMapper::modelsFromJson<User>(users)) {
        if (!user->user_token || user->user_token->empty())
            continue;
        const bool listed = std::any_of(dataSource_.begin(), dataSource_.end(),
                                        [&](const Row& row) { return row->user && row->user->user_token == user->user_token; });
        if (!listed)
            dataSource_.push_back(std::make_shared<NearUsersListViewModel>(user));
    }
}

void NearUsersViewController::archive() const
{
    // Writes the whole list, not just the new page. The element type must stay the one viewDidLoad
    // unarchives.
    if (ns::KeyedArchiver::archiveRootObject(dataSource_, archivePath()))
        KVR_LOGI("Near users archivered in path : {}", archivePath().string());
    else
        KVR_LOGE("Near users archivered failed , please find out what is wrong!");
}

// The list.

long NearUsersViewController::numberOfRows(ui::TableView& table, long)
{
    const auto count = static_cast<long>(dataSource_.size());
    // The placeholder helper gets the count on each query, so the empty state follows every
    // reload.
    dataempty::tableViewDisplayPlaceholdImageViewWithImageName(table, "fujinderen", count);
    return count;
}

std::shared_ptr<ui::TableViewCell> NearUsersViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // The cast holds because viewDidLoad registers this cell class under the same identifier.
    auto cell = std::static_pointer_cast<NearUsersTableViewCell>(table.dequeueReusableCell(kReuseIdentifier, path));
    cell->configWithNearUsersListViewModel(*dataSource_[static_cast<std::size_t>(path.row)]);
    return cell;
}

void NearUsersViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // Guards against a row index that the current list no longer covers.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= dataSource_.size())
        return;
    // A row may lack its user, and the profile then opens with no token.
    const auto& user = dataSource_[static_cast<std::size_t>(path.row)]->user;
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<UserProfileDetailViewController>(user ? user->user_token : std::nullopt), true);
}

// The filter.

void NearUsersViewController::filterButtonAction()
{
    // The values pair with the labels in contentArray by position, so both must keep the same
    // order. With genderString_ "1" the index is 2, which marks Male.
    const std::vector<std::string> genders{"", "0", "1"};
    const std::vector<std::string> times{NearUsersSetting::kThreeDays, "86400", "900"};
    const nlohmann::json sections = {
        {{"title", localizedString("Gender")},
         {"typeString", "Gender"},
         {"contentArray", {localizedString("All"), "    " + localizedString("Female"), "    " + localizedString("Male")}},
         {"contentValue", genders},
         {"isRadio", "1"},
         {"selectedIndex", nlohmann::json::array({positionOf(genderString_, genders, 0)})}},
        {{"title", localizedString("lastOnlineTime")},
         {"typeString", "LastOnlineTime"},
         {"contentArray", {localizedString("3 day"), localizedString("1 day"), localizedString("15 minute")}},
         {"contentValue", times},
         {"isRadio", "1"},
         {"selectedIndex", nlohmann::json::array({positionOf(lastOnlineTime_, times, 2)})}},
    };
    auto filter = std::make_shared<FilterViewController>(sections, FilterViewController::kNearUsersFilter);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // Setting is a variant, so a result of another type is ignored, as is one that comes after the
    // screen is gone.
    filter->setDone([weak](const FilterViewController::Setting& saved) {
        const auto self = weak.lock();
        const auto* chosen = std::get_if<NearUsersSetting>(&saved);
        if (!self || !chosen)
            return;
        const auto& setting = *chosen;
        auto& screen = static_cast<NearUsersViewController&>(*self);
        // An empty gender is a real choice, all, and is taken over. An empty time is not, and
        // leaves the current one in place.
        if (setting.genderString)
            screen.genderString_ = *setting.genderString;
        if (!setting.lastOnlineTime.value_or("").empty())
            screen.lastOnlineTime_ = *setting.lastOnlineTime;
        screen.showFilterState(setting.isFiltered);
        // Comes last because getNearUser reads the filter strings when it builds the request.
        nearbylist::restartRefresh(*screen.tableView_);
    });
    if (auto* navigation = navigationController())
        navigation->pushViewController(filter, true);
}

} // namespace kvr
