/*
 * Shows a fixed list of gods in a table built when the view loads. Cells are dequeued empty and
 * filled just before display, each from a view model made on the spot out of the god at that index
 * and the city cache read at load time. A tap takes the token from the same index of dataSource,
 * so the list and the table must stay in step.
 */
#include "ViewControllers/MapGodListViewController/MapGodListViewController.h"

#include "KvrNestCacheManager.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/MapGodListViewController/GodTableViewCell.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"

#include "ui/NavigationController.h"

#include <fmt/format.h>

namespace kvr {

void MapGodListViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(fmt::format("{}({})", localizedString("God"), dataSource.size()));
    edgesForExtendedLayout = ui::RectEdge::None;
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->registerCell(kReuseIdentifier, [](const std::string& id) {
        return std::make_shared<GodTableViewCell>(ui::TableViewCellStyle::Default, id);
    });
    // shared_from_this() requires the screen to be owned by a shared_ptr before its view loads.
    // The casts turn the base pointer into the table's two interfaces while sharing that
    // ownership.
    tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
    tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
    view()->addSubview(tableView_);
    tableView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    cityCache_ = KvrNestCacheManager::defaultManager().getGodCityCache();
}

std::shared_ptr<ui::TableViewCell> MapGodListViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // No content is set here; willDisplayCell does it.
    return table.dequeueReusableCell(kReuseIdentifier, path);
}

void MapGodListViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath path)
{
    auto* row = dynamic_cast<GodTableViewCell*>(&cell);
    if (row && path.row >= 0 && static_cast<std::size_t>(path.row) < dataSource.size())
        row->configureWithGodViewModel(GodViewModel(dataSource[static_cast<std::size_t>(path.row)], cityCache_));
}

void MapGodListViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    // Deselecting comes before the range check, so the highlight is cleared even when no page
    // opens.
    table.deselectRow(path, true);
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= dataSource.size())
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(
            std::make_shared<UserProfileDetailViewController>(dataSource[static_cast<std::size_t>(path.row)].token), true);
}

} // namespace kvr
