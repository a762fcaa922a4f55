#pragma once
// The base of the search screens: the screen's own table carries the search bar as its header, and
// the search display's results table lies over it while searching, both fed by the screen. The bar
// takes the keyboard when the screen has appeared; beginning to edit turns search mode on and
// forgets that the last search found nothing; the results take their insets and, at each reload,
// their look (see KvrSearchResultsLook.h).
#include "Views/KvrSearchResultsLook/KvrSearchResultsLook.h"

#include "ui/SearchBar.h"
#include "ui/SearchDisplayController.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace kvr {

class KvrSearchScreen : public ui::ViewController,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public ui::SearchBarDelegate,
                        public ui::SearchDisplayDelegate {
public:
    KvrSearchScreen();
    ~KvrSearchScreen() override;

    void viewDidAppear(bool animated) override;
    void searchBarTextDidBeginEditing(ui::SearchBar& bar) override;
    void willShowSearchResultsTableView(ui::SearchDisplayController&, ui::TableView& table) override;
    /// One section; the results table takes its look first.
    long numberOfSections(ui::TableView& table) override;

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const ui::SearchBarPtr& searchBar() const { return searchBar_; }
    ui::SearchDisplayController& searchController() { return *searchController_; }
    bool noSearchResult() const { return noSearchResult_; }

protected:
    /// Adds `ownTable` to the view with the search bar (`placeholder`) as its header, and the search
    /// display whose results load more through `loadMore` (none without it).
    void setUpSearch(std::shared_ptr<ui::TableView> ownTable, const std::string& placeholder, std::function<void()> loadMore);
    bool isResults(const ui::TableView& table) const;
    /// Whether the results table has rows to show.
    virtual bool hasResults() const = 0;

    bool noSearchResult_ = false;

private:
    std::shared_ptr<ui::TableView> tableView_;
    ui::SearchBarPtr searchBar_;
    std::unique_ptr<ui::SearchDisplayController> searchController_;
};

} // namespace kvr
