/*
 * Sends a nickname search to the server and lists the gods it returns in the search results table.
 * The search button and the footer each get a ticket from `pages_` and pass it to `search`; the
 * ticket travels with the request and comes back to `pageArrived` or `pageFailed`, where `pages_`
 * tells whether the reply still counts. `keyword_` is set by the search button alone, so further
 * pages continue the search that was sent, even if the text in the bar has changed since.
 */
#include "ViewControllers/HomePageSearchGodViewController/HomePageSearchGodViewController.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/HomePageSearchGodViewController/SearchedGodTableViewCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "ui/WeakCall.h"
#include "ui/NavigationController.h"
#include "ui/RefreshControl.h"

namespace kvr {

void HomePageSearchGodViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle("搜索");
    automaticallyAdjustsScrollViewInsets = false;
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::white(0.973));
    auto table = std::make_shared<ui::TableView>(view()->bounds());
    table->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    // As in UIKit, an empty footer view stops a plain table from drawing separators for rows it
    // does not have.
    table->setTableFooterView(std::make_shared<ui::View>());
    table->setBackgroundColor(ui::Color::white(0.973));
    setUpSearch(table, localizedString("Search God Nickname"), ui::weakCall(this, &HomePageSearchGodViewController::tableViewFooterRefresh));
    const auto& results = searchController().searchResultsTableView();
    // Registered on the results table alone, because `numberOfRows` gives the table underneath no
    // rows and so no cells.
    results->registerCellClass<SearchedGodTableViewCell>(SearchedGodTableViewCell::kReuseIdentifier);
    pages_.attach(*results);
}

// Searching.

void HomePageSearchGodViewController::searchBarSearchButtonClicked(ui::SearchBar& bar)
{
    bar.resignFirstResponder();
    keyword_ = bar.text();
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    search(pages_.beginRefresh());
}

void HomePageSearchGodViewController::tableViewFooterRefresh()
{
    // With no keyword there is nothing to continue: the footer's spinner is ended and no ticket is
    // taken, so `pages_` stays as it was.
    if (keyword_.empty()) {
        if (const auto& footer = searchController().searchResultsTableView()->refreshFooter(); footer && footer->isRefreshing())
            footer->endRefreshing();
        return;
    }
    search(pages_.beginMore());
}

void HomePageSearchGodViewController::search(std::optional<KvrPagedLoad::Ticket> ticket)
{
    if (!ticket)
        return;
    auto request = std::make_shared<SearchGodRequest>(MySelfSingleton::sharedInstance().token(), AppDelegate::shared().displayCity(),
                                                      "", "", "", keyword_, std::to_string(ticket->page), kPageSize);
    // The callbacks hold the screen weakly, so a reply that comes after it is gone is dropped. The
    // `static_cast` holds because the pointer was made from this very object.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    request->start(
        [weak, ticket = *ticket](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                static_cast<HomePageSearchGodViewController&>(*self).pageArrived(ticket, done);
        },
        [weak, ticket = *ticket](const std::shared_ptr<net::Request>&) {
            if (const auto self = weak.lock())
                static_cast<HomePageSearchGodViewController&>(*self).pageFailed(ticket);
        });
}

void HomePageSearchGodViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    // Only a new search put up the HUD, so only its ticket takes it down; this happens before the
    // result is checked, so an error reply clears it too.
    if (ticket.kind == KvrPagedLoad::Kind::Refresh)
        KvrNestUtility::hideHudInView(view().get());
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        // Read before `pageFailed` gets the ticket, so the answer cannot depend on what that call
        // changes. The server's message is shown only for the current search.
        const bool current = pages_.isCurrent(ticket);
        pages_.pageFailed(ticket);
        if (current)
            KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    const auto gods = KvrModelMapper::modelsFromJson<God>(reply.result);
    if (!pages_.pageArrived(ticket, gods.empty()))
        return; // a reply to an earlier search
    // The old rows are cleared only once a new search has succeeded, so a failed one leaves them
    // in place. An empty further page does not set `noSearchResult_`, as the search itself did
    // find gods.
    if (ticket.kind == KvrPagedLoad::Kind::Refresh) {
        searched_.clear();
        noSearchResult_ = gods.empty();
    }
    for (const auto& god : gods)
        searched_.push_back(std::make_shared<SearchedGodViewModel>(god));
    searchController().reloadResults();
}

void HomePageSearchGodViewController::pageFailed(const KvrPagedLoad::Ticket& ticket)
{
    if (ticket.kind == KvrPagedLoad::Kind::Refresh)
        KvrNestUtility::hideHudInView(view().get());
    pages_.pageFailed(ticket);
}

// The tables.

long HomePageSearchGodViewController::numberOfRows(ui::TableView& table, long)
{
    return isResults(table) ? static_cast<long>(searched_.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> HomePageSearchGodViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<SearchedGodTableViewCell>(
        table.dequeueReusableCell(SearchedGodTableViewCell::kReuseIdentifier, path));
    if (const auto& god = searched_[static_cast<size_t>(path.row)])
        cell->configureWithGodViewModel(*god);
    return cell;
}

std::optional<double> HomePageSearchGodViewController::heightForRow(ui::TableView&, ui::IndexPath)
{
    return SearchedGodTableViewCell::kRowHeight;
}

void HomePageSearchGodViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // The row is checked against the list before it is used as an index; a negative one would turn
    // into a huge `size_t`.
    if (!isResults(table) || path.row < 0 || static_cast<size_t>(path.row) >= searched_.size())
        return;
    const auto& god = searched_[static_cast<size_t>(path.row)];
    // A row without a god record, or whose god has no token, opens the profile with no token.
    if (auto* navigation = navigationController())
        navigation->pushViewController(
            std::make_shared<UserProfileDetailViewController>(god && god->god ? god->god->token : std::nullopt), true);
}

} // namespace kvr
