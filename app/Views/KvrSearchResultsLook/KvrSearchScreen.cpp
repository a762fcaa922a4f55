/*
 * Makes one screen object the data source and delegate of two tables, its own and the search
 * display's, so a table callback has to ask isResults which of them is calling. setUpSearch must
 * run before the screen appears, because viewDidAppear and the editing callback use the bar and
 * controller it creates without a null check. The noSearchResult_ flag links the search to the
 * look given to the results table at each section query.
 */
#include "Views/KvrSearchResultsLook/KvrSearchScreen.h"

namespace kvr {

KvrSearchScreen::KvrSearchScreen() = default;
KvrSearchScreen::~KvrSearchScreen() = default;

void KvrSearchScreen::setUpSearch(std::shared_ptr<ui::TableView> ownTable, const std::string& placeholder, std::function<void()> loadMore)
{
    // shared_from_this needs a shared_ptr that already owns the screen, so this can't be called
    // from a constructor.
    const auto self = std::static_pointer_cast<KvrSearchScreen>(shared_from_this());
    tableView_ = std::move(ownTable);
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);

    searchBar_ = searchlook::makeSearchBar(placeholder, view()->bounds().width());
    searchBar_->delegate = self;
    tableView_->setTableHeaderView(searchBar_);

    searchController_ = std::make_unique<ui::SearchDisplayController>(searchBar_, *this);
    searchController_->delegate = self;
    searchController_->setSearchResultsDataSource(self);
    searchController_->setSearchResultsDelegate(self);
    searchlook::styleResultsTable(*searchController_->searchResultsTableView(), std::move(loadMore));
}

void KvrSearchScreen::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    searchBar_->becomeFirstResponder();
}

void KvrSearchScreen::searchBarTextDidBeginEditing(ui::SearchBar&)
{
    // Cleared before search mode starts, so a reload set off by the activation doesn't show the
    // previous empty outcome.
    noSearchResult_ = false;
    searchController_->setActive(true);
}

void KvrSearchScreen::willShowSearchResultsTableView(ui::SearchDisplayController&, ui::TableView& table)
{
    searchlook::insetResultsTable(table);
}

bool KvrSearchScreen::isResults(const ui::TableView& table) const
{
    // False for any table until setUpSearch has created the controller.
    return searchController_ && &table == searchController_->searchResultsTableView().get();
}

long KvrSearchScreen::numberOfSections(ui::TableView& table)
{
    if (isResults(table))
        searchlook::showResultsLook(table, hasResults(), noSearchResult_);
    return 1;
}

} // namespace kvr
