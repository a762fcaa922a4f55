/*
 * Shows the row models handed to the constructor in a grouped table and keeps their states
 * current. Each appearance starts a request; its answer is matched to the rows by aptitude id,
 * written into the shared row models, and the table is reloaded from them. Cells and taps read
 * those same models, so a tap always acts on the state last stored, even while a new request is
 * running.
 */
#include "ViewControllers/MyselfAptitudeListViewController/MyselfAptitudeListViewController.h"

#include "Resources/LocalizedString.h"
#include "ViewControllers/MyselfAptitudeListViewController/AptitudeRows.h"
#include "ViewControllers/ModifyMyselfAptitudeViewController/ModifyMyselfAptitudeViewController.h"
#include "ViewControllers/MyselfAptitudeListViewController/MyselfGodAptitudeListTableViewCell.h"

#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {

void MyselfAptitudeListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("God Aptitude"));
    view()->setBackgroundColor(ui::Color::white(0.973));
    // The layout code below already starts the table under the top bar; automatic insets would add
    // that distance a second time.
    automaticallyAdjustsScrollViewInsets = false;
    tableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    tableView_->separatorColor = ui::Color::clearColor();
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->showsHorizontalScrollIndicator = false;
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    // shared_from_this needs an existing shared owner, so the table is wired here and not in the
    // constructor, where it would throw.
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
    // With a view 568 high and a top guide of 64, the table starts at 64 and is 504 high.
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
    // The weak call lets the request outlive this screen without calling into a destroyed object.
    aptituderows::fetchOwnRecords(*this, ui::weakCall(this, &MyselfAptitudeListViewController::ownRecordsArrived));
}

// Rows without a matching record keep the state they had. There is no early exit, so an aptitude
// listed in several sections is updated in each, and of two records with the same id the later one
// is applied last.
void MyselfAptitudeListViewController::ownRecordsArrived(const Myself& member)
{
    for (const auto& record : member.cert_list)
        for (const auto& section : dataSource_)
            for (const auto& row : section)
                if (record && record->cert_id && record->cert_id == row->aptitude()->id)
                    row->updateWithMyselfAptitude(record);
    tableView_->reloadData();
}

// ---- Rows ----

std::shared_ptr<ui::TableViewCell> MyselfAptitudeListViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<MyselfGodAptitudeListTableViewCell>(
        table.dequeueReusableCell(MyselfGodAptitudeListTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<MyselfGodAptitudeListTableViewCell>();
    // A dequeued cell still shows its former row, so it is configured on every call.
    cell->configWithMyselfAptitudeListViewModel(*dataSource_.at(static_cast<size_t>(path.section)).at(static_cast<size_t>(path.row)));
    return cell;
}

std::shared_ptr<ui::View> MyselfAptitudeListViewController::viewForHeader(ui::TableView&, long section)
{
    const double width = view()->bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, 30});
    // Titles and sections come as separate lists that may differ in length: with three sections
    // and two titles, section 2 gets a blank header instead of an out-of-range read.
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
    // Approved rows are handled here because the shared helper returns null for them, and `next`
    // is dereferenced just below.
    auto next = row.myselfAptitudeStatus() == aptitudestatus::kOnline
                    ? std::make_shared<ModifyMyselfAptitudeViewController>(row.aptitude(), row.myselfAptitude(),
                                                                           row.isMyselfAptitudeModifyInReview())
                    : aptituderows::reviewOrApplicationScreen(row.myselfAptitudeStatus(), row.aptitude(), row.myselfAptitude());
    next->hidesBottomBarWhenPushed = true;
    if (auto* navigation = navigationController())
        navigation->pushViewController(next, true);
}

} // namespace kvr
