#pragma once
// Searches over a screen's content: while its search bar holds text, a results table lies over the
// screen's view under the bar, and every change of the text asks the delegate whether the results
// must reload. The screen feeds the results table as its data source and delegate. Emptying the
// text or ending the search takes the results away.
#include "ui/SearchBar.h"
#include "ui/TableView.h"

#include <memory>
#include <string>

namespace ui {

class SearchDisplayController;
class ViewController;

class SearchDisplayDelegate {
public:
    virtual ~SearchDisplayDelegate() = default;
    virtual bool shouldReloadTableForSearchString(SearchDisplayController&, const std::string& /*searchString*/)
    {
        return true;
    }
};

class SearchDisplayController {
public:
    /// Over `contents`, which must outlive it (a screen holds its search display controller).
    SearchDisplayController(SearchBarPtr searchBar, ViewController& contents);
    ~SearchDisplayController();
    SearchDisplayController(const SearchDisplayController&) = delete;
    SearchDisplayController& operator=(const SearchDisplayController&) = delete;

    const SearchBarPtr& searchBar() const { return searchBar_; }
    const std::shared_ptr<TableView>& searchResultsTableView() const { return resultsTable_; }
    void setSearchResultsDataSource(std::weak_ptr<TableViewDataSource> source) { resultsTable_->setDataSource(std::move(source)); }
    void setSearchResultsDelegate(std::weak_ptr<TableViewDelegate> resultsDelegate) { resultsTable_->setDelegate(std::move(resultsDelegate)); }
    std::weak_ptr<SearchDisplayDelegate> delegate;

    /// Whether the results lie over the screen.
    bool isActive() const { return resultsTable_->superview() != nullptr; }
    /// Ends the search: empties the bar, hides the results and the keyboard.
    void setActive(bool active);

private:
    void searchTextChanged();

    SearchBarPtr searchBar_;
    ViewController& contents_;
    std::shared_ptr<TableView> resultsTable_;
    Control::ActionId textAction_ = 0;
};

} // namespace ui
