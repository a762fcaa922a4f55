/*
 * Shows the official activities as a table of pictures and opens the web page behind a tapped one.
 * viewDidLoad either starts a refresh, on the first load, or shows the cached list and refreshes
 * only if a notice is pending. Each refresh goes through getBannerList; a successful reply
 * replaces dataSource_, reloads the table and archives the new list. The table methods read
 * dataSource_ by row, so every change to it needs a reload.
 */
#include "ViewControllers/BannerListViewController/BannerListViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "KvrOutsideLink.h"
#include "Models/HttpRequest/CategoryRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "NotifyMessageManager.h"
#include "ViewControllers/BannerListViewController/BannerListTableViewCell.h"
#include "ViewControllers/CommonWebViewController/CommonWebViewController.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/Log.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {

BannerListViewController::BannerListViewController(std::string pagerTabStripTitle)
    : pagerTabStripTitle_(std::move(pagerTabStripTitle))
{
}

void BannerListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(pagerTabStripTitle_);
    // The controller owns the table, so the table gets it back only as weak pointers, which avoids
    // an ownership cycle. shared_from_this needs a shared_ptr to hold the controller before its
    // view loads.
    auto self = std::static_pointer_cast<BannerListViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds());
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->registerCellClass<BannerListTableViewCell>(BannerListTableViewCell::kReuseIdentifier);
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &BannerListViewController::tableViewHeaderRefresh));
    view()->addSubview(tableView_);

    auto& cache = KvrNestCacheManager::defaultManager();
    auto flags = cache.getViewControllerFirstLoadSettings();
    if (flags.bannerListFirstLoad) {
        // The flag is cleared and stored before the request is answered, so the first load counts
        // as done even if the request fails. Until the reply comes, the table has no rows.
        flags.bannerListFirstLoad = false;
        cache.archiveViewControllerFirstLoadSettings(flags);
        tableView_->refreshHeader()->beginRefreshing();
        return;
    }
    dataSource_ = cache.getBannerListCache();
    // cellForRow and heightForRow dereference the entries without a check, so null ones must go
    // before the reload.
    std::erase(dataSource_, nullptr);
    tableView_->reloadData();
    // The cached rows are already on display at this point. Without a pending activity notice they
    // stay until the user pulls to refresh.
    if (NotifyMessageManager::getNotifyMessage(NotifyMessageManager::kOfficialActivity) > 0)
        tableView_->refreshHeader()->beginRefreshing();
}

// Loading.

void BannerListViewController::tableViewHeaderRefresh() { getBannerList(); }

void BannerListViewController::getBannerList()
{
    auto request = std::make_shared<GetRollBannersRequest>(MySelfSingleton::sharedInstance().token(),
                                                           AppDelegate::shared().displayCity());
    request->start(ui::weakCall(this, &BannerListViewController::bannersArrived),
                   ui::weakAction(this, &BannerListViewController::endRefreshing));
}

void BannerListViewController::bannersArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        // A refused request shows the server's message and leaves the rows, the cache and the
        // notice count as they were.
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kMessageSeconds);
        endRefreshing();
        return;
    }
    // Removed only after a successful reply: if a refresh fails, the count remains and viewDidLoad
    // will refresh again the next time.
    NotifyMessageManager::deleteNotifyMessage(NotifyMessageManager::kOfficialActivity);
    // A result that is no object, or one without "banner_models", counts as an empty list, so a
    // successful reply of that kind empties the table and the archived list too.
    const auto& banners = reply.result.is_object() ? reply.result.value("banner_models", nlohmann::json::array())
                                                   : nlohmann::json::array();
    dataSource_.clear();
    for (const auto& banner : KvrModelMapper::modelsFromJson<Banner>(banners))
        dataSource_.push_back(std::make_shared<BannerViewModel>(banner));
    tableView_->reloadData();
    endRefreshing();
    KvrNestCacheManager::defaultManager().archiveBannerList(dataSource_);
}

void BannerListViewController::endRefreshing()
{
    // The header is told to stop only while it is refreshing, so the method can be called from
    // each way a request ends, whether it succeeds, is refused or fails.
    if (const auto& header = tableView_->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
}

// The list.

long BannerListViewController::numberOfRows(ui::TableView&, long) { return static_cast<long>(dataSource_.size()); }

std::shared_ptr<ui::TableViewCell> BannerListViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // The unchecked cast relies on viewDidLoad having registered this identifier with
    // BannerListTableViewCell.
    auto cell = std::static_pointer_cast<BannerListTableViewCell>(
        table.dequeueReusableCell(BannerListTableViewCell::kReuseIdentifier, path));
    cell->configWithBannerViewModel(*dataSource_[static_cast<size_t>(path.row)]);
    return cell;
}

std::optional<double> BannerListViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    return dataSource_[static_cast<size_t>(path.row)]->cellHeight;
}

void BannerListViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // Rows outside the current list are dropped before the dereference below. The sign is tested
    // first because the cast would turn a negative row into a huge index.
    if (path.row < 0 || static_cast<size_t>(path.row) >= dataSource_.size())
        return;
    const auto& banner = *dataSource_[static_cast<size_t>(path.row)];
    // A banner whose link isn't a web page only loses its highlight; nothing is opened.
    if (!KvrOutsideLink::isWebPage(banner.webViewURL))
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(
            std::make_shared<CommonWebViewController>(banner.titleText, banner.webViewURL, banner.share_img), true);
}

} // namespace kvr
