// The system-notice channel: views, the archive, the fetch and the rows.
#include "ViewControllers/MessageSystemNotifyViewController/MessageSystemNotifyViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/SettingsRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/NewUserGuideInfoViewController/NewUserGuideInfoViewController.h"
#include "ViewControllers/NoticeScreens/NoticeScreenSupport.h"
#include "Views/KvrCommonTableViewCell/KvrCommonTableViewCell.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"
#include "Views/NoticeViews/GodGuideViewModel.h"
#include "Views/NoticeViews/KvrMessageGodGuideTableViewCell.h"

#include <algorithm>
#include <limits>

namespace kvr {
namespace {

// How long the service's refusal text stays up after a failed fetch.
constexpr double kSystemNoticeRefusedSeconds = 0.5;
// min() of a double is the smallest positive normal value, about 2.2e-308, and not the most
// negative one. Headers and footers thus get a height above 0 that takes no visible room.
const double kSystemNoticeNoHeight = std::numeric_limits<double>::min();

/// A row of type `Cell` from the table's reuse queue, or a new one.
template <class Cell>
std::pair<std::shared_ptr<Cell>, bool> systemNoticeCell(ui::TableView& table)
{
    // A queued cell of another class fails the cast and gives null, so a new cell is made instead.
    // The second value is true for a new cell and false for a reused one.
    if (auto reused = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(Cell::kReuseIdentifier)))
        return {reused, false};
    return {std::make_shared<Cell>(), true};
}

} // namespace

// Set at construction, so that it already holds when the screen is pushed.
MessageSystemNotifyViewController::MessageSystemNotifyViewController() { hidesBottomBarWhenPushed = true; }

std::shared_ptr<MessageSystemNotifyViewController> MessageSystemNotifyViewController::self()
{
    // Needs a screen owned by a shared_ptr: shared_from_this throws otherwise, so this cannot be
    // called from the constructor.
    return std::static_pointer_cast<MessageSystemNotifyViewController>(shared_from_this());
}

std::filesystem::path MessageSystemNotifyViewController::archivePath() const
{
    // Empty until viewDidLoad fixes the path. From then on a change of the signed-in user no
    // longer moves the archive, and one user's notices are not written to another's.
    if (!archivePath_.empty())
        return archivePath_;
    return noticescreen::userArchivePath(kArchivePrefix);
}

std::string MessageSystemNotifyViewController::cursor() const
{
    // Only the front row counts. An empty list, or a front notice without a time, asks from
    // kNoEarlierNotice even if later rows have a time.
    if (!dataSource_.empty() && dataSource_.front()->update_time)
        return *dataSource_.front()->update_time;
    return GetIncNotifyRequest::kNoEarlierNotice;
}

// ---- Load ----

void MessageSystemNotifyViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Message.System Notify"));
    edgesForExtendedLayout = ui::RectEdge::None;
    tableView_ = noticescreen::addNoticeTable(*this, noticescreen::ListLook::grouped);
    tableView_->setRefreshHeader(
        KvrRefreshHeader::headerWithRefreshingTarget(this, &MessageSystemNotifyViewController::tableViewHeaderRefresh));
    // The list is the user's who opened the screen, and goes back to that user's archive.
    archivePath_ = archivePath();
    // Without a readable archive the list stays empty, and the first fetch asks from
    // kNoEarlierNotice.
    if (auto kept = noticescreen::archivedRows<Notice>(archivePath_))
        dataSource_ = std::move(*kept);
    // The kept rows show while the fetch runs. Refreshing starts last because the request takes
    // its cursor from the loaded list; started earlier, it would ask for everything again.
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
    // From here on, a reply or an answer that changes the list has to archive it itself.
    shown_ = false;
    archive();
}

void MessageSystemNotifyViewController::archive() const { noticescreen::archiveRows(dataSource_, archivePath_, "Message System Notify", kArchivePrefix); }

// ---- Fetching ----

void MessageSystemNotifyViewController::tableViewHeaderRefresh() { getIncNotifyRequest(); }

void MessageSystemNotifyViewController::getIncNotifyRequest()
{
    auto request = std::make_shared<GetIncNotifyRequest>(MySelfSingleton::sharedInstance().token(), cursor(), "notify");
    // Both callbacks hold the screen strongly, so a reply that lands after the user has left is
    // still merged and archived. A network failure only stops the header and shows no text.
    request->start([screen = self()](const std::shared_ptr<net::Request>& finished) { screen->noticesArrived(KvrResult::of(*finished)); },
                   [screen = self()](const std::shared_ptr<net::Request>&) { screen->tableView_->refreshHeader()->endRefreshing(); });
}

void MessageSystemNotifyViewController::noticesArrived(const KvrResult& reply)
{
    // A refusal leaves the list alone, and with it the cursor, so the next refresh asks for the
    // same span again.
    if (!reply.succeeded()) {
        tableView_->refreshHeader()->endRefreshing();
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kSystemNoticeRefusedSeconds);
        return;
    }
    makeReadOrDeleteSession();
    // The merge changes the front row, and so the time the next fetch starts from.
    noticescreen::mergeNotices(dataSource_, KvrModelMapper::modelsFromJson<KvrMessage>(reply.result));
    tableView_->reloadData();
    tableView_->refreshHeader()->endRefreshing();
    // Off screen, the write in viewWillDisappear may already be over and would miss these notices.
    // While the screen is shown, that write is still to come.
    if (!shown_)
        archive();
}

void MessageSystemNotifyViewController::makeReadOrDeleteSession()
{
    noticescreen::markAccountRead(KvrSystemAccount::SystemNotice);
}

// ---- Rows ----

double MessageSystemNotifyViewController::messageHeightForMessageModel(const Notice& notice)
{
    // The kinds are tried in the same order as in cellForRow: shared system rows, the guide card,
    // then plain text. Change both together, or a row gets the height of another kind.
    if (!notice)
        return 0;
    if (const auto height = systemNoticeHeight(notice))
        return *height;
    if (notice->notify_type == "new_god_pass")
        return GodGuideViewModel(notice).godGuideCellHeight;
    return KvrMessageViewModel(notice).feedCellHeight;
}

std::optional<double> MessageSystemNotifyViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // at() throws for a row outside the list, so the table must be reloaded whenever the list
    // changes.
    return messageHeightForMessageModel(dataSource_.at(static_cast<std::size_t>(path.row)));
}

std::optional<double> MessageSystemNotifyViewController::heightForHeader(ui::TableView&, long) { return kSystemNoticeNoHeight; }

std::optional<double> MessageSystemNotifyViewController::heightForFooter(ui::TableView&, long) { return kSystemNoticeNoHeight; }

std::shared_ptr<ui::TableViewCell> MessageSystemNotifyViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    const auto notice = dataSource_.at(static_cast<std::size_t>(path.row));
    if (auto row = systemNoticeRow(table, notice))
        return row;
    if (notice->notify_type == "new_god_pass") {
        auto cell = systemNoticeCell<KvrMessageGodGuideTableViewCell>(table).first;
        cell->selectionStyle = ui::TableViewCellSelectionStyle::Default;
        // The screen holds the table, the table its cells, and the cell this block; a strong
        // reference would close the circle and keep the screen alive.
        const std::weak_ptr<MessageSystemNotifyViewController> weak = self();
        cell->setGodGuideOpenURLBlock([weak](const std::string& linkURL, const std::string& titleText) {
            if (const auto screen = weak.lock())
                noticescreen::push(*screen, std::make_shared<NewUserGuideInfoViewController>(titleText, linkURL));
        });
        cell->configWithGodGuideViewModel(std::make_shared<GodGuideViewModel>(notice));
        return cell;
    }
    // Also takes notices without a notify_type, since an unset value equals no string.
    auto cell = systemNoticeCell<KvrCommonTableViewCell>(table).first;
    cell->configWithViewModel(std::make_shared<KvrMessageViewModel>(notice));
    return cell;
}

} // namespace kvr
