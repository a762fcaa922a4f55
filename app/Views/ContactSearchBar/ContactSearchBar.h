#pragma once
// The search of the contact lists. The bar: a plain white background image under the given
// background colour, the theme colour as tint and a search field of "#EDEDED". Its search display
// over a screen that feeds and hears the results table: results on white 0.973 with separators of
// white 0.898 running the full width and none below the last row.
#include "ui/SearchBar.h"
#include "ui/SearchDisplayController.h"

#include <memory>
#include <string>

namespace kvr {

ui::SearchBarPtr makeContactSearchBar(double width, const std::string& placeholder, ui::Color backgroundColor);

void styleContactSearchResults(ui::TableView& results);

/// The search display of `bar` over `screen`, which is its delegate and the results table's data
/// source and delegate.
template <typename Screen>
std::unique_ptr<ui::SearchDisplayController> makeContactSearchDisplay(const ui::SearchBarPtr& bar, Screen& screen)
{
    auto search = std::make_unique<ui::SearchDisplayController>(bar, screen);
    const std::weak_ptr<Screen> self = std::static_pointer_cast<Screen>(screen.shared_from_this());
    search->delegate = self;
    search->setSearchResultsDataSource(self);
    search->setSearchResultsDelegate(self);
    styleContactSearchResults(*search->searchResultsTableView());
    return search;
}

} // namespace kvr
