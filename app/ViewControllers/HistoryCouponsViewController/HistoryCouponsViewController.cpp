/*
 * Loads the user's coupons page by page and shows them as table rows. The screen's start and the
 * footer both go through `load`, which hands the outcome to `pageArrived` or `loadFailed`. The
 * `first` flag travels with the request, so the reply knows which spinner to end and whether to
 * replace the rows or append to them. `pageIndex_` moves only when a further page succeeds, so a
 * failed one is asked for again at the next footer refresh.
 */
#include "ViewControllers/HistoryCouponsViewController/HistoryCouponsViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/WalletRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"
#include "Views/CouponTableViewCell/CouponTableViewCell.h"

#include "foundation/Log.h"
#include "ui/ConstraintMaker.h"
#include "ui/ProgressHUD.h"
#include "ui/RefreshControl.h"
#include "ui/WeakCall.h"

#include <limits>

namespace kvr {
namespace {

constexpr double kMessageSeconds = 0.5;

} // namespace

void HistoryCouponsViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("History coupons"));
    edgesForExtendedLayout = ui::RectEdge::None;
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->registerCellClass<CouponTableViewCell>(kCellIdentifier);
    auto footer = spinnerOnlyFooter(ui::weakCall(this, &HistoryCouponsViewController::tableViewFooterRefresh));
    tableView_->setRefreshFooter(footer);
    view()->addSubview(tableView_);
    tableView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    // `shared_from_this` needs the controller to be owned by a `shared_ptr` before its view loads.
    // The casts are dynamic because they go sideways, from one base class to another.
    auto self = shared_from_this();
    tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(self));

    KvrNestUtility::showHudWithTextInView(view().get(), true, localizedString("Processing"));
    load(pageIndex_, true);
}

std::optional<double> HistoryCouponsViewController::heightForFooter(ui::TableView&, long)
{
    // The smallest positive double, not the most negative one. It stands in for 0, which a grouped
    // table in UIKit takes as a wish for its default footer height.
    return std::numeric_limits<double>::min();
}

std::shared_ptr<ui::TableViewCell> HistoryCouponsViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<CouponTableViewCell>(table.dequeueReusableCell(kCellIdentifier, path));
    cell->configWithCouponViewModelIsHistoryCoupon(dataSource_[static_cast<size_t>(path.row)], true);
    return cell;
}

// With `pageIndex_` at 2 this asks for page 3. Before any page has arrived it asks for page 0,
// still as a footer load, so the reply ends the footer and not the HUD.
void HistoryCouponsViewController::tableViewFooterRefresh() { load(firstPageArrived_ ? pageIndex_ + 1 : 0, false); }

void HistoryCouponsViewController::load(unsigned page, bool first)
{
    auto request = std::make_shared<GetUserCouponListRequest>(MySelfSingleton::sharedInstance().token(), couponType_,
                                                              couponStatus_, page, "", "", "");
    request->start([arrived = ui::weakCall(this, &HistoryCouponsViewController::pageArrived), page,
                    first](const std::shared_ptr<net::Request>& done) { arrived(page, first, done->responseJSONObject()); },
                   [failed = ui::weakCall(this, &HistoryCouponsViewController::loadFailed),
                    first](const std::shared_ptr<net::Request>& failedRequest) {
                       KVR_LOGW("GetUserCouponList failed: HTTP {}", failedRequest->responseStatusCode());
                       failed(first);
                   });
}

void HistoryCouponsViewController::pageArrived(unsigned page, bool first, const nlohmann::json& reply)
{
    const auto result = KvrResult::fromReply(reply);
    // The spinner ends before the result is looked at, so a reply that reports an error ends it
    // too.
    if (first)
        ui::ProgressHUD::hideAllForView(*view(), true);
    else
        endFooter();
    if (!result.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, result.msg, kMessageSeconds);
        return;
    }
    auto coupons = couponViewModels(KvrModelMapper::modelsFromJson<Coupon>(result.result));
    // Reached only by a successful reply: the first load replaces the rows, a further one appends
    // and records its page.
    if (first)
        dataSource_.clear();
    else
        pageIndex_ = page;
    dataSource_.insert(dataSource_.end(), coupons.begin(), coupons.end());
    firstPageArrived_ = true;
    tableView_->reloadData();
}

void HistoryCouponsViewController::loadFailed(bool first)
{
    if (first)
        ui::ProgressHUD::hideAllForView(*view(), true);
    else
        endFooter();
}

void HistoryCouponsViewController::endFooter()
{
    // The table may have no footer, and one that is not refreshing is left alone.
    if (const auto& footer = tableView_->refreshFooter(); footer && footer->isRefreshing())
        footer->endRefreshing();
}

} // namespace kvr
