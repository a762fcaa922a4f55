// The system-notice channel: views, the archive, the fetch and the rows.
#include "ViewControllers/MessageSystemNotifyViewController/MessageSystemNotifyViewController.h"

#include "KvrNestUtility.h"
#include "KvrServiceAccounts.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/SettingsRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/NewUserGuideInfoViewController/NewUserGuideInfoViewController.h"
#include "Views/CouponTableViewCell/CouponViewModel.h"
#include "Views/KvrCommonTableViewCell/KvrCommonTableViewCell.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"
#include "Views/NoticeViews/GodGuideViewModel.h"
#include "Views/NoticeViews/KvrCouponTableViewCell.h"
#include "Views/NoticeViews/KvrGroupNoticeCells.h"
#include "Views/NoticeViews/KvrMessageGodGuideTableViewCell.h"
#include "Views/NoticeViews/KvrMessageKestroGuideCell.h"
#include "Views/NoticeViews/KvrWithdrawTableViewCell.h"

#include "foundation/DataRoot.h"
#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"
#include "services/im/ChatClient.h"
#include "ui/ConstraintMaker.h"

#include <algorithm>
#include <limits>

namespace kvr {
namespace {

constexpr double kSystemNoticeRefusedSeconds = 0.5;
const double kSystemNoticeNoHeight = std::numeric_limits<double>::min();

std::string shownSystemNoticeArchivePath()
{
    return (ns::DataRoot::documents() / (std::string(MessageSystemNotifyViewController::kArchivePrefix) + "***")).string();
}

bool isVURNAccount() { return MySelfSingleton::sharedInstance().source() == "vurn"; }

/// A row of type `Cell` from the table's reuse queue, or a new one.
template <class Cell>
std::pair<std::shared_ptr<Cell>, bool> systemNoticeCell(ui::TableView& table)
{
    if (auto reused = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(Cell::kReuseIdentifier)))
        return {reused, false};
    return {std::make_shared<Cell>(), true};
}

} // namespace

MessageSystemNotifyViewController::MessageSystemNotifyViewController() { hidesBottomBarWhenPushed = true; }

std::shared_ptr<MessageSystemNotifyViewController> MessageSystemNotifyViewController::self()
{
    return std::static_pointer_cast<MessageSystemNotifyViewController>(shared_from_this());
}

std::filesystem::path MessageSystemNotifyViewController::archivePath() const
{
    if (!archivePath_.empty())
        return archivePath_;
    return ns::DataRoot::documents() / (kArchivePrefix + KvrNestUtility::safeFileName(MySelfSingleton::sharedInstance().token()));
}

std::string MessageSystemNotifyViewController::cursor() const
{
    if (!dataSource_.empty() && dataSource_.front()->update_time)
        return *dataSource_.front()->update_time;
    return GetIncNotifyRequest::kNoEarlierNotice;
}

void MessageSystemNotifyViewController::mergeNotices(std::vector<Notice>& list, const std::vector<Notice>& received)
{
    for (const auto& notice : received)
        if (notice->id)
            std::erase_if(list, [&](const Notice& listed) { return listed->id == notice->id; });
    list.insert(list.begin(), received.begin(), received.end());
}

// ---- Load ----

void MessageSystemNotifyViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Message.System Notify"));
    edgesForExtendedLayout = ui::RectEdge::None;
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.973);
    tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
    tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
    view()->addSubview(tableView_);
    tableView_->makeConstraints([](ui::ConstraintMaker& make) {
        make.width().centerX().equalToSuperview();
        make.top().bottom().equalToSuperview();
    });
    tableView_->setRefreshHeader(
        KvrRefreshHeader::headerWithRefreshingTarget(this, &MessageSystemNotifyViewController::tableViewHeaderRefresh));
    // The list is the user's who opened the screen, and goes back to that user's archive.
    archivePath_ = archivePath();
    std::error_code error;
    if (std::filesystem::exists(archivePath_, error)) {
        auto kept = ns::KeyedArchiver::unarchiveObjectWithFile<std::vector<Notice>>(archivePath_);
        dataSource_ = kept.value_or(std::vector<Notice>{});
        std::erase(dataSource_, nullptr);
    }
    tableView_->reloadData();
    tableView_->refreshHeader()->beginRefreshing();
}

void MessageSystemNotifyViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    shown_ = true;
}

void MessageSystemNotifyViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    shown_ = false;
    archive();
}

void MessageSystemNotifyViewController::archive() const
{
    if (ns::KeyedArchiver::archiveRootObject(dataSource_, archivePath_))
        KVR_LOGI("Message System Notify Archive in Path {}", shownSystemNoticeArchivePath());
    else
        KVR_LOGI("Message System Notify Archived Failed");
}

// ---- Fetching ----

void MessageSystemNotifyViewController::tableViewHeaderRefresh() { getIncNotifyRequest(); }

void MessageSystemNotifyViewController::getIncNotifyRequest()
{
    auto request = std::make_shared<GetIncNotifyRequest>(MySelfSingleton::sharedInstance().token(), cursor(), "notify");
    request->start([screen = self()](const std::shared_ptr<net::Request>& finished) { screen->noticesArrived(KvrResult::of(*finished)); },
                   [screen = self()](const std::shared_ptr<net::Request>&) { screen->tableView_->refreshHeader()->endRefreshing(); });
}

void MessageSystemNotifyViewController::noticesArrived(const KvrResult& reply)
{
    if (!reply.succeeded()) {
        tableView_->refreshHeader()->endRefreshing();
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kSystemNoticeRefusedSeconds);
        return;
    }
    makeReadOrDeleteSession();
    mergeNotices(dataSource_, KvrModelMapper::modelsFromJson<KvrMessage>(reply.result));
    tableView_->reloadData();
    tableView_->refreshHeader()->endRefreshing();
    if (!shown_)
        archive();
}

void MessageSystemNotifyViewController::makeReadOrDeleteSession()
{
    svc::im::ChatClient::sharedClient().conversationManager().markAllMessagesReadInSession(
        {KvrServiceAccounts::accountId(KvrSystemAccount::SystemNotice), svc::im::SessionType::P2P});
}

// ---- Rows ----

double MessageSystemNotifyViewController::messageHeightForMessageModel(const Notice& notice)
{
    if (!notice)
        return 0;
    const std::string type = notice->notify_type.value_or("");
    if (type == "invite_join_group")
        return KvrInviteJoinGroupTableViewCell::kRowHeight;
    if (type == "group_apply")
        return KvrGroupApplyTableViewCell::kRowHeight;
    if (type == "created_withdraw")
        return WithdrawViewModel(notice).cellHeight;
    if (type == "new_user_register")
        return KvrMessageKestroGuideCell::bannerHeight() + 40 +
               KvrMessageKestroGuideCell::kSlotStep * static_cast<double>(KvrMessageKestroGuideCell::slotsFor(*notice, isVURNAccount()).count);
    if (type == "coupon_user_receive")
        return KvrCouponTableViewCell::kRowHeight;
    if (type == "new_god_pass")
        return GodGuideViewModel(notice).godGuideCellHeight;
    return KvrMessageViewModel(notice).feedCellHeight;
}

std::optional<double> MessageSystemNotifyViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    return messageHeightForMessageModel(dataSource_.at(static_cast<std::size_t>(path.row)));
}

std::optional<double> MessageSystemNotifyViewController::heightForHeader(ui::TableView&, long) { return kSystemNoticeNoHeight; }

std::optional<double> MessageSystemNotifyViewController::heightForFooter(ui::TableView&, long) { return kSystemNoticeNoHeight; }

std::shared_ptr<ui::TableViewCell> MessageSystemNotifyViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    const auto notice = dataSource_.at(static_cast<std::size_t>(path.row));
    const std::string type = notice->notify_type.value_or("");
    const std::weak_ptr<MessageSystemNotifyViewController> weak = self();
    // The buttons find their row when tapped, so a new row gets its actions once.
    const auto onScreen = [weak](void (MessageSystemNotifyViewController::*action)(ui::View&)) {
        return [weak, action](ui::Control& button) {
            if (const auto screen = weak.lock())
                ((*screen).*action)(button);
        };
    };
    if (type == "invite_join_group") {
        auto [cell, fresh] = systemNoticeCell<KvrInviteJoinGroupTableViewCell>(table);
        if (fresh) {
            cell->approveButton->addAction(ui::ControlEvent::TouchUpInside, onScreen(&MessageSystemNotifyViewController::approveInviteButtonAction));
            cell->rejectButton->addAction(ui::ControlEvent::TouchUpInside, onScreen(&MessageSystemNotifyViewController::rejectInviteButtonAction));
            cell->joinGroupButton->addAction(ui::ControlEvent::TouchUpInside, onScreen(&MessageSystemNotifyViewController::joinGroupButtonAction));
        }
        cell->configWithViewModel(std::make_shared<KvrMessageGroupInviteViewModel>(notice));
        return cell;
    }
    if (type == "group_apply") {
        auto [cell, fresh] = systemNoticeCell<KvrGroupApplyTableViewCell>(table);
        if (fresh) {
            cell->approveButton->addAction(ui::ControlEvent::TouchUpInside,
                                           onScreen(&MessageSystemNotifyViewController::approveGroupApplyButtonAction));
            cell->rejectButton->addAction(ui::ControlEvent::TouchUpInside,
                                          onScreen(&MessageSystemNotifyViewController::rejectGroupApplyButtonAction));
        }
        cell->configWithViewModel(std::make_shared<KvrMessageGroupApplyViewModel>(notice));
        return cell;
    }
    if (type == "created_withdraw") {
        auto cell = systemNoticeCell<KvrWithdrawTableViewCell>(table).first;
        cell->configWithWithdrawViewModel(std::make_shared<WithdrawViewModel>(notice));
        return cell;
    }
    if (type == "new_user_register") {
        auto cell = systemNoticeCell<KvrMessageKestroGuideCell>(table).first;
        cell->selectionStyle = ui::TableViewCellSelectionStyle::Default;
        const bool vurn = isVURNAccount();
        cell->configWithKvrMessage(notice, vurn);
        setUpGuideBlocks(*cell, notice, vurn);
        return cell;
    }
    if (type == "coupon_user_receive") {
        auto cell = systemNoticeCell<KvrCouponTableViewCell>(table).first;
        cell->selectionStyle = ui::TableViewCellSelectionStyle::Default;
        const auto coupon = std::make_shared<CouponViewModel>(notice->coupon_model);
        cell->configWithCouponViewModel(coupon, false, std::make_shared<KvrMessageViewModel>(notice));
        return cell;
    }
    if (type == "new_god_pass") {
        auto cell = systemNoticeCell<KvrMessageGodGuideTableViewCell>(table).first;
        cell->selectionStyle = ui::TableViewCellSelectionStyle::Default;
        cell->setGodGuideOpenURLBlock([weak](const std::string& linkURL, const std::string& titleText) {
            if (const auto screen = weak.lock())
                screen->push(std::make_shared<NewUserGuideInfoViewController>(titleText, linkURL));
        });
        cell->configWithGodGuideViewModel(std::make_shared<GodGuideViewModel>(notice));
        return cell;
    }
    auto cell = systemNoticeCell<KvrCommonTableViewCell>(table).first;
    cell->configWithViewModel(std::make_shared<KvrMessageViewModel>(notice));
    return cell;
}

} // namespace kvr
