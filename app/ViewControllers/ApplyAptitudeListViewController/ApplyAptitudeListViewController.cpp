/*
 * Builds the rows from two answers in a fixed order. viewDidLoad asks for the aptitude list; its
 * answer fills dataSource_ and sectionTitleArray_ side by side and then calls fetchMyselfInfo,
 * whose answer goes to ownRecordsArrived. That hands each matching record to its row, sets
 * statesArrived_ and reloads the table, which reports no sections until the flag is set. A refused
 * or unanswered list ends in leaveAfterHud.
 */
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeListViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/AptitudeContainer.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/ApplyAptitudeListViewController/ApplyAptitudeTableViewCell.h"
#include "ViewControllers/MyselfAptitudeListViewController/AptitudeRows.h"

#include "foundation/Log.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {

void ApplyAptitudeListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Apply Project"));
    view()->setBackgroundColor(ui::Color::whiteColor());
    automaticallyAdjustsScrollViewInsets = false;
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->separatorInset = ui::EdgeInsets{};
    const auto self = std::static_pointer_cast<ApplyAptitudeListViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
    loadAptitudeList();
}

void ApplyAptitudeListViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    tableView_->setFrame({0, top, bounds.width(), bounds.height() - top});
}

void ApplyAptitudeListViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // On the first appearance the list is normally still on its way, and aptitudeListAnswered asks
    // for the states itself; without this test they would be asked for before there are rows to
    // receive them.
    if (!dataSource_.empty())
        fetchMyselfInfo();
}

// ---- The aptitude list ----

void ApplyAptitudeListViewController::loadAptitudeList()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    auto request = std::make_shared<GetAptitudesRequest>(MySelfSingleton::sharedInstance().token());
    request->start(ui::weakCall(this, &ApplyAptitudeListViewController::aptitudeListAnswered),
                   ui::weakCall(this, &ApplyAptitudeListViewController::aptitudeListFailed));
}

void ApplyAptitudeListViewController::aptitudeListAnswered(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        // The loading HUD from loadAptitudeList is taken down first, or it would stay up beside
        // the text that leaveAfterHud shows.
        ui::ProgressHUD::hideAllForView(*view(), true);
        leaveAfterHud(reply.msg, 0.5);
        return;
    }
    const auto containers = KvrModelMapper::modelsFromJson<AptitudeContainer>(reply.result);
    for (const auto& container : containers) {
        // Title and section are added in the same pass, also for a container without aptitudes, so
        // one index serves both vectors. They are appended to and never cleared, which works
        // because the list is loaded only from viewDidLoad.
        sectionTitleArray_.push_back(container->cat_name.value_or(""));
        auto& rows = dataSource_.emplace_back();
        for (const auto& aptitude : container->cert_list)
            rows.push_back(std::make_shared<ApplyAptitudeListViewModel>(aptitude));
    }
    // Comes after the loop because ownRecordsArrived walks the rows built there.
    fetchMyselfInfo();
    KvrNestCacheManager::defaultManager().archiveAptitudeListCache(containers);
}

void ApplyAptitudeListViewController::aptitudeListFailed(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    KVR_LOGW("the aptitude list got no answer (HTTP {})", request->responseStatusCode());
    leaveAfterHud("请求失败,请重试", 2);
}

void ApplyAptitudeListViewController::leaveAfterHud(const std::string& text, double seconds)
{
    // The callback runs after this call has returned, so it holds the screen weakly: if the screen
    // is gone by then, or has no navigation controller, nothing is popped.
    KvrNestUtility::showTextHudInView(view().get(), true, text, seconds, [weakSelf = weak_from_this()] {
        auto self = weakSelf.lock();
        if (auto* navigation = self ? self->navigationController() : nullptr)
            navigation->popViewController(true);
    });
}

// ---- The states ----

void ApplyAptitudeListViewController::fetchMyselfInfo()
{
    aptituderows::fetchOwnRecords(*this, ui::weakCall(this, &ApplyAptitudeListViewController::ownRecordsArrived));
}

void ApplyAptitudeListViewController::ownRecordsArrived(const Myself& member)
{
    // The rows are compared with the member's records one by one. The test of cert_id alone is
    // needed because a record and an aptitude that both lack an id would otherwise count as a
    // match. If two records name the same aptitude, the later one is applied last; a row without a
    // record is left as it was.
    for (const auto& section : dataSource_)
        for (const auto& row : section)
            for (const auto& record : member.cert_list)
                if (record && record->cert_id && record->cert_id == row->aptitude()->id)
                    row->updateMyselfAptitudeStatus(record);
    statesArrived_ = true;
    tableView_->reloadData();
}

// ---- Rows ----

std::shared_ptr<ui::TableViewCell> ApplyAptitudeListViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // The cast gives null when the table has no cell to reuse, and a new one is made. Either way
    // the cell is configured below, so a reused one takes on the state of its new row.
    auto cell = std::dynamic_pointer_cast<ApplyAptitudeTableViewCell>(table.dequeueReusableCell(ApplyAptitudeTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<ApplyAptitudeTableViewCell>();
    cell->configWithApplyGodStepTwoViewModel(*dataSource_.at(static_cast<size_t>(path.section)).at(static_cast<size_t>(path.row)));
    return cell;
}

std::shared_ptr<ui::View> ApplyAptitudeListViewController::viewForHeader(ui::TableView&, long section)
{
    if (static_cast<size_t>(section) >= sectionTitleArray_.size())
        return nullptr;
    auto header = std::make_shared<ui::Label>(ui::Rect{0, 0, view()->bounds().width(), 32});
    // The two spaces serve as the left margin, since the label itself starts at x = 0.
    header->setText("  " + sectionTitleArray_[static_cast<size_t>(section)]);
    header->setFont(ui::Font::systemFont(13));
    header->setTextColor(ui::Color::white(0.608));
    header->setBackgroundColor(ui::Color::white(0.973));
    return header;
}

void ApplyAptitudeListViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath)
{
    cell.separatorInset = ui::EdgeInsets{};
}

void ApplyAptitudeListViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, false);
    const auto& row = *dataSource_.at(static_cast<size_t>(path.section)).at(static_cast<size_t>(path.row));
    // State and own record come from the row's view model as the last refresh left them; the tap
    // itself asks the server nothing here.
    const auto next = aptituderows::reviewOrApplicationScreen(row.myselfAptitudeStatus(), row.aptitude(), row.myselfAptitude());
    if (!next)
        return; // an approved aptitude offers nothing here
    next->hidesBottomBarWhenPushed = true;
    if (auto* navigation = navigationController())
        navigation->pushViewController(next, true);
}

} // namespace kvr
