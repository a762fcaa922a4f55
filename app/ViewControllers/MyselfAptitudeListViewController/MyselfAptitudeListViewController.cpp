#include "ViewControllers/MyselfAptitudeListViewController/MyselfAptitudeListViewController.h"

#include "KvrNestUtility.h"
#include "MemberInfoAdoption.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/AuthenticationWaitingForAuditViewController/AuthenticationWaitingForAuditViewController.h"
#include "ViewControllers/ModifyMyselfAptitudeViewController/ModifyMyselfAptitudeViewController.h"
#include "ViewControllers/MyselfAptitudeListViewController/MyselfGodAptitudeListTableViewCell.h"
#include "ViewControllers/UploadAptitudesViewController/ApplyAptitudeViewController.h"

#include "foundation/Log.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

namespace kvr {

void MyselfAptitudeListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("God Aptitude"));
    view()->setBackgroundColor(ui::Color::white(0.973));
    automaticallyAdjustsScrollViewInsets = false;
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->separatorColor = ui::Color::clearColor();
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->showsHorizontalScrollIndicator = false;
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    const auto self = std::static_pointer_cast<MyselfAptitudeListViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
}

void MyselfAptitudeListViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    tableView_->setFrame({0, top, bounds.width(), bounds.height() - top});
}

void MyselfAptitudeListViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    jundgeIsCityChanged();
}

// ---- The states ----

void MyselfAptitudeListViewController::jundgeIsCityChanged()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    auto request = std::make_shared<GetMyselfInfoRequest>(MySelfSingleton::sharedInstance().token());
    request->start(ui::weakCall(this, &MyselfAptitudeListViewController::memberInfoAnswered),
                   ui::weakCall(this, &MyselfAptitudeListViewController::memberInfoFailed));
}

void MyselfAptitudeListViewController::memberInfoAnswered(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 1);
        return;
    }
    const auto member = adoptMemberInfo(reply);
    if (!member)
        return;
    for (const auto& record : member->cert_list)
        for (const auto& section : dataSource_)
            for (const auto& row : section)
                if (record && record->cert_id && record->cert_id == row->aptitude()->id)
                    row->updateWithMyselfAptitude(record);
    tableView_->reloadData();
}

void MyselfAptitudeListViewController::memberInfoFailed(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    KVR_LOGW("the own aptitude states got no answer (HTTP {})", request->responseStatusCode());
}

// ---- Rows ----

std::shared_ptr<ui::TableViewCell> MyselfAptitudeListViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<MyselfGodAptitudeListTableViewCell>(
        table.dequeueReusableCell(MyselfGodAptitudeListTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<MyselfGodAptitudeListTableViewCell>();
    cell->configWithMyselfAptitudeListViewModel(*dataSource_.at(static_cast<size_t>(path.section)).at(static_cast<size_t>(path.row)));
    return cell;
}

std::shared_ptr<ui::View> MyselfAptitudeListViewController::viewForHeader(ui::TableView&, long section)
{
    const double width = view()->bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, 30});
    if (sectionTitleList_.empty() || static_cast<size_t>(section) >= sectionTitleList_.size())
        return header;
    auto title = std::make_shared<ui::Label>(ui::Rect{10, 6, width - 10, 20});
    title->setFont(ui::Font::systemFont(12));
    title->setTextColor(ui::Color::white(0.608));
    title->setText(sectionTitleList_[static_cast<size_t>(section)]);
    header->addSubview(title);
    return header;
}

void MyselfAptitudeListViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    const auto& row = *dataSource_.at(static_cast<size_t>(path.section)).at(static_cast<size_t>(path.row));
    std::shared_ptr<ui::ViewController> next;
    switch (row.myselfAptitudeStatus()) {
    case aptitudestatus::kInReview:
        next = std::make_shared<AuthenticationWaitingForAuditViewController>(std::string("2"));
        break;
    case aptitudestatus::kOnline:
        next = std::make_shared<ModifyMyselfAptitudeViewController>(row.aptitude(), row.myselfAptitude(), row.isMyselfAptitudeModifyInReview());
        break;
    case aptitudestatus::kRejected:
        next = std::make_shared<AuthenticationWaitingForAuditViewController>(std::string("3"), row.aptitude(), row.myselfAptitude());
        break;
    default:
        next = std::make_shared<ApplyAptitudeViewController>(row.aptitude());
        break;
    }
    next->hidesBottomBarWhenPushed = true;
    if (auto* navigation = navigationController())
        navigation->pushViewController(next, true);
}

} // namespace kvr
