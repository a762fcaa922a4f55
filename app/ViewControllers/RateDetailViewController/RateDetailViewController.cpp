/*
 * Shows one paged list of ratings, with the score as its first row. A pull on the header or footer
 * asks pages_ for a ticket; its page number goes into the request, and the ticket comes back with
 * the reply so that pages_ can tell whether the rows still count. Accepted rows land in
 * dataSource_, which the table callbacks read with a shift of one because row 0 holds the score.
 * viewDidLoad has to build the table, set both refresh controls and attach pages_ before it starts
 * the first refresh.
 */
#include "ViewControllers/RateDetailViewController/RateDetailViewController.h"

#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/OrderRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Views/GodAptitudeDetailEvaluationCell/GodAptitudeDetailEvaluationCell.h"
#include "Views/GodAptitudeDetailEvaluationCell/GodCategoryEvaluationViewModel.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"
#include "Views/RateDetailHeadTableViewCell/RateDetailHeadTableViewCell.h"

#include "foundation/Log.h"
#include "foundation/TextValue.h"

#include <fmt/format.h>

namespace kvr {

// The rate is parsed and written back with one decimal, so "4.86" is shown as "4.9". An order
// without a user_id leaves the buyer id empty, and it is sent that way.
RateDetailViewController::RateDetailViewController(const CompeteOrder& order)
    : RateDetailViewController(order.user_id.value_or(""), fmt::format("{:.1f}", ns::TextValue::doubleValue(order.comment_rate.value_or(""))))
{
}

RateDetailViewController::RateDetailViewController(std::string buyerId, std::string rateScore)
    : userId_(std::move(buyerId)), rateScore_(std::move(rateScore))
{
    edgesForExtendedLayout = ui::RectEdge::None;
    automaticallyAdjustsScrollViewInsets = false;
}

void RateDetailViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Rate"));
    view()->setBackgroundColor(ui::Color::white(0.973));
    // shared_from_this needs a shared_ptr that already owns the controller, so this set-up cannot
    // move into the constructor.
    std::weak_ptr<RateDetailViewController> self = std::static_pointer_cast<RateDetailViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{{0, 0}, {view()->bounds().width(), 0.5}}));
    tableView_->registerCellClass<RateDetailHeadTableViewCell>(RateDetailHeadTableViewCell::kReuseIdentifier);
    tableView_->registerCellClass<GodAptitudeDetailEvaluationCell>(kRateCellIdentifier);
    view()->addSubview(tableView_);

    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &RateDetailViewController::tableViewHeaderRefresh));
    auto footer = spinnerOnlyFooter(ui::weakCall(this, &RateDetailViewController::tableViewFooterRefresh));
    tableView_->setRefreshFooter(footer);
    // pages_ gets the table once both controls are on it, and before beginRefreshing, because the
    // refresh it sets off asks pages_ for a ticket.
    pages_.attach(*tableView_);
    tableView_->refreshHeader()->beginRefreshing();
}

// Pages.

void RateDetailViewController::tableViewHeaderRefresh() { getBuyerRateListRequestWithHeaderRefresh(true); }

void RateDetailViewController::tableViewFooterRefresh() { getBuyerRateListRequestWithHeaderRefresh(false); }

void RateDetailViewController::getBuyerRateListRequestWithHeaderRefresh(bool headerRefresh)
{
    // beginRefresh gives a ticket every time and is wrapped only so that both branches have one
    // type. beginMore may give none, and then no request goes out.
    const auto ticket = headerRefresh ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    if (!ticket)
        return;
    auto request = std::make_shared<GetBuyerRateListRequest>(MySelfSingleton::sharedInstance().token(), userId_,
                                                             std::to_string(ticket->page), kPageSize);
    const auto arrived = ui::weakCall(this, &RateDetailViewController::pageArrived);
    const auto failed = ui::weakCall(this, &RateDetailViewController::pageFailed);
    // Both callbacks carry their own copy of the ticket, since the local one is gone by the time
    // the reply comes.
    request->start([arrived, ticket = *ticket](const std::shared_ptr<net::Request>& done) { arrived(ticket, done); },
                   [failed, ticket = *ticket](const std::shared_ptr<net::Request>&) { failed(ticket); });
}

void RateDetailViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    // A refusal by the server takes the same path as a network failure, with the same ticket, and
    // shows no message.
    if (!reply.succeeded())
        return pageFailed(ticket);
    // A result that is not a list is only logged. The load goes on, and what the mapper makes of
    // it decides whether the page counts as empty.
    if (!reply.result.is_array())
        KVR_LOGW("GetBuyerRateList answered without a list: {}", reply.result.type_name());
    const auto rates = KvrModelMapper::modelsFromJson<BuyerRate>(reply.result);
    // pages_ decides before any row is touched, so a replaced load leaves dataSource_ as it was.
    if (!pages_.pageArrived(ticket, rates.empty()))
        return; // a newer refresh replaced this load
    // Only a refresh clears. With 10 rows held, a further page of 4 makes 14, while a refresh that
    // brings 4 leaves 4.
    if (ticket.kind == KvrPagedLoad::Kind::Refresh)
        dataSource_.clear();
    dataSource_.insert(dataSource_.end(), rates.begin(), rates.end());
    tableView_->reloadData();
}

void RateDetailViewController::pageFailed(const KvrPagedLoad::Ticket& ticket) { pages_.pageFailed(ticket); }

// The list.

long RateDetailViewController::numberOfSections(ui::TableView&) { return dataSource_.empty() ? 0 : 1; }

// One row more than there are ratings: 3 ratings make 4 rows. For an empty list numberOfSections
// answers 0, which keeps the score row from standing alone.
long RateDetailViewController::numberOfRows(ui::TableView&, long) { return static_cast<long>(dataSource_.size()) + 1; }

std::shared_ptr<ui::TableViewCell> RateDetailViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    if (path.row == 0) {
        auto head = std::static_pointer_cast<RateDetailHeadTableViewCell>(table.dequeueReusableCell(RateDetailHeadTableViewCell::kReuseIdentifier, path));
        head->configureWithRateScore(rateScore_);
        return head;
    }
    auto cell = std::static_pointer_cast<GodAptitudeDetailEvaluationCell>(table.dequeueReusableCell(kRateCellIdentifier, path));
    // Row 1 shows dataSource_[0]. The index is not checked, so any change to dataSource_ must be
    // followed by reloadData, as pageArrived does.
    cell->configWithGodOrderRateViewModel(GodCategoryEvaluationViewModel(dataSource_[static_cast<std::size_t>(path.row - 1)]));
    return cell;
}

std::optional<double> RateDetailViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    if (path.row == 0)
        return RateDetailHeadTableViewCell::kHeight;
    // The height comes from a view model built from the same rating as the one given to the cell,
    // which keeps the two in step.
    return GodCategoryEvaluationViewModel(dataSource_[static_cast<std::size_t>(path.row - 1)]).cellHeight;
}

void RateDetailViewController::didSelectRow(ui::TableView& table, ui::IndexPath path) { table.deselectRow(path, true); }

} // namespace kvr
