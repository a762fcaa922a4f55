/*
 * Builds a pager of god lists from one of three kinds of category, and keeps the gender filter and
 * the last shown tab in step with it. Each constructor sets just one category pointer, and that
 * pointer decides the title, the tabs and the key for the remembered tab. The constructors also
 * fill the sub-category list, which tabs() turns into descriptions and the pager callback turns
 * into list screens. Loading the view restores the remembered tab, and disappearing saves the
 * current one. A filter choice is stored here and then pushed to the lists.
 */
#include "ViewControllers/GodZpViewController/GodZpViewController.h"

#include "KvrNestCacheManager.h"
#include "Models/Records/KvrRecordStore.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/CategoryGodListViewController/CategoryGodListViewController.h"

#include "ui/WeakCall.h"
#include "ui/BarButtonItem.h"
#include "ui/Screen.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kGodZpFadeWidth = 40;
// Serves only the first frame of the fade; viewDidLayoutSubviews later puts it at the real top of
// the bar.
constexpr double kGodZpFadeTop = 64;
constexpr double kGodZpSheetFontSize = 16;

bool hasOwnSubCategories(const HomePageCategory& category)
{
    // Both the flag and a non-empty list are required, so a category flagged "1" with an empty
    // list is treated as a single category.
    return category.has_sub_cat == "1" && !category.sub_cat_list.empty();
}

/// The cached sub-categories, in cache order, whose id is one of `ids`.
std::vector<std::shared_ptr<SubCityCategory>> cachedSubCategories(const std::vector<std::string>& ids)
{
    std::vector<std::shared_ptr<SubCityCategory>> found;
    const auto cache = KvrNestCacheManager::defaultManager().getCityCategoryCache();
    for (const auto& category : cache.cityCategoryList) {
        // Null categories, null sub-categories and those without an id are skipped, so what is
        // returned can be dereferenced without a check.
        if (!category)
            continue;
        for (const auto& sub : category->sub_cat_list)
            if (sub && sub->cat_id && std::find(ids.begin(), ids.end(), *sub->cat_id) != ids.end())
                found.push_back(sub);
    }
    return found;
}

std::vector<std::shared_ptr<SubCityCategory>> subCategoriesOf(const HomePageCategory& category)
{
    // A category with its own sub-categories looks up their ids; any other looks up its own id, as
    // if it were a sub-category itself. An id that the cache lacks yields nothing, and so no
    // ranking tab.
    std::vector<std::string> ids;
    if (hasOwnSubCategories(category)) {
        for (const auto& sub : category.sub_cat_list)
            if (sub && sub->cat_id)
                ids.push_back(*sub->cat_id);
    } else if (category.cat_id) {
        ids.push_back(*category.cat_id);
    }
    return cachedSubCategories(ids);
}

} // namespace

// Fades the current look into the plain one. With a size of 15, p = 0 gives 15 points and (0, 185,
// 239), p = 0.5 gives 13.5 points and (85, 177.5, 204.5), and p = 1 gives 12 points and (170, 170,
// 170).
GodZpTabLabelStyle GodZpTabLabelStyle::leaving(double p, double currentSize)
{
    return {currentSize - 3 * p, ui::Color{170 * p / 255, (185 - 15 * p) / 255, (239 - 69 * p) / 255, 1}};
}

// Runs the opposite way to leaving(): with a size of 15 it starts at 12 points in (170, 170, 170)
// and ends at 15 points in (0, 185, 239). The end values of the two must match, or a label would
// jump when a move finishes.
GodZpTabLabelStyle GodZpTabLabelStyle::reaching(double p, double currentSize)
{
    return {currentSize - 3 + 3 * p, ui::Color{170 * (1 - p) / 255, (170 + 15 * p) / 255, (170 + 69 * p) / 255, 1}};
}

ZpButtonBarPagerTabStripViewController::ProgressiveChangeBlock GodZpTabLabelStyle::progressiveBlock(double currentSize)
{
    // The size is captured by value, so the block does not depend on anything that outlives this
    // call.
    return [currentSize](ZpButtonBarViewCell* oldCell, ZpButtonBarViewCell* newCell, double progress, bool, bool) {
        // The current index passes to the tab being reached at half way.
        ZpButtonBarViewCell* leavingCell = progress < 0.5 ? newCell : oldCell;
        // Below half way the old and new cells are swapped: at progress 0.3 `newCell` is still the
        // tab being left, at 0.7 it is the one being reached. Without the swap both labels would
        // exchange looks in mid-move.
        ZpButtonBarViewCell* reachingCell = progress < 0.5 ? oldCell : newCell;
        const auto apply = [](ZpButtonBarViewCell* cell, const GodZpTabLabelStyle& style) {
            // Either cell may be null, and then only the other one is styled.
            if (!cell)
                return;
            cell->label()->setFont(ui::Font::boldSystemFont(style.fontSize));
            cell->label()->setTextColor(style.color);
        };
        apply(leavingCell, leaving(progress, currentSize));
        apply(reachingCell, reaching(progress, currentSize));
    };
}

// A null category is replaced by an empty one, so homePageCategory_ is set after this constructor
// and still tells the other methods how the screen was opened.
GodZpViewController::GodZpViewController(std::shared_ptr<HomePageCategory> homePageCategory)
    : homePageCategory_(homePageCategory ? std::move(homePageCategory) : std::make_shared<HomePageCategory>())
{
    subCityCategoryList_ = subCategoriesOf(*homePageCategory_);
}

GodZpViewController::GodZpViewController(std::shared_ptr<CityCategory> cityCategory)
    : cityCategory_(cityCategory ? std::move(cityCategory) : std::make_shared<CityCategory>())
{
    // Null entries are dropped here because tabs() dereferences every entry of the list.
    for (const auto& sub : cityCategory_->sub_cat_list)
        if (sub)
            subCityCategoryList_.push_back(sub);
}

GodZpViewController::GodZpViewController(std::shared_ptr<SubCityCategory> subCityCategory)
    : subCityCategory_(subCityCategory ? std::move(subCityCategory) : std::make_shared<SubCityCategory>())
{
    subCityCategoryList_.push_back(subCityCategory_);
}

// Only the first and last tabs carry the parent id; a ranking tab carries just its own
// sub-category id. For a home category "7" with cached sub-categories "71" and "72", the parent
// and sub ids are ("7", ""), ("", "71"), ("", "72") and ("7", ""). If "7" has no sub-categories of
// its own, the outer tabs get ("", "7") instead.
std::vector<GodZpTab> GodZpViewController::tabs() const
{
    std::string parent;
    std::string sub;
    // True when the ranking tabs show their sub-category's name; otherwise they share the general
    // ranking title.
    bool namedBySubCategory = false;
    if (homePageCategory_) {
        namedBySubCategory = hasOwnSubCategories(*homePageCategory_);
        (namedBySubCategory ? parent : sub) = homePageCategory_->cat_id.value_or("");
    } else if (cityCategory_) {
        namedBySubCategory = true;
        // The whole category is identified by its `cat_parent_id`, the same field that
        // categoryKey() uses for it.
        parent = cityCategory_->cat_parent_id.value_or("");
    } else if (subCityCategory_) {
        sub = subCityCategory_->cat_id.value_or("");
    }
    std::vector<GodZpTab> made{{localizedString("Intelligence"), 0, parent, sub}};
    for (const auto& category : subCityCategoryList_)
        made.push_back({namedBySubCategory ? category->cat_name.value_or("") : localizedString("Ranking List"), 1, "",
                        category->cat_id.value_or("")});
    made.push_back({localizedString("NewBie"), 2, parent, sub});
    return made;
}

std::string GodZpViewController::categoryKey() const
{
    if (homePageCategory_ && homePageCategory_->cat_id)
        return *homePageCategory_->cat_id;
    if (subCityCategory_ && subCityCategory_->cat_id)
        return *subCityCategory_->cat_id;
    if (cityCategory_ && cityCategory_->cat_parent_id)
        return *cityCategory_->cat_parent_id;
    // An empty key means that no tab is restored or saved.
    return "";
}

// The lists are made in the order of tabs(), so a page's index is also its tab's index. The
// remembered selection relies on that order.
std::vector<ui::ViewControllerPtr> GodZpViewController::childViewControllersForPagerTabStripViewController(ZpPagerTabStripViewController&)
{
    std::vector<ui::ViewControllerPtr> lists;
    for (const auto& tab : tabs())
        lists.push_back(std::make_shared<CategoryGodListViewController>(tab.title, tab.godListType, tab.parentCategoryID,
                                                                        tab.subCategoryID));
    return lists;
}

// The view.

void GodZpViewController::viewDidLoad()
{
    // The cell class is registered before the base class loads, so that it is already known if the
    // strip asks for cells during loading.
    buttonBarView()->registerCellClass<ZpButtonBarViewCell>("Cell");
    ZpButtonBarPagerTabStripViewController::viewDidLoad();
    setupView();
    // Comes last because restoring a tab needs the pager's child screens and the restyling block
    // that setupView installs.
    readInfoFromRLM();
}

void GodZpViewController::setupView()
{
    if (homePageCategory_)
        setTitle(homePageCategory_->cat_name.value_or(""));
    else if (cityCategory_)
        setTitle(cityCategory_->cat_name.value_or(""));
    else if (subCityCategory_)
        setTitle(subCityCategory_->cat_name.value_or(""));
    godFilterType_ = All;
    showFilterImage(false);
    containerView()->bounces = false;
    const auto& bar = buttonBarView();
    bar->setBackgroundColor(ui::Color::whiteColor());
    bar->separatorLineView()->setBackgroundColor(ui::Color::clearColor());
    bar->selectedBar()->setBackgroundColor(ui::Color::rgb(0, 185, 239));
    // With no height the selection bar does not show, which leaves the current tab marked by its
    // label's size and colour alone.
    bar->setSelectedBarHeight(0);
    isProgressiveIndicator = true;
    changeCurrentIndexProgressiveBlock = GodZpTabLabelStyle::progressiveBlock(GodZpTabLabelStyle::kGodZpCurrentTabSize);
    view()->addSubview(rightShadowLayerView());
}

// Created on first use and then reused, so setupView and the layout pass work on the same view.
// The gradient runs from clear to white towards the right, which fades out tabs at the bar's edge.
const std::shared_ptr<KvrGradientView>& GodZpViewController::rightShadowLayerView()
{
    if (!rightShadowLayerView_) {
        const double width = ui::Screen::main().bounds().width();
        const auto white = ui::Color::whiteColor();
        rightShadowLayerView_ = std::make_shared<KvrGradientView>(
            ui::Rect{width - kGodZpFadeWidth, kGodZpFadeTop, kGodZpFadeWidth, kBarHeight}, ui::Color::white(1, 0), white,
            ui::Point{0.2, 0.5}, ui::Point{1, 0.5});
    }
    return rightShadowLayerView_;
}

void GodZpViewController::viewDidLayoutSubviews()
{
    ZpButtonBarPagerTabStripViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    buttonBarView()->setFrame({0, top, bounds.width(), kBarHeight});
    // The height is held at zero or more, since a view shorter than the top inset plus the bar
    // would otherwise give a negative one.
    containerView()->setFrame({0, top + kBarHeight, bounds.width(), std::max(0.0, bounds.height() - top - kBarHeight)});
    auto fade = rightShadowLayerView();
    fade->setFrame({bounds.width() - kGodZpFadeWidth, top, kGodZpFadeWidth, kBarHeight});
    // Raised on every layout pass so that the bar does not cover the fade.
    view()->bringSubviewToFront(fade.get());
}

void GodZpViewController::viewWillDisappear(bool animated)
{
    ZpButtonBarPagerTabStripViewController::viewWillDisappear(animated);
    saveInfoToRLM();
}

// The gender filter.

void GodZpViewController::showFilterImage(bool filtered)
{
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withImage(
        ui::Image::named(filtered ? "explor_shaixuan.png" : "explor_noshaixuan.png"),
        ui::weakAction(this, &GodZpViewController::filterBarButtonAction)));
}

void GodZpViewController::filterBarButtonAction()
{
    filterSheet_ = std::make_shared<ui::ActionSheet>(std::nullopt, std::weak_ptr<ui::ActionSheetDelegate>(), "取消",
                                                     std::nullopt, std::vector<std::string>{"全部", "只看 女", "只看 男"});
    const auto grey = ui::Color::white(0.29);
    const std::pair<const char*, ui::Color> looks[] = {
        {"取消", grey}, {"全部", grey}, {"只看 女", ui::Color::hex(0xFF88A0)}, {"只看 男", ui::Color::hex(0x009BDD)}};
    for (const auto& [title, color] : looks) {
        // Buttons are looked up by title, so the colours stay right whatever indexes the sheet
        // gives them.
        const long index = filterSheet_->buttonIndex(title);
        filterSheet_->setButtonTitleColor(index, color);
        filterSheet_->setButtonFontSize(index, kGodZpSheetFontSize);
    }
    const long cancel = filterSheet_->cancelButtonIndex();
    const long first = filterSheet_->firstOtherButtonIndex();
    // The sheet is held by this screen, so its block keeps only a weak pointer; a strong one would
    // form a cycle. If the screen is gone when the choice arrives, nothing happens.
    filterSheet_->showInView(*view(), [weak = std::weak_ptr<ui::ViewController>(weak_from_this()), cancel, first](long index) {
        const auto self = std::static_pointer_cast<GodZpViewController>(weak.lock());
        if (!self)
            return;
        self->filterSheet_.reset();
        if (index != cancel)
            self->actionSheetClickedButtonIndex(index - first);
    });
}

void GodZpViewController::actionSheetClickedButtonIndex(long index)
{
    // Translates the sheet's order into filter values, which differ: choice 1 is women (value 2)
    // and choice 2 is men (value 1). Rows added to the sheet need an entry here and a wider range
    // check below.
    static constexpr int kFilterOfChoice[] = {All, WomenOnly, MenOnly};
    if (index < 0 || index >= 3)
        return;
    const int chosen = kFilterOfChoice[index];
    showFilterImage(chosen != All);
    // Choosing the filter already in force stops here, so the lists are not refreshed for nothing.
    if (chosen == godFilterType_)
        return;
    godFilterType_ = chosen;
    changeChildViewControllersGodFilterType();
}

void GodZpViewController::changeChildViewControllersGodFilterType()
{
    const auto& lists = pagerTabStripChildViewControllers();
    for (size_t index = 0; index < lists.size(); ++index) {
        auto list = std::dynamic_pointer_cast<CategoryGodListViewController>(lists[index]);
        if (!list)
            continue;
        list->setGodFilterType(godFilterType_);
        // Each list is marked, but only the one on screen is told to refresh now; the others just
        // carry the mark and the new filter.
        list->setShouldRefreshAfterChangeFilterType(true);
        if (static_cast<long>(index) == currentIndex())
            list->currentViewControllerBeginRefresh();
    }
}

// The last tab.

void GodZpViewController::readInfoFromRLM()
{
    const auto key = categoryKey();
    if (key.empty())
        return;
    // The number of pages is passed along with the user's token and the key, so the child screens
    // must exist before this runs.
    const auto index = KvrRecordStore::categorySelection(MySelfSingleton::sharedInstance().token(), key,
                                                         static_cast<int64_t>(pagerTabStripChildViewControllers().size()));
    // Without a stored selection the pager stays on the tab it opened with.
    if (index)
        moveToViewControllerAtIndex(static_cast<long>(*index), true);
}

void GodZpViewController::saveInfoToRLM() const
{
    const auto key = categoryKey();
    if (!key.empty())
        KvrRecordStore::saveCategorySelection(MySelfSingleton::sharedInstance().token(), key, currentIndex());
}

} // namespace kvr
