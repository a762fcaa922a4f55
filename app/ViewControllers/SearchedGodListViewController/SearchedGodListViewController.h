#pragma once
// The gods matching one fixed set of conditions (gender, categories, last online time in minutes,
// nickname), twenty a page, in the rows of the nickname search. Page 0 loads under a "Processing"
// spinner when the view loads; scrolling to the end asks for the next page, which moves on after
// every page that arrives, empty or not. Until page 0 has arrived, a further load asks for page 0
// again rather than skipping it. A row opens the god's profile.
#include "Models/SearchedGodViewModel.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"

#include "ui/TableView.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class SearchedGodListViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* kPageSize = "20";
    static constexpr double kMessageSeconds = 0.5;

    /// `initWithGender:categoryIds:lastOnlineTime:keyword:`
    SearchedGodListViewController(std::string gender, std::vector<std::string> categoryIds, std::string lastOnlineTime,
                                  std::string keyword);

    /// The ids as "cat_id" sends them: joined by ",".
    static std::string categoryIdText(const std::vector<std::string>& categoryIds);

    const std::string& gender() const { return gender_; }
    const std::vector<std::string>& categoryIds() const { return categoryIds_; }
    const std::string& lastOnlineTime() const { return lastOnlineTime_; }
    const std::string& keyword() const { return keyword_; }
    /// The last page that arrived (-1 before page 0).
    int pageIndex() const { return pages_.pageIndex(); }
    const std::vector<std::shared_ptr<SearchedGodViewModel>>& dataSource() const { return dataSource_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    /// The load-more action.
    void tableViewFooterRefresh();

    long numberOfRows(ui::TableView& table, long section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void send(const KvrPagedLoad::Ticket& ticket);
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    void pageFailed(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);

    std::string gender_;
    std::vector<std::string> categoryIds_;
    std::string lastOnlineTime_;
    std::string keyword_;
    KvrPagedLoad pages_{0, KvrPagedLoad::OnEmptyPage::Advance};
    std::vector<std::shared_ptr<SearchedGodViewModel>> dataSource_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
