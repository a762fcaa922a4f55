#pragma once
// Finding groups by keyword. Typing never searches: the keyboard's search button, with a non-empty
// text, keeps the text as the keyword and asks for the first 20 groups that match ("SearchGroup"),
// which replace the results; a search that finds none leaves "无结果". Editing again empties the
// results. A pull on the results repeats the last search; before any search it only ends. A found
// group opens its detail page.
#include "Models/NearGroupsListViewModel.h"
#include "Views/KvrSearchResultsLook/KvrSearchScreen.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class AddGroupViewController : public KvrSearchScreen {
public:
    static constexpr const char* kCellId = "GroupSearchCellId";
    static constexpr const char* kPageSize = "20";

    void viewDidLoad() override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    void searchBarTextDidBeginEditing(ui::SearchBar& bar) override;
    void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
    bool shouldReloadTableForSearchString(ui::SearchDisplayController&, const std::string&) override { return false; }
    /// The search of the kept keyword (also the results' pull).
    void tableViewHeaderRefresh();

    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

    const std::vector<std::shared_ptr<NearGroupsListViewModel>>& groupArray() const { return groupArray_; }
    const std::optional<std::string>& keyword() const { return keyword_; }

private:
    bool hasResults() const override { return !groupArray_.empty(); }
    void groupsArrived(const std::shared_ptr<net::Request>& request);
    void endRefreshing();

    std::vector<std::shared_ptr<NearGroupsListViewModel>> groupArray_;
    std::optional<std::string> keyword_;
};

} // namespace kvr
