#pragma once
// What others did on the viewer's feeds: replies, loves and rewards, twenty a page from the
// server, kept only in memory. Opened on the new messages (type 1) its first "more" switches for
// good to all messages (type 2) from page 0; opened on all messages it pages on from page 1. A page
// that arrives clears the new-reply counters of the notify store. A tap loads the feed and opens
// its detail on a model of its own, so nothing here changes afterwards.
//
// Pages go through the paged-load bookkeeping: the page index moves only when a page with rows
// arrives, so an empty, failed or refused "more" asks the same page again.
#include "ViewControllers/FeedDetailViewController/FeedMessagesViewController/FeedMessageViewModel.h"
#include "Views/KvrPagedLoad/KvrPagedLoad.h"

#include "foundation/Date.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace net {
class Request;
}

namespace kvr {

class FeedMessagesViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    /// The new replies to the viewer's feeds.
    static constexpr int kRepliesType = 1;
    /// Every message, page by page.
    static constexpr int kAllMessagesType = 2;
    static constexpr const char* kPageSize = "20";

    /// `initWithToken:type:endTime:`
    FeedMessagesViewController(std::string token, int type, ns::Date endTime)
        : token_(std::move(token)), type_(type), endTime_(endTime)
    {
    }
    const std::string& token() const { return token_; }
    int type() const { return type_; }
    int feedMessagesType() const { return type_; }
    ns::Date endTime() const { return endTime_; }
    /// The last page that arrived with rows (−1 before any).
    int pageNumber() const { return pages_.pageIndex(); }
    const std::vector<std::shared_ptr<FeedMessageViewModel>>& dataSource() const { return dataSource_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    /// The footer's "more" (also a tap on its text).
    void tableViewFooterRefresh();

    long numberOfRows(ui::TableView&, long) override { return static_cast<long>(dataSource_.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override;
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath path) override;

private:
    void requestPage(const KvrPagedLoad::Ticket& ticket, int type, ns::Date endTime);
    void pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request);
    void feedArrived(const std::shared_ptr<net::Request>& request, ui::IndexPath path);

    std::string token_;
    int type_;
    ns::Date endTime_;
    KvrPagedLoad pages_;
    std::vector<std::shared_ptr<FeedMessageViewModel>> dataSource_;
    std::shared_ptr<ui::TableView> tableView_;
};

} // namespace kvr
