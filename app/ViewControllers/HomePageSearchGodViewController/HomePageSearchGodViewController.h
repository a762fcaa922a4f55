#pragma once
// Finds gods by nickname in the city the home tab shows, twenty a page. The screen is a search bar
// over an empty table; the search display's results table lies over it with the found gods. The
// keyboard comes up at every appearance. A load-more asks the page after the last one that brought
// gods, with the keyword of the last search sent. Replies to a search other than the latest only
// end their control.
#include "Models/SearchedGodViewModel.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"
#include "Views/KvrSearchResultsLook/KvrSearchScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class HomePageSearchGodViewController : public KvrSearchScreen {
public:
    static constexpr const char* kPageSize = "20";

    void viewDidLoad() override;

    void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
    void tableViewFooterRefresh();

    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const std::vector<std::shared_ptr<SearchedGodViewModel>>& searchedDataSource() const { return searched_; }
    const std::string& keyword() const { return keyword_; }
    int pageIndex() const { return std::max(0, pages_.pageIndex()); }

private:
    void search(std::optional<KvrPagedLoad::Ticket> ticket);
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    void pageFailed(const KvrPagedLoad::Ticket& ticket);
    bool hasResults() const override { return !searched_.empty(); }

    std::vector<std::shared_ptr<SearchedGodViewModel>> searched_;
    std::string keyword_;
    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::AskAgain};
};

} // namespace kvr
