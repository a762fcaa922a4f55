/*
 * Shows the filter options for nearby users or nearby groups and saves the choice. Each JSON
 * section becomes a model in dataSource_, and building a row loads the saved setting into the
 * gender, last-online or group selection members. The rows' callbacks then update those members,
 * and confirm and goBack read them, so both rely on the rows having been built first. Confirm
 * archives the setting, hands it to done_ and pops; goBack pops at once if nothing changed, and
 * otherwise asks whether to save.
 */
#include "ViewControllers/FilterViewController/FilterViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/NearGroupsViewController/NearGroupsViewController.h"
#include "ViewControllers/NearUsersViewController/NearUsersViewController.h"

#include "foundation/Log.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

#include <algorithm>
#include <cstdlib>

namespace kvr {
namespace {

const ui::Color kFilterBackground = ui::Color::rgb(248, 248, 248);

/// The row of the gender a record holds: 0 for all, else its integer value + 1.
long filterGenderIndex(const std::string& gender)
{
    // "0" gives 1 and "1" gives 2; text that doesn't start with a number reads as 0 and so also
    // gives 1. The gender row's callback does the reverse mapping, so the two must change
    // together.
    return gender.empty() ? 0 : std::strtol(gender.c_str(), nullptr, 10) + 1;
}

/// The record's last-online value as the row shows it: empty gives the first option's value.
std::string filterShownLastOnline(const std::string& saved, const FilterViewModel& model)
{
    return saved.empty() ? model.valueAt(0) : saved;
}

// A failed write is only logged; confirm still passes the setting on to done_.
void logUnsavedFilter(bool written)
{
    if (!written)
        KVR_LOGE("the filter could not be saved; the list takes it for this visit only");
}

} // namespace

// JSON that is not an array is replaced by an empty one, which leaves the screen with no rows.
FilterViewController::FilterViewController(nlohmann::json array, unsigned long filterType)
    : array_(array.is_array() ? std::move(array) : nlohmann::json::array()), filterType_(filterType)
{
    edgesForExtendedLayout = ui::RectEdge::None;
}

void FilterViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(kFilterBackground);
    setTitle(localizedString("filter"));
    navigationItem().setLeftBarButtonItem(
        ui::BarButtonItem::withImage(ui::Image::named("navi_back"), ui::weakAction(this, &FilterViewController::goBack)));

    // The table gets weak pointers to this screen, so the screen owning the table makes no
    // ownership cycle. The screen must itself be held by a shared_ptr by now.
    auto self = std::static_pointer_cast<FilterViewController>(shared_from_this());
    tableView_ = std::make_shared<ui::TableView>();
    tableView_->setBackgroundColor(kFilterBackground);
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    view()->addSubview(tableView_);

    bottomView_ = std::make_shared<ui::View>();
    bottomView_->setBackgroundColor(ui::Color::rgb(0, 185, 239));
    filterButton_ = std::make_shared<ui::Button>();
    filterButton_->setTitle(localizedString("Confirm Filter"));
    filterButton_->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    filterButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &FilterViewController::confirm));
    bottomView_->addSubview(filterButton_);
    view()->addSubview(bottomView_);

    // The row callbacks keep references to these models, so dataSource_ must not be refilled or
    // resized once rows have been built.
    for (const auto& section : array_)
        dataSource_.emplace_back(section);
}

void FilterViewController::viewWillLayoutSubviews()
{
    const auto bounds = view()->bounds();
    // The bar is pinned to the bottom and the table fills what lies between kTableTop and the bar.
    // The clamps keep the origin and the height from going negative in a very short view. The
    // button copies the bar's bounds, so the bar is framed first.
    const double barTop = std::max(0.0, bounds.height() - kBottomBarHeight);
    bottomView_->setFrame({0, barTop, bounds.width(), kBottomBarHeight});
    filterButton_->setFrame(bottomView_->bounds());
    tableView_->setFrame({0, kTableTop, bounds.width(), std::max(0.0, barTop - kTableTop)});
}

// The rows.

long FilterViewController::numberOfRows(ui::TableView&, long)
{
    // Capping by the number of sections keeps path.row a valid index into dataSource_, which the
    // height and cell methods use without a check of their own.
    return filterType_ == kNearUsersFilter ? std::min<long>(2, static_cast<long>(dataSource_.size()))
                                           : std::min<long>(1, static_cast<long>(dataSource_.size()));
}

std::optional<double> FilterViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    const double height = dataSource_[static_cast<size_t>(path.row)].cellHeight;
    return filterType_ == kNearUsersFilter ? height : height + 30;
}

std::shared_ptr<ui::TableViewCell> FilterViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    auto& model = dataSource_[static_cast<size_t>(path.row)];
    if (filterType_ != kNearUsersFilter)
        return tagRow(model);
    // The position decides the row's kind, so the sections for nearby users must arrive with
    // gender first and last-online second.
    return path.row == 0 ? genderRow(model) : lastOnlineRow(model);
}

std::shared_ptr<ui::TableViewCell> FilterViewController::genderRow(FilterViewModel& model)
{
    if (!genderCell_)
        genderCell_ = std::make_shared<SearchGodGenderCell>();
    genderString_ = KvrNestCacheManager::defaultManager().getNearUsersSetting().genderString.value_or("");
    const long index = filterGenderIndex(genderString_);
    genderCell_->configWithSelectIndex(index);
    // A negative saved number could make the index negative; the clamp stops it from wrapping to a
    // huge size_t.
    model.updateSelectedMutableDictionaryWithKey(std::to_string(index), static_cast<size_t>(std::max(0L, index)));
    // The cell belongs to this screen, so a strong capture would keep both alive for good. Locking
    // first also guards model, which lives in the screen's dataSource_ and must not be touched
    // once the screen is gone.
    genderCell_->selectTag = [weak = weak_from_this(), &model](long chosen) {
        const auto self = weak.lock();
        if (!self)
            return;
        model.updateSelectedMutableDictionaryWithKey(std::to_string(chosen), static_cast<size_t>(chosen));
        // Row 1 is stored as "0", row 2 as "1" and the row for all as an empty string.
        static_cast<FilterViewController&>(*self).genderString_ = chosen == 1 ? "0" : chosen == 2 ? "1" : "";
    };
    return genderCell_;
}

std::shared_ptr<ui::TableViewCell> FilterViewController::lastOnlineRow(FilterViewModel& model)
{
    if (!lastOnlineTimeCell_)
        lastOnlineTimeCell_ = std::make_shared<SelectLastOnlineTimeCell>();
    lastOnlineTimeString_ =
        filterShownLastOnline(KvrNestCacheManager::defaultManager().getNearUsersSetting().lastOnlineTime.value_or(""), model);
    // A saved value that matches none of the options highlights the first one.
    const auto found = std::find(model.contentValue.begin(), model.contentValue.end(), lastOnlineTimeString_);
    const long index = found == model.contentValue.end() ? 0 : static_cast<long>(found - model.contentValue.begin());
    lastOnlineTimeCell_->configWithItemArray(model.contentArray, model.title, index);
    model.updateSelectedMutableDictionaryWithKey(std::to_string(index), static_cast<size_t>(index));
    lastOnlineTimeCell_->selectTag = [weak = weak_from_this(), &model](long tag) {
        const auto self = weak.lock();
        if (!self)
            return;
        // Tags start at kBaseTag, so kBaseTag + 2 means option 2.
        const auto chosen = static_cast<size_t>(tag - SelectLastOnlineTimeCell::kBaseTag);
        model.updateSelectedMutableDictionaryWithKey(std::to_string(chosen), chosen);
        static_cast<FilterViewController&>(*self).lastOnlineTimeString_ = model.valueAt(chosen);
    };
    return lastOnlineTimeCell_;
}

std::shared_ptr<ui::TableViewCell> FilterViewController::tagRow(FilterViewModel& model)
{
    if (!categoryCell_)
        categoryCell_ = std::make_shared<SelectCategoryCell>();
    // selectedIndexArray_ and selectedArray_ run in parallel: entry i of one is the position of
    // the option whose value is entry i of the other. The callback below rebuilds both together to
    // keep that true, because confirm passes them on as a pair.
    selectedIndexArray_ = KvrNestCacheManager::defaultManager().getGroupFilterSettings().restoredIndexes(model.contentValue);
    selectedArray_.clear();
    for (const auto index : selectedIndexArray_)
        selectedArray_.push_back(model.valueAt(static_cast<size_t>(index)));
    categoryCell_->configWithItemArray(model.contentArray, model.title, selectedIndexArray_);
    categoryCell_->selectTag = [weak = weak_from_this(), &model](const std::vector<long>& tags) {
        const auto self = weak.lock();
        if (!self)
            return;
        auto& screen = static_cast<FilterViewController&>(*self);
        screen.selectedIndexArray_.clear();
        screen.selectedArray_.clear();
        for (const long tag : tags) {
            const auto index = tag - SelectCategoryCell::kBaseTag;
            screen.selectedIndexArray_.push_back(index);
            screen.selectedArray_.push_back(model.valueAt(static_cast<size_t>(index)));
        }
        // Any reported change sets this, even one that ends on the saved selection, and goBack
        // then asks before leaving.
        screen.groupIsChangeFilter_ = true;
    };
    return categoryCell_;
}

// Confirm and back.

ui::ViewController* FilterViewController::screenBelow() const
{
    auto* navigation = navigationController();
    if (!navigation)
        return nullptr;
    const auto& stack = navigation->viewControllers();
    const auto self = std::find_if(stack.begin(), stack.end(), [this](const auto& screen) { return screen.get() == this; });
    // The bottom screen has nothing before it, so the begin check must come before std::prev. The
    // pointer returned is owned by the navigation stack.
    return self == stack.begin() || self == stack.end() ? nullptr : std::prev(self)->get();
}

void FilterViewController::confirm()
{
    // Only the group filter requires a choice; the nearby users rows don't fill selectedArray_,
    // hence the test of the type. The screen stays open after the message.
    if (selectedArray_.empty() && filterType_ == kNearGroupsFilter) {
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Some Item not Selected"), kMessageSeconds);
        return;
    }
    auto& cache = KvrNestCacheManager::defaultManager();
    auto* below = screenBelow();
    std::optional<Setting> saved;
    // The screen underneath decides which record is written, whereas filterType_ decides which
    // rows are shown, so the two have to agree. Above any other screen nothing is saved and done_
    // isn't called, but this one still pops.
    if (dynamic_cast<NearGroupsViewController*>(below)) {
        auto setting = GroupFilterSetting::confirmed(selectedIndexArray_, selectedArray_, cache.getGroupFilterSettings());
        logUnsavedFilter(cache.archiveGroupFilterSettings(setting));
        saved = std::move(setting);
    } else if (dynamic_cast<NearUsersViewController*>(below)) {
        auto setting = NearUsersSetting::confirmed(genderString_, lastOnlineTimeString_, cache.getNearUsersSetting());
        logUnsavedFilter(cache.archiveNearUsersSetting(setting));
        saved = std::move(setting);
    }
    if (saved && done_)
        done_(*saved);
    pop();
}

void FilterViewController::goBack()
{
    bool unchanged = !groupIsChangeFilter_;
    if (filterType_ == kNearUsersFilter) {
        const auto saved = KvrNestCacheManager::defaultManager().getNearUsersSetting();
        // An empty saved value is compared as the first option's value, just as the row shows it.
        // If that value is "15", an untouched row holds "15" too and counts as unchanged.
        const auto shownLastOnline =
            dataSource_.size() > 1 ? filterShownLastOnline(saved.lastOnlineTime.value_or(""), dataSource_[1])
                                   : saved.lastOnlineTime.value_or("");
        unchanged = saved.genderString.value_or("") == genderString_ && shownLastOnline == lastOnlineTimeString_;
    }
    if (unchanged)
        return pop();
    std::make_shared<ui::AlertView>(localizedString("Tip"), "是否保存", std::static_pointer_cast<FilterViewController>(shared_from_this()),
                                    localizedString("Cancel"), std::vector<std::string>{localizedString("Confirm")})
        ->show();
}

void FilterViewController::clickedButtonAtIndex(ui::AlertView&, long buttonIndex)
{
    // Button 1 is Confirm, and any other index leaves without saving. Confirm applies its usual
    // check, so an empty group selection still keeps the screen open.
    if (buttonIndex == 1)
        return confirm();
    pop();
}

void FilterViewController::pop()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace kvr
