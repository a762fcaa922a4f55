/*
 * Runs the editor where the user adds, drops and reorders subscribed sub-categories. viewDidLoad
 * fills two lists from the cache, and the grid draws from them: section 0 is the subscribed list,
 * framed by a fixed entry at each end, and section n is category n - 1 of the unsubscribed list.
 * Taps move an entry between the lists; a long press turns on edit mode, in which pans reorder
 * section 0. List and grid must change together, since rows index into the lists. Saving sends the
 * ids; the cache is written once the server accepts them.
 */
#include "ViewControllers/CustomCategoryViewController/CustomCategoryViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/CategoryRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Zv.h"
#include "Vender/Category/UIKit/UIAlertView/UIAlertView+Block.h"
#include "ViewControllers/CustomCategoryViewController/CustomCategoryReorder.h"

#include "ui/AlertView.h"
#include "ui/Animations.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kCustomCategoryItemHeight = 30;
// The header's top margin of 14 plus the "Finish" button's height of 22.
constexpr double kCustomCategorySubscribedHeaderHeight = 36;

double customCategoryScreenWidth() { return ui::Screen::main().bounds().width(); }

/// The height of `text` in the system font of `size` points, wrapped at the screen's width.
double customCategoryTextHeight(const std::string& text, double size)
{
    return KvrNestUtility::sizeForString(text, customCategoryScreenWidth(), ui::Font::systemFont(size)).height;
}

} // namespace

// Views.

const std::shared_ptr<ui::CollectionView>& CustomCategoryViewController::collectionView()
{
    if (!collectionView_) {
        auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
        layout->scrollDirection = ui::CollectionViewFlowLayout::ScrollDirection::Vertical;
        collectionView_ = std::make_shared<ui::CollectionView>(ui::Rect{}, layout);
        collectionView_->alwaysBounceVertical = true;
        collectionView_->setBackgroundColor(ui::Color::white(0.973));
        // shared_from_this needs a controller already owned by a shared pointer, so this getter
        // must not be called from a constructor.
        auto self = std::static_pointer_cast<CustomCategoryViewController>(shared_from_this());
        collectionView_->setDataSource(self);
        collectionView_->setDelegate(self);
        collectionView_->registerCellClass<CustomCategoryCollectionViewCell>(kCellIdentifier);
        collectionView_->registerSupplementaryView(ui::CollectionViewDataSource::SectionHeader, kHeaderIdentifier, [](const std::string& id) {
            return std::make_shared<CustomCategoryCollectionReusableView>(id);
        });
    }
    return collectionView_;
}

const std::shared_ptr<ui::Label>& CustomCategoryViewController::animationLabel()
{
    if (!animationLabel_) {
        animationLabel_ = CustomCategoryCollectionViewCell::makeItemLabel();
        animationLabel_->setBackgroundColor(ui::Color::whiteColor());
    }
    return animationLabel_;
}

const std::shared_ptr<CustomCategoryAnimatingView>& CustomCategoryViewController::customCategoryAnimatingView()
{
    if (!customCategoryAnimatingView_)
        customCategoryAnimatingView_ = std::make_shared<CustomCategoryAnimatingView>();
    return customCategoryAnimatingView_;
}

const std::shared_ptr<DashedBorderView>& CustomCategoryViewController::dashedBorderView()
{
    if (!dashedBorderView_) {
        dashedBorderView_ = std::make_shared<DashedBorderView>();
        dashedBorderView_->setBackgroundColor(ui::Color::clearColor());
        dashedBorderView_->dashLength = 4;
        dashedBorderView_->gapLength = 4;
        dashedBorderView_->lineWidth = 0.5;
        dashedBorderView_->cornerRadius = 15;
        dashedBorderView_->lineColor = ui::Color::white(0.898);
    }
    return dashedBorderView_;
}

// Strips the fixed entry at each end: [fixed, a, b, fixed] gives [a, b]. Before viewDidLoad has
// added the fixed entries the list may hold fewer than two, and the range below would then be
// invalid.
SubCityCategoryList CustomCategoryViewController::subscribedEntries() const
{
    if (subscribedSubCityCategoryList.size() < 2)
        return {};
    return {subscribedSubCityCategoryList.begin() + 1, subscribedSubCityCategoryList.end() - 1};
}

// Loading.

void CustomCategoryViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Custom Category"));
    view()->setBackgroundColor(ui::Color::white(0.973));
    // viewDidLayoutSubviews already places the grid below the top bar; an automatic inset would
    // push the content down a second time.
    automaticallyAdjustsScrollViewInsets = false;
    view()->addSubview(collectionView());
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(localizedString("Save"), [this](ui::BarButtonItem&) { saveButtonAction(); }));
    navigationItem().setLeftBarButtonItem(KvrNestUtility::getNaviBackBarButtonItem([this] { backBarButtonItemAction(); }));

    const auto cache = KvrNestCacheManager::defaultManager().getCityCategoryCache();
    const auto fixed = std::make_shared<SubCityCategory>();
    subscribedSubCityCategoryList = cache.currentCitySubscribedSubCtyCategoryList;
    // Nulls go before the fixed entries are added, so that rows match real items.
    std::erase(subscribedSubCityCategoryList, nullptr);
    // One blank object stands at both ends. It carries no name: configSubscribedCell picks the
    // text by row, and subscribedEntries keeps it out of what is saved.
    subscribedSubCityCategoryList.insert(subscribedSubCityCategoryList.begin(), fixed);
    subscribedSubCityCategoryList.push_back(fixed);
    unsubscribedSubCityCategoryList = cache.getUnsubscribedCityCategoryList();
    // Needed by unsubscribeItem, which reads every category in this list without a null check.
    std::erase(unsubscribedSubCityCategoryList, nullptr);

    isEditMode = false;
    isAnimating = false;
    dashedBorderView()->setHidden(true);
    // The border lives inside the grid, so it can take cell frames as they are and scrolls with
    // the content.
    collectionView()->addSubview(dashedBorderView());
}

void CustomCategoryViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double top = topLayoutGuideLength();
    // With a height of 600, a top bar of 64 and no bottom bar the grid is 536 high. The lower
    // bound of 0 covers a layout pass in which the bars need more than the view has.
    collectionView()->setFrame({0, top, bounds.width(), std::max(0.0, bounds.height() - top - bottomLayoutGuideLength())});
}

// The grid.

UnsubscribedCityCategory* CustomCategoryViewController::categorySection(long section) const
{
    if (section < 1 || section > static_cast<long>(unsubscribedSubCityCategoryList.size()))
        return nullptr;
    return unsubscribedSubCityCategoryList[static_cast<size_t>(section - 1)].get();
}

long CustomCategoryViewController::numberOfItems(ui::CollectionView&, long section)
{
    if (section == 0)
        return static_cast<long>(subscribedSubCityCategoryList.size());
    const auto* category = categorySection(section);
    return category ? static_cast<long>(category->subCiyCategoryList.size()) : 0;
}

std::shared_ptr<ui::CollectionViewCell> CustomCategoryViewController::cellForItem(ui::CollectionView& view, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<CustomCategoryCollectionViewCell>(view.dequeueReusableCell(kCellIdentifier, path));
    if (!cell)
        return nullptr;
    if (path.section == 0) {
        configSubscribedCell(*cell, path);
    } else if (const auto* category = categorySection(path.section)) {
        // The row is used unchecked; it is in range as long as the grid was told of every change
        // to the list, because numberOfItems reports this same size.
        const auto& entry = category->subCiyCategoryList[static_cast<size_t>(path.row)];
        // Items that are not subscribed get blocks that do nothing, so they can neither start edit
        // mode nor be dragged. A null entry shows as a blank pill.
        cell->configWithSubCityCategory(entry ? *entry : SubCityCategory(), [](ui::View&) {}, [](ui::PanGestureRecognizer&) {}, true, false);
    }
    return cell;
}

// Serves new cells and, through refreshSubscribedLooks, cells already on screen. Both fixed rows
// return early without gesture blocks; the others get blocks that depend on the current edit mode
// through their look.
void CustomCategoryViewController::configSubscribedCell(CustomCategoryCollectionViewCell& cell, ui::IndexPath path)
{
    if (path.row == 0) {
        cell.configWithUnchangeable(localizedString("Near"));
        return;
    }
    if (isFixedRow(path.row)) {
        cell.configWithUnchangeable(localizedString("NewBie"));
        return;
    }
    // The cells belong to the grid, which belongs to this controller. A strong pointer in their
    // blocks would close a cycle and keep the controller alive.
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    const auto& entry = subscribedSubCityCategoryList[static_cast<size_t>(path.row)];
    cell.configWithSubCityCategory(
        entry ? *entry : SubCityCategory(),
        [weak](ui::View& pressed) {
            if (const auto self = weak.lock())
                static_cast<CustomCategoryViewController&>(*self).enterEditMode(pressed);
        },
        [weak](ui::PanGestureRecognizer& pan) {
            const auto self = weak.lock();
            // Edit mode is tested at each event rather than when the block is made, so pans
            // outside edit mode have no effect on the list.
            if (self && static_cast<CustomCategoryViewController&>(*self).isEditMode)
                static_cast<CustomCategoryViewController&>(*self).sortCell(pan);
        },
        !isEditMode, true);
}

std::shared_ptr<ui::CollectionReusableView> CustomCategoryViewController::viewForSupplementaryElement(ui::CollectionView& view,
                                                                                                      const std::string& kind,
                                                                                                      ui::IndexPath path)
{
    auto header = std::static_pointer_cast<CustomCategoryCollectionReusableView>(
        view.dequeueReusableSupplementaryView(kind, kHeaderIdentifier, path));
    if (!header)
        return nullptr;
    if (path.section == 0) {
        configSubscribedHeader(*header);
        // Remembered so that refreshSubscribedLooks can swap the hint for the button without a
        // reload.
        subscribedHeader_ = header;
    } else if (const auto* category = categorySection(path.section)) {
        // The first category section alone carries the "Unsubscribed" title for all that follow.
        header->configWithUnsubscribedCityCategory(*category, path.section == 1);
    }
    return header;
}

void CustomCategoryViewController::configSubscribedHeader(CustomCategoryCollectionReusableView& header)
{
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    header.configWithConfirmButtonActionBlock(
        [weak](ui::Button&) {
            const auto self = weak.lock();
            if (!self)
                return;
            auto& editor = static_cast<CustomCategoryViewController&>(*self);
            // "Finish" ends edit mode but saves nothing. The reload brings back the Subscribed
            // look and the hint, both chosen from the flag, so the flag must change first.
            editor.isEditMode = false;
            editor.collectionView()->reloadData();
        },
        isEditMode);
}

// Sizes.

std::optional<ui::Size> CustomCategoryViewController::sizeForItem(ui::CollectionView&, ui::IndexPath)
{
    // Five items to a row, with 30 points left over for the gaps: a screen 375 wide gives (375 -
    // 30) / 5 = 69.
    return ui::Size{(customCategoryScreenWidth() - 30) / 5, kCustomCategoryItemHeight};
}

std::optional<double> CustomCategoryViewController::minimumLineSpacingForSection(ui::CollectionView& view, long section)
{
    // A category with no items left gets no spacing, so it takes up no height between its
    // neighbours.
    return section >= 1 && numberOfItems(view, section) == 0 ? 0 : 5;
}

// Must agree with the header's own layout. The texts measured here are samples that are never
// shown; only their height counts.
std::optional<ui::Size> CustomCategoryViewController::referenceSizeForHeader(ui::CollectionView& view, long section)
{
    const double width = customCategoryScreenWidth();
    if (section == 0)
        return ui::Size{width, kCustomCategorySubscribedHeaderHeight};
    const bool hasItems = numberOfItems(view, section) > 0;
    if (section == 1) {
        const double title = customCategoryTextHeight("未订阅第一栏", 14) + 14;
        return ui::Size{width, hasItems ? title + 10 + customCategoryTextHeight("游戏", 14) : title};
    }
    // The collapsed title takes no room, so the gap of 10 and the name are all there is. An empty
    // category loses its header altogether.
    return ui::Size{width, hasItems ? customCategoryTextHeight("未订阅第N栏", 12) + 10 : 0};
}

std::optional<ui::Size> CustomCategoryViewController::referenceSizeForFooter(ui::CollectionView&, long)
{
    return ui::Size{customCategoryScreenWidth(), 0};
}

// Taps.

void CustomCategoryViewController::didSelectItem(ui::CollectionView&, ui::IndexPath path)
{
    categoryIsChanged = true;
    // While a flight runs its sub-category shows on both sides; every tap waits for it to land.
    if (isAnimating)
        return;
    if (path.section == 0)
        unsubscribeItem(path.row);
    else
        subscribeItem(path);
}

// Moves the item back to the category whose id is its parent's. An item with no parent id, or
// whose category is not in the list, stays subscribed; erasing it would lose it from both sides.
void CustomCategoryViewController::unsubscribeItem(long row)
{
    if (row < 0 || row >= static_cast<long>(subscribedSubCityCategoryList.size()) || isFixedRow(row))
        return;
    // A copy of the shared pointer, not a reference, because the list element is erased further
    // down.
    const auto entry = subscribedSubCityCategoryList[static_cast<size_t>(row)];
    if (!entry || !entry->parent_cat_id)
        return;
    const auto home = std::find_if(unsubscribedSubCityCategoryList.begin(), unsubscribedSubCityCategoryList.end(),
                                   [&entry](const auto& category) { return category->cityCategoryId == entry->parent_cat_id; });
    if (home == unsubscribedSubCityCategoryList.end())
        return;
    (*home)->addSubCityCategory(entry);
    subscribedSubCityCategoryList.erase(subscribedSubCityCategoryList.begin() + row);
    collectionView()->reloadData();
}

// Starts the move into the subscribed list; flightLanded finishes it. In between the entry is in
// both lists on purpose, so that the tapped cell still has a frame to fly from.
void CustomCategoryViewController::subscribeItem(ui::IndexPath path)
{
    const auto* category = categorySection(path.section);
    if (!category || path.row < 0 || path.row >= static_cast<long>(category->subCiyCategoryList.size()))
        return;
    const auto subCategory = category->subCiyCategoryList[static_cast<size_t>(path.row)];
    if (!subCategory)
        return;
    // Blocks further taps until the landing. Another change meanwhile could shift the rows and
    // make the stored path point at a different item.
    isAnimating = true;
    // Goes in before the closing fixed entry: [fixed, a, fixed] becomes [fixed, a, b, fixed].
    subscribedSubCityCategoryList.insert(subscribedSubCityCategoryList.end() - 1, subCategory);
    const auto& grid = collectionView();
    grid->reloadSections({0});

    const auto& label = animationLabel();
    // Read after section 0 has been reloaded, since an added item can start a new row there and
    // move the sections below it.
    label->setFrame(grid->frameForItem(path).value_or(ui::Rect{}));
    label->setText(subCategory->cat_name.value_or(""));
    grid->addSubview(label);
    // The new entry is the last but one: with 4 entries it is row 2.
    const auto landing = grid->frameForItem({0, static_cast<long>(subscribedSubCityCategoryList.size()) - 2});
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // With no frame for the landing place the label stays where it is. The completion holds the
    // entry itself and a weak controller, so it does nothing once the screen is gone.
    ui::Animations::animate(
        kFlightSeconds, [&label, landing] { label->setCenter(landing ? landing->center() : label->center()); },
        [weak, path, subCategory](bool) {
            if (const auto self = weak.lock())
                static_cast<CustomCategoryViewController&>(*self).flightLanded(path, subCategory);
        });
}

void CustomCategoryViewController::flightLanded(ui::IndexPath path, const std::shared_ptr<SubCityCategory>& subCategory)
{
    animationLabel()->removeFromSuperview();
    // The list shrinks before the grid is told, so that numberOfItems already gives the new count
    // when the item is deleted.
    if (auto* category = categorySection(path.section))
        category->removeSubCityCategory(*subCategory);
    collectionView()->deleteItems({path});
    isAnimating = false;
}

// Edit mode and dragging.

void CustomCategoryViewController::enterEditMode(ui::View& pressed)
{
    const auto& grid = collectionView();
    const ui::View* at = &pressed;
    // The block reports the label, so the search climbs through the superviews until it meets a
    // cell. If there is none, or the grid has no path for it, edit mode stays off.
    while (at && !dynamic_cast<const ui::CollectionViewCell*>(at))
        at = at->superview();
    const auto path = at ? grid->indexPathForCell(static_cast<const ui::CollectionViewCell*>(at)) : std::nullopt;
    if (!path)
        return;
    isEditMode = true;
    panIndexPath = *path;
    // Hands the pressed item to the drag that may follow with the same finger; sortCell then skips
    // its own lookup.
    usePanIndexPath = true;
    refreshSubscribedLooks();
}

void CustomCategoryViewController::refreshSubscribedLooks()
{
    // The cells stay where they are, so a finger on one of them can go on to drag it.
    const auto& grid = collectionView();
    // Cells off screen need no change here, as cellForItem configures them with the new mode when
    // they appear.
    for (const auto& path : grid->indexPathsForVisibleItems())
        if (path.section == 0)
            if (auto cell = std::dynamic_pointer_cast<CustomCategoryCollectionViewCell>(grid->cellForItem(path)))
                configSubscribedCell(*cell, path);
    if (const auto header = subscribedHeader_.lock())
        configSubscribedHeader(*header);
}

// Handles each event of a drag in a fixed order: find the item, start on Began, follow the finger,
// swap when a slot is captured, and settle at the end. panIndexPath is the item's current row
// throughout and must move with each swap.
void CustomCategoryViewController::sortCell(ui::PanGestureRecognizer& pan)
{
    using State = ui::GestureRecognizer::State;
    const auto& grid = collectionView();
    if (!usePanIndexPath) {
        // Later drags in edit mode need no long press, so the item is found from the pan's view,
        // which is the cell it was added to.
        const auto path = grid->indexPathForCell(dynamic_cast<const ui::CollectionViewCell*>(pan.view()));
        if (!path)
            return;
        panIndexPath = *path;
    }
    const auto cell = grid->cellForItem(panIndexPath);
    if (!cell || panIndexPath.section != 0 || panIndexPath.row >= static_cast<long>(subscribedSubCityCategoryList.size()))
        return;
    const auto& entry = subscribedSubCityCategoryList[static_cast<size_t>(panIndexPath.row)];
    const auto& floating = customCategoryAnimatingView();
    // The drag counts as running while the floating pill is in the grid: beginDrag puts it there
    // and endDrag takes it out. Events that reach this point without it are dropped.
    if (pan.state() == State::Began)
        beginDrag(*cell, entry ? *entry : SubCityCategory());
    else if (floating->superview() != grid.get())
        return;  // no drag of this item is under way

    const auto moved = pan.translationInView(grid.get());
    // The hidden cell moves as well, because its centre is what the slots are tested against; the
    // pill just copies it.
    cell->setCenter({cell->center().x + moved.x, cell->center().y + moved.y});
    floating->setCenter(cell->center());
    // Makes each event carry the step since the last one. For a finger that has gone 5 and then 8
    // points, the cell moves 5 + 3 = 8; without the reset it would move 5 + 8 = 13.
    pan.setTranslation({0, 0});

    if (const auto row = customCategoryDropRow(cell->center(), cellAttributesArray, panIndexPath.row)) {
        const ui::IndexPath target{0, *row};
        // Moving row 1 to row 3 turns [fixed, a, b, c, fixed] into [fixed, b, c, a, fixed]. The
        // list changes before the grid, and panIndexPath after both, so the next event finds the
        // item at its new row.
        moveByNeighbourSwaps(subscribedSubCityCategoryList, panIndexPath.row, *row);
        grid->moveItem(panIndexPath, target);
        panIndexPath = target;
        // The dashed outline marks the slot where the item would now settle.
        dashedBorderView()->setFrame(cellAttributesArray[static_cast<size_t>(*row)].frame);
    }
    // A pan the system cancels, or one that fails while running, ends as a released one does.
    if (pan.state() == State::Ended || pan.state() == State::Cancelled || pan.state() == State::Failed)
        if (const auto settled = grid->cellForItem(panIndexPath))
            endDrag(*settled);
}

void CustomCategoryViewController::beginDrag(ui::CollectionViewCell& cell, const SubCityCategory& entry)
{
    const auto& grid = collectionView();
    grid->setContentOffset(grid->contentOffset(), false);
    // The cell's pan runs together with the grid's scrolling, so the content would slide away
    // under the dragged item if scrolling stayed on.
    grid->setScrollEnabled(false);
    // The slots are recorded once, before anything moves. They hold for the whole drag because all
    // items have the same size and reordering changes only which entry sits in a slot. sortCell
    // indexes this array by row, so its order must be the row order.
    cellAttributesArray.clear();
    for (long row = 0; row < grid->numberOfItems(0); ++row)
        if (const auto attributes = grid->layoutAttributesForItem({0, row}))
            cellAttributesArray.push_back(*attributes);
    const auto& border = dashedBorderView();
    if (border->isHidden()) {
        border->setFrame(cell.frame());
        border->setHidden(false);
    }
    const auto& floating = customCategoryAnimatingView();
    floating->setFrame(cell.frame());
    floating->setText(entry.cat_name.value_or(""));
    grid->addSubview(floating);
    // The cell is hidden, not removed: it still carries the pan and the position, while the pill
    // and the outline are what the user sees.
    cell.setHidden(true);
}

// Undoes beginDrag. The cell is put at its slot's centre before it is shown again, so it does not
// appear where the finger left it.
void CustomCategoryViewController::endDrag(ui::CollectionViewCell& cell)
{
    const auto& grid = collectionView();
    if (const auto slot = grid->layoutAttributesForItem(panIndexPath))
        cell.setCenter(slot->center());
    customCategoryAnimatingView()->removeFromSuperview();
    cell.setHidden(false);
    // The path from the long press serves one drag; the next pan has to look up its own cell.
    usePanIndexPath = false;
    grid->setScrollEnabled(true);
    dashedBorderView()->setHidden(true);
}

// Saving and leaving.

void CustomCategoryViewController::saveButtonAction() { setSubscribeRequest(); }

void CustomCategoryViewController::setSubscribeRequest()
{
    // A snapshot that travels with the request, so that edits made while it runs do not reach the
    // cache as if the server had accepted them.
    const auto saved = subscribedEntries();
    subscribedCategoryIdList.clear();
    // The ids go out in display order: entries with ids 5 and 7 give ["5", "7"]. An entry without
    // an id still adds an empty string.
    for (const auto& entry : saved)
        subscribedCategoryIdList.push_back(entry ? entry->cat_id.value_or("") : std::string());
    auto request = std::make_shared<SetSubscribeRequest>(MySelfSingleton::sharedInstance().token(), subscribedCategoryIdList);
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    request->start(
        [weak, saved](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                static_cast<CustomCategoryViewController&>(*self).subscribeArrived(done, saved);
        },
        [](const std::shared_ptr<net::Request>&) {});
}

void CustomCategoryViewController::subscribeArrived(const std::shared_ptr<net::Request>& request, const SubCityCategoryList& saved)
{
    const auto reply = KvrResult::of(*request);
    // A refused save shows the server's message for 1.5 seconds and leaves the screen open with
    // the edits intact.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 1.5);
        return;
    }
    auto& caches = KvrNestCacheManager::defaultManager();
    // The update is made on a local copy, so archiveCityCategoryCache has to follow for it to be
    // kept.
    auto cache = caches.getCityCategoryCache();
    cache.updateCurrentCitySubscribedSubCtyCategoryList(saved);
    caches.archiveCityCategoryCache(cache);
    // The caller hears of the new list after the cache holds it and before the screen goes.
    if (completeBlock)
        completeBlock(SubCityCategoryList(saved));
    leave();
}

void CustomCategoryViewController::backBarButtonItemAction()
{
    // With no changes noted there is nothing to ask, and the screen closes at once.
    if (!categoryIsChanged) {
        leave();
        return;
    }
    auto alert = std::make_shared<ui::AlertView>("提醒", "是否保存?", std::weak_ptr<ui::AlertViewDelegate>(), localizedString("Cancel"),
                                                 std::vector<std::string>{localizedString("Save")});
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    blockalert::showAlertViewWithBlock(*alert, [weak](long buttonIndex) {
        const auto self = weak.lock();
        if (!self)
            return;
        auto& editor = static_cast<CustomCategoryViewController&>(*self);
        // Button 0 is "Cancel", which leaves without saving, and button 1 is "Save". Saving does
        // not leave from here: subscribeArrived does that after a successful reply, so a refused
        // save keeps the user on the screen.
        if (buttonIndex == 1)
            editor.setSubscribeRequest();
        else
            editor.leave();
    });
}

void CustomCategoryViewController::leave()
{
    // Without a navigation controller there is no stack to pop, and the call does nothing.
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace kvr
