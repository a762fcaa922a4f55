/*
 * Loads the gods matching a fixed set of search values page by page, lists them, and opens a
 * profile on a tap. viewDidLoad builds the table and starts the first page, and the footer asks
 * for further ones. Both take a ticket from the pager and pass it to send, which returns it with
 * the answer to pageArrived or pageFailed. Accepted pages are appended to dataSource_, so the list
 * grows in the order in which they are taken.
 */
#include "ViewControllers/SearchedGodListViewController/SearchedGodListViewController.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/HomePageSearchGodViewController/SearchedGodTableViewCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {

// The values are stored once and sent with each page, so that all pages belong to the same search.
SearchedGodListViewController::SearchedGodListViewController(std::string gender, std::vector<std::string> categoryIds,
                                                             std::string lastOnlineTime, std::string keyword)
    : gender_(std::move(gender)), categoryIds_(std::move(categoryIds)), lastOnlineTime_(std::move(lastOnlineTime)),
      keyword_(std::move(keyword))
{
}

// {"3", "7"} becomes "3,7". Both {""} and an empty list become "", so an untouched category row
// and one without a matching choice send the same text.
std::string SearchedGodListViewController::categoryIdText(const std::vector<std::string>& categoryIds)
{
    std::string joined;
    for (size_t index = 0; index < categoryIds.size(); ++index)
        joined += (index == 0 ? "" : ",") + categoryIds[index];
    return joined;
}

void SearchedGodListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    auto self = std::static_pointer_cast<SearchedGodListViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds());
    // The frame is taken from the bounds at load time; the mask lets the table follow later size
    // changes.
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    // cellForRow casts the dequeued cell without a check, so this identifier must be registered
    // with this very class before the table asks for rows.
    tableView_->registerCellClass<SearchedGodTableViewCell>(SearchedGodTableViewCell::kReuseIdentifier);
    view()->addSubview(tableView_);
    setTitle(localizedString("God"));
    tableView_->setRefreshFooter(spinnerOnlyFooter(ui::weakAction(this, &SearchedGodListViewController::tableViewFooterRefresh)));
    pages_.attach(*tableView_);

    // Shown before the request goes out, so that the answer, which hides it again for a Refresh
    // ticket, cannot come first.
    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    send(pages_.beginRefresh());
}

// Loads.

void SearchedGodListViewController::tableViewFooterRefresh()
{
    // The pager decides whether a further page may be asked for now; without a ticket nothing is
    // sent.
    if (const auto ticket = pages_.beginMore())
        send(*ticket);
}

void SearchedGodListViewController::send(const KvrPagedLoad::Ticket& ticket)
{
    // The token and the city are read anew for each page, while the filter values stay those given
    // to the constructor.
    auto request = std::make_shared<SearchGodRequest>(MySelfSingleton::sharedInstance().token(), AppDelegate::shared().displayCity(),
                                                      gender_, categoryIdText(categoryIds_), lastOnlineTime_, keyword_,
                                                      std::to_string(ticket.page), kPageSize);
    // A strong capture would keep a popped screen alive until its request ends. With the weak one
    // a late answer finds no controller and is dropped. The casts hold because the pointer comes
    // from this same object.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    request->start(
        [weak, ticket](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                static_cast<SearchedGodListViewController&>(*self).pageArrived(ticket, done);
        },
        [weak, ticket](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                static_cast<SearchedGodListViewController&>(*self).pageFailed(ticket, done);
        });
}

// Replies.

void SearchedGodListViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    // Hidden before the early return below, so a refused first page does not leave the progress
    // display standing.
    if (ticket.kind == KvrPagedLoad::Kind::Refresh)
        KvrNestUtility::hideHudInView(view().get());
    // No value means that the pager has no rows to hand on for this ticket; the list then stays as
    // it is.
    const auto gods = pages_.takePage(ticket, KvrResult::of(*request), view().get(), kMessageSeconds);
    if (!gods)
        return;
    for (const auto& god : KvrModelMapper::modelsFromJson<God>(*gods))
        dataSource_.push_back(std::make_shared<SearchedGodViewModel>(god));
    tableView_->reloadData();
}

void SearchedGodListViewController::pageFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    // Only the first page put up a progress display, so only its failure takes one down; a further
    // page leaves a log entry instead. The pager is told in both cases.
    if (ticket.kind == KvrPagedLoad::Kind::Refresh)
        KvrNestUtility::hideHudInView(view().get());
    else
        KVR_LOGE("more gods did not load: HTTP status {}", request->responseStatusCode());
    pages_.pageFailed(ticket);
}

// The list.

long SearchedGodListViewController::numberOfRows(ui::TableView&, long) { return static_cast<long>(dataSource_.size()); }

std::shared_ptr<ui::TableViewCell> SearchedGodListViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<SearchedGodTableViewCell>(
        table.dequeueReusableCell(SearchedGodTableViewCell::kReuseIdentifier, path));
    // A null entry keeps its row, but the cell is returned without being configured for it.
    if (const auto& god = dataSource_[static_cast<size_t>(path.row)])
        cell->configureWithGodViewModel(*god);
    return cell;
}

std::optional<double> SearchedGodListViewController::heightForRow(ui::TableView&, ui::IndexPath)
{
    return SearchedGodTableViewCell::kRowHeight;
}

void SearchedGodListViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (path.row < 0 || static_cast<size_t>(path.row) >= dataSource_.size())
        return;
    // If the view model or its god is missing, the profile still opens, with nullopt as the token.
    const auto& god = dataSource_[static_cast<size_t>(path.row)];
    if (auto* navigation = navigationController())
        navigation->pushViewController(
            std::make_shared<UserProfileDetailViewController>(god && god->god ? god->god->token : std::nullopt), true);
}

} // namespace kvr
