/*
 * Shows three visibility choices as table rows and keeps the picked one once the server has
 * accepted it. A choice is the row number plus one, and this number is used alike in viewType_, in
 * the session's view_type and in the request. Each appearance reads the session again and reloads
 * the rows. A tap sends the request and leaves the mark where it is; choiceAnswered then updates
 * the field, the session and the visible marks, in that order.
 */
#include "ViewControllers/InvisibleSettingViewController/InvisibleSettingViewController.h"

#include "KvrNestUtility.h"
#include "Models/HttpRequest/AccountRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/SettingsViewController/SettingsLook.h"

#include "foundation/Log.h"
#include "foundation/TextValue.h"
#include "ui/ProgressHUD.h"

namespace kvr {

// The two lists run in parallel, with the row as index. The number of titles is also the number of
// rows, so a new choice needs an entry in both.
InvisibleSettingViewController::InvisibleSettingViewController()
    : titleArray_{"默认", "不出现在附近", "关闭距离"},
      subTitleArray_{"对他人显示距离", "不出现在“附近的人”，对他人显示距离", "对所有人隐身"}
{
    setTitle(localizedString("Invisible Settings"));
}

void InvisibleSettingViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    tableView_ = settingslook::table(*this);
    view()->addSubview(tableView_);
}

// Reading here rather than in viewDidLoad picks up a choice that changed while the screen was out
// of sight. The table already exists, since viewDidLoad runs before the first appearance.
void InvisibleSettingViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    const int stored = ns::TextValue::intValue(MySelfSingleton::sharedInstance().view_type());
    viewType_ = stored != 0 ? stored : 1;
    tableView_->reloadData();
}

void InvisibleSettingViewController::viewWillLayoutSubviews()
{
    ui::ViewController::viewWillLayoutSubviews();
    settingslook::placeBelowBars(*this, *tableView_);
}

std::shared_ptr<ui::TableViewCell> InvisibleSettingViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    // Fonts, colors and the check mark are set once, when a cell is made. Texts and the mark's
    // visibility follow below for new and reused cells alike, because a reused cell still carries
    // those of its former row.
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, kCellIdentifier);
        cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
        cell->detailTextLabel()->setFont(ui::Font::systemFont(12));
        cell->detailTextLabel()->setTextColor(settingslook::lightGrayColor());
        cell->separatorInset = {};
        auto mark = std::make_shared<ui::ImageView>(ui::Image::named("iconfontgou"));
        mark->setFrame({0, 0, 15, 15});
        mark->setContentMode(ui::ContentMode::ScaleAspectFit);
        // Each cell owns a check mark that is merely hidden or shown, so the mark can move without
        // a reload.
        cell->setAccessoryView(mark);
    }
    // The cast turns a negative row into a huge number, so that one too falls to the empty text
    // below.
    const auto row = static_cast<size_t>(path.row);
    cell->textLabel()->setText(row < titleArray_.size() ? titleArray_[row] : "");
    cell->detailTextLabel()->setText(row < subTitleArray_.size() ? subTitleArray_[row] : "");
    // A viewType_ of 2 shows the mark in row 1.
    cell->accessoryView()->setHidden(!(viewType_ > 0 && viewType_ == path.row + 1));
    return cell;
}

std::shared_ptr<ui::View> InvisibleSettingViewController::checkMark(const ui::TableViewCell& cell) { return cell.accessoryView(); }

// Asks the cells themselves, not viewType_, and returns the first row whose mark is visible. Rows
// for which the table has no cell are passed over. Needs the table, so it must not be called
// before viewDidLoad.
std::optional<long> InvisibleSettingViewController::markedRow() const
{
    for (long row = 0; row < tableView_->numberOfRows(0); ++row) {
        const auto cell = tableView_->cellForRow({0, row});
        if (cell && checkMark(*cell) && !checkMark(*cell)->isHidden())
            return row;
    }
    return std::nullopt;
}

void InvisibleSettingViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    // The row goes out as decimal text counted from one: row 1 sends "2".
    auto request = std::make_shared<SetUserViewTypeRequest>(MySelfSingleton::sharedInstance().token(), std::to_string(path.row + 1));
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    const long row = path.row;
    // The row is captured by value because the answer comes after this method has returned. The
    // weak pointers do not keep the screen alive, and an answer that comes after it is gone is
    // dropped.
    request->start(
        [weakSelf = weak_from_this(), row](const std::shared_ptr<net::Request>& done) {
            if (auto self = std::static_pointer_cast<InvisibleSettingViewController>(weakSelf.lock()))
                self->choiceAnswered(row, done);
        },
        [weakSelf = weak_from_this()](const std::shared_ptr<net::Request>& failed) {
            if (auto self = std::static_pointer_cast<InvisibleSettingViewController>(weakSelf.lock()))
                self->choiceFailed(failed);
        });
}

void InvisibleSettingViewController::choiceAnswered(long row, const std::shared_ptr<net::Request>& request)
{
    // Must come before any message below, or it would take that message away together with the
    // waiting sign.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    KvrNestUtility::showTextHudInView(view().get(), true, "修改成功", 0.5);
    // Set before the cells are touched, so that a cell built later through cellForRow gets the
    // same mark.
    viewType_ = static_cast<int>(row) + 1;
    auto& session = MySelfSingleton::sharedInstance();
    session.setView_type(std::to_string(viewType_));
    session.archive();
    // The old mark goes first. In the other order markedRow could find the newly marked row and
    // hide it again: moving from row 2 to row 0, it would return 0. Choosing the marked row again
    // hides its mark and shows it once more.
    if (const auto shown = markedRow())
        checkMark(*tableView_->cellForRow({0, *shown}))->setHidden(true);
    if (const auto chosen = tableView_->cellForRow({0, row}))
        checkMark(*chosen)->setHidden(false);
}

// The field, the session and the mark are left alone, so the former choice stays in force. The
// status code goes to the log; the user sees just the waiting sign disappear.
void InvisibleSettingViewController::choiceFailed(const std::shared_ptr<net::Request>& request)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    KVR_LOGW("the visibility was not changed (HTTP {})", request->responseStatusCode());
}

} // namespace kvr
