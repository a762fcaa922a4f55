/*
 * Loads the list page by page and shows it under a header cell. Both refresh controls lead to
 * `getGodLoveLogList`, which takes a ticket from `pages_` and hands it back with the reply, so
 * that `pages_` can tell whether the rows are still wanted. The table has one row more than
 * `dataSource_`: row 0 is the header and row n shows entry n - 1. `viewDidLoad` starts the first
 * load through the refresh header.
 */
#include "ViewControllers/UserLovedMeViewController/UserLovedMeViewController.h"

#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/UserRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/UserProfileDetailViewController/UserLovedMeUserCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kLovedMeRefusedSeconds = 0.5;

} // namespace

UserLovedMeViewController::UserLovedMeViewController()
{
    hidesBottomBarWhenPushed = true;
    // Keeps the table from running under the navigation bar, which would cover the header row.
    edgesForExtendedLayout = ui::RectEdge::None;
}

void UserLovedMeViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("User Loved Me"));
    // The table is wired here and not in the constructor, because `shared_from_this()` needs an
    // owning shared_ptr, which doesn't exist yet during construction.
    const auto self = std::static_pointer_cast<UserLovedMeViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->showsVerticalScrollIndicator = false;
    // An empty footer view stops a plain table from drawing separators for blank rows below the
    // last one.
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->registerCellClass<UserLovedMeUserCell>(kUserCellIdentifier);
    view()->addSubview(tableView_);

    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &UserLovedMeViewController::tableViewHeaderRefresh));
    tableView_->setRefreshFooter(spinnerOnlyFooter(ui::weakCall(this, &UserLovedMeViewController::tableViewFooterRefresh)));
    // Comes after both controls are set and before the first refresh, whose handler already takes
    // its ticket from `pages_`.
    pages_.attach(*tableView_);
    tableView_->refreshHeader()->beginRefreshing();
}

// ---- Pages ----

void UserLovedMeViewController::tableViewHeaderRefresh() { getGodLoveLogList(true); }

void UserLovedMeViewController::tableViewFooterRefresh() { getGodLoveLogList(false); }

void UserLovedMeViewController::getGodLoveLogList(bool reload)
{
    // A refresh always gets a ticket, wrapped here to match the optional from `beginMore`, which
    // may give none; then no request is sent. The first load asks for page 0, and once that has
    // come with entries the footer asks for page 1.
    const auto ticket = reload ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    if (!ticket)
        return;
    auto& session = MySelfSingleton::sharedInstance();
    auto request = std::make_shared<GetGodLoveLogRequest>(session.token(), session.god_model()->god_id, std::to_string(ticket->page),
                                                          kPageSize);
    const auto arrived = ui::weakCall(this, &UserLovedMeViewController::pageArrived);
    const auto failed = ui::weakCall(this, &UserLovedMeViewController::pageFailed);
    // Each callback carries its own copy of the ticket, since another load may have begun by the
    // time the reply comes.
    request->start([arrived, ticket = *ticket](const std::shared_ptr<net::Request>& done) { arrived(ticket, done); },
                   [failed, ticket = *ticket](const std::shared_ptr<net::Request>& done) { failed(ticket, done); });
}

void UserLovedMeViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    // No rows back means there is nothing to show from this reply, and the list stays as it is.
    const auto rows = pages_.takePage(ticket, KvrResult::of(*request), view().get(), kLovedMeRefusedSeconds);
    if (!rows)
        return;
    if (ticket.kind == KvrPagedLoad::Kind::Refresh)
        dataSource_.clear();
    // A further page is appended: 20 entries after 20 make 40, which the table shows as 41 rows
    // with the header.
    for (auto& entry : KvrModelMapper::modelsFromJson<GodLoveLog>(*rows))
        dataSource_.emplace_back(std::move(entry));
    tableView_->reloadData();
}

void UserLovedMeViewController::pageFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    KVR_LOGE("GetGodLoveLog failed with HTTP status {}", request->responseStatusCode());
    pages_.pageFailed(ticket);
}

// ---- The list ----

std::shared_ptr<ui::TableViewCell> UserLovedMeViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    if (path.row == 0) {
        // The cell is built once and kept outside the reuse queue, so its text holds the love
        // count from the first time it was shown; reloading the table doesn't rewrite it.
        if (!headerCell_) {
            headerCell_ = std::make_shared<UserLovedMeHeaderCellTableViewCell>();
            const auto& god = MySelfSingleton::sharedInstance().god_model();
            headerCell_->label()->setText(god->love_count.value_or("") + localizedString("person loved me"));
        }
        return headerCell_;
    }
    auto cell = std::static_pointer_cast<UserLovedMeUserCell>(table.dequeueReusableCell(kUserCellIdentifier, path));
    // Row 1 shows entry 0 and row 20 entry 19. With no entries the cell is returned unconfigured.
    if (!dataSource_.empty())
        cell->configWithGodLoveLogViewModel(dataSource_[static_cast<std::size_t>(path.row - 1)]);
    return cell;
}

void UserLovedMeViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // The header row must stop here: its index, 0 - 1, would turn into a huge number in the cast
    // to `size_t` below.
    if (path.row < 1 || dataSource_.empty())
        return;
    const auto& entry = dataSource_[static_cast<std::size_t>(path.row - 1)].godLoveLog;
    auto profile = std::make_shared<UserProfileDetailViewController>(entry ? entry->token.value_or("") : std::string());
    if (auto* navigation = navigationController())
        navigation->pushViewController(profile, true);
}

} // namespace kvr
