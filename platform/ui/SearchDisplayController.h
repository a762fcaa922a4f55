#pragma once
// Searches over a screen's content: while its search bar holds text, a results table lies over the
// screen's view under the bar, and every change of the text asks the delegate whether the results
// must reload. The screen feeds the results table as its data source and delegate. Emptying the
// text or ending the search takes the results away.
//
// A screen may also turn search mode on itself (`setActive(true)`, as the bar begins editing): the
// results table then lies over the screen whatever the text, the bar shows its cancel button, and
// the cancel button ends search mode. While the results table has no rows it shows its
// empty-results label, a label lying directly in the table, which the screen may retitle.
#include "ui/Label.h"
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
    /// The results table is about to lie over the screen.
    virtual void willShowSearchResultsTableView(SearchDisplayController&, TableView&) {}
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

    /// The label the results table shows while it has no rows ("无结果" unless retitled).
    const LabelPtr& noResultsLabel() const { return noResultsLabel_; }

    /// Reloads the results table and shows the empty-results label when it has no rows.
    void reloadResults();

    /// Whether the results lie over the screen.
    bool isActive() const { return resultsTable_->superview() != nullptr; }
    /// true: search mode on (the results over the screen, the bar's cancel button shown). false:
    /// ends the search: empties the bar, hides the results, the cancel button and the keyboard.
    void setActive(bool active);

private:
    void searchTextChanged();
    void showResults();

    SearchBarPtr searchBar_;
    ViewController& contents_;
    std::shared_ptr<TableView> resultsTable_;
    LabelPtr noResultsLabel_;
    bool searchMode_ = false;
    Control::ActionId textAction_ = 0;
    Control::ActionId cancelAction_ = 0;
};

} // namespace ui
