/*
 * Shows the archived notices at once, then fetches newer ones and puts them on top. A pull on the
 * header sends cursor(); noticesArrived() merges the page, moves the stored cursor and reloads the
 * table. The rows and the cursor are stored separately, so cursor() checks one against the other.
 * The rows are archived when the screen disappears, or right after a reply that finds it not
 * shown.
 */
#include "ViewControllers/KvrPublicNoticeViewController/KvrPublicNoticeViewController.h"

#include "DateFormatterUtil.h"
#include "KvrNestUtility.h"
#include "KvrUserKeys.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/SettingsRequests.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/NoticeScreens/NoticeScreenSupport.h"
#include "Views/KvrCommonTableViewCell/KvrCommonTableViewCell.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/UserDefaults.h"
#include "ui/Screen.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kPublicNoticeRefusedSeconds = 0.5;
constexpr double kPublicNoticeFooterHeight = 10;

} // namespace

std::filesystem::path KvrPublicNoticeViewController::archivePath()
{
    return noticescreen::userArchivePath(kArchivePrefix);
}

std::string KvrPublicNoticeViewController::cursorKey() { return KvrUserKeys::forUser(kCursorKey, MySelfSingleton::sharedInstance().token()); }

// A stored cursor counts only while there are rows to go with it. If the archive is gone but the
// cursor is still in the defaults, the list is empty and the fetch starts over; otherwise the
// notices before the cursor would not come back. With rows but no stored cursor, the first row's
// time serves, as the list runs newest first.
std::string KvrPublicNoticeViewController::cursor() const
{
    if (const auto stored = ns::UserDefaults::standardUserDefaults().stringForKey(cursorKey()))
        return dataSource_.empty() ? GetIncNotifyRequest::kNoEarlierNotice : *stored;
    if (!dataSource_.empty() && dataSource_.front()->kvrPublicNotice && dataSource_.front()->kvrPublicNotice->create_time)
        return *dataSource_.front()->kvrPublicNotice->create_time;
    return GetIncNotifyRequest::kNoEarlierNotice;
}

double KvrPublicNoticeViewController::messageHeightForMessageModel(const Row& model) { return model ? model->cellHeight : 0; }

void KvrPublicNoticeViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("系统公告"));
    edgesForExtendedLayout = ui::RectEdge::None;
    tableView_ = noticescreen::addNoticeTable(*this, noticescreen::ListLook::plain);
    tableView_->setTableFooterView(std::make_shared<ui::View>(ui::Rect{{0, 0}, {ui::Screen::main().bounds().width(), kPublicNoticeFooterHeight}}));
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &KvrPublicNoticeViewController::tableViewHeaderRefresh));
    // The list goes back to the archive of the user who opened the screen.
    archivePath_ = archivePath();
    // The archive must be read before the refresh below starts, because cursor() takes an empty
    // list to mean that nothing was received.
    if (auto kept = noticescreen::archivedRows<Row>(archivePath_)) {
        dataSource_ = std::move(*kept);
        tableView_->reloadData();
    }
    if (!isDataLoaded_)
        tableView_->refreshHeader()->beginRefreshing();
}

void KvrPublicNoticeViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    shown_ = true;
}

void KvrPublicNoticeViewController::viewDidDisappear(bool animated)
{
    ui::ViewController::viewDidDisappear(animated);
    shown_ = false;
    archive();
}

void KvrPublicNoticeViewController::archive() const { noticescreen::archiveRows(dataSource_, archivePath_, "Message Public Notice", kArchivePrefix); }

void KvrPublicNoticeViewController::tableViewHeaderRefresh()
{
    auto request = std::make_shared<GetPublicNoticeRequest>(MySelfSingleton::sharedInstance().token(), cursor());
    // Both callbacks hold the screen strongly, so a reply that comes after the user has left still
    // finds it and its rows can be merged and archived.
    const auto screen = std::static_pointer_cast<KvrPublicNoticeViewController>(shared_from_this());
    request->start([screen](const std::shared_ptr<net::Request>& finished) { screen->noticesArrived(KvrResult::of(*finished)); },
                   [screen](const std::shared_ptr<net::Request>&) {
                       // The rows and the stored cursor stay as they are, so the next pull asks
                       // from the same time again.
                       screen->isDataLoaded_ = false;
                       screen->tableView_->refreshHeader()->endRefreshing();
                   });
}

void KvrPublicNoticeViewController::noticesArrived(const KvrResult& reply)
{
    tableView_->refreshHeader()->endRefreshing();
    // A refused reply ends here with only its message shown; neither the list nor the cursor
    // moves.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, kPublicNoticeRefusedSeconds);
        return;
    }
    isDataLoaded_ = true;
    const auto page = KvrModelMapper::modelsFromJson<KvrPublicNotice>(reply.result);
    if (!page.empty()) {
        // The new rows are gathered apart and inserted as one block, which keeps the page's own
        // order. With C, B, A listed and a page of D, C, the old C is erased and the list becomes
        // D, C, B, A. A notice without an id can't be matched and is just added.
        std::vector<Row> rows;
        for (const auto& notice : page) {
            // A notice sent again (an inclusive cursor resends the newest) replaces its copy.
            if (notice->id)
                std::erase_if(dataSource_, [&](const Row& listed) { return listed->kvrPublicNotice && listed->kvrPublicNotice->id == notice->id; });
            // Building the row model measures the text, so heightForRow() only has to read the
            // stored height.
            rows.push_back(std::make_shared<KvrPublicNoticeViewModel>(notice));
        }
        dataSource_.insert(dataSource_.begin(), rows.begin(), rows.end());
        auto& defaults = ns::UserDefaults::standardUserDefaults();
        // The page's first notice is taken as the newest, in line with the list's order. An empty
        // page doesn't get here and leaves the cursor alone.
        defaults.setObject(page.front()->create_time.value_or(""), cursorKey());
        defaults.synchronize();
    }
    tableView_->reloadData();
    // The cursor has moved past these notices: a screen that has left keeps them now.
    if (!shown_)
        archive();
}

std::shared_ptr<ui::TableViewCell> KvrPublicNoticeViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<KvrCommonTableViewCell>(table.dequeueReusableCell(KvrCommonTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<KvrCommonTableViewCell>();
    // The time reads as of today: a notice of yesterday shows its date, not yesterday's "HH:mm".
    auto shown = std::make_shared<KvrPublicNoticeViewModel>(*dataSource_.at(static_cast<std::size_t>(path.row)));
    // The row model is copied so that the new time text goes only to the cell; the listed row,
    // which is what gets archived, keeps its own. A notice without a time shows the text it
    // already had.
    if (shown->kvrPublicNotice && shown->kvrPublicNotice->create_time)
        shown->showTimeText = DateFormatterUtil::formatterOrderCellTime(*shown->kvrPublicNotice->create_time);
    cell->configWithPublicNoticeViewModel(shown);
    return cell;
}

std::optional<double> KvrPublicNoticeViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    return messageHeightForMessageModel(dataSource_.at(static_cast<std::size_t>(path.row)));
}

} // namespace kvr
