#include "ViewControllers/NearGroupsViewController/NearGroupsViewController.h"

#include "KvrNestCacheManager.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/FilterViewController/FilterViewController.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"

namespace kvr {

void NearGroupsViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Near Group"));
    auto self = std::static_pointer_cast<NearGroupsViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>(view()->bounds());
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &NearGroupsViewController::tableViewHeaderRefresh));
    view()->addSubview(tableView_);

    const auto setting = KvrNestCacheManager::defaultManager().getGroupFilterSettings();
    selectedArray_ = setting.selectedArray;
    tableView_->setContentOffset({setting.contentOffset.x, setting.contentOffset.y});
    showFilterState(setting.isFiltered);
}

void NearGroupsViewController::showFilterState(bool filtered)
{
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withImage(
        ui::Image::named(filtered ? "explor_shaixuan" : "explor_noshaixuan"), ui::weakAction(this, &NearGroupsViewController::filterButtonAction)));
}

void NearGroupsViewController::tableViewHeaderRefresh()
{
    // Nothing is listed yet: the refresh ends at once.
    tableView_->refreshHeader()->endRefreshing();
}

// The filter.

void NearGroupsViewController::filterButtonAction()
{
    auto& cache = KvrNestCacheManager::defaultManager();
    std::vector<std::string> texts{localizedString("All")};
    std::vector<std::string> values{""};
    for (const auto& tag : cache.getTagListCache().tagList) {
        texts.push_back(tag);
        values.push_back(tag);
    }
    const nlohmann::json sections = nlohmann::json::array({{
        {"title", "品类"},
        {"typeString", "tag"},
        {"contentArray", texts},
        {"contentValue", values},
        {"isRadio", "0"},
        {"selectedIndex", cache.getGroupFilterSettings().restoredIndexes(values)},
    }});
    auto filter = std::make_shared<FilterViewController>(sections, FilterViewController::kNearGroupsFilter);
    filter->setDone([weak = weak_from_this()](const FilterViewController::Setting& setting) {
        if (const auto self = weak.lock())
            if (const auto* groups = std::get_if<GroupFilterSetting>(&setting))
                static_cast<NearGroupsViewController&>(*self).filterChosen(*groups);
    });
    if (auto* navigation = navigationController())
        navigation->pushViewController(filter, true);
}

void NearGroupsViewController::filterChosen(const GroupFilterSetting& setting)
{
    selectedArray_ = setting.selectedArray;
    tableView_->refreshHeader()->beginRefreshing();
    showFilterState(setting.isFiltered);
}

} // namespace kvr
