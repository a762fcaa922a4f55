/*
 * Builds the filter screen's views in code, lays them out by hand, and turns either a typed
 * nickname or the rows' choices into a pushed result list. The view model supplies option texts
 * with values at the same positions. Each row's cell is made on first use and reports taps through
 * a selectTag closure, which turns the tap into a value and stores it in the controller. Both ways
 * to a list end in pushList, so the confirm button sends what the closures stored last.
 */
#include "ViewControllers/SearchGodViewController/SearchGodViewController.h"

#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "ViewControllers/SearchedGodListViewController/SearchedGodListViewController.h"

#include "ui/Animations.h"
#include "ui/GestureRecognizer.h"
#include "ui/NavigationController.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

const ui::Color kSearchGodTheme = ui::Color::rgb(0, 185, 239);
const ui::Color kSearchGodBackground = ui::Color::rgb(248, 248, 248);

// An empty text counts as blank too, since npos only says that no character outside the set was
// found. Only ASCII blanks are in the set, so a full-width space counts as text.
bool searchGodIsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

} // namespace

// The categories are read from the cache once, here. A cache filled later does not change the
// options of a screen that already exists.
SearchGodViewController::SearchGodViewController()
    : viewModel_(KvrNestCacheManager::defaultManager().getCityCategoryCache().cityCategoryList)
{
}

void SearchGodViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(kSearchGodBackground);
    // shared_from_this needs a shared_ptr that already owns the controller, so the view must not
    // be loaded from the constructor.
    auto self = std::static_pointer_cast<SearchGodViewController>(shared_from_this());

    statusStrip_ = std::make_shared<ui::View>();
    statusStrip_->setBackgroundColor(kSearchGodTheme);
    view()->addSubview(statusStrip_);

    searchBar_ = std::make_shared<ui::SearchBar>();
    searchBar_->setPlaceholder(localizedString("Search God Nickname"));
    searchBar_->setBackgroundImage(colorimage::generateImageWithColor(ui::Color::whiteColor()));
    searchBar_->setBackgroundColor(ui::Color::whiteColor());
    searchBar_->searchField()->setBackgroundColor(ui::Color::hex(0xEDEDED));
    // The bar gets a weak pointer because the controller owns the bar, and a strong one would form
    // a cycle. The same holds for the table below.
    searchBar_->delegate = std::weak_ptr<ui::SearchBarDelegate>(self);
    view()->addSubview(searchBar_);

    cancelButton_ = std::make_shared<ui::Button>();
    cancelButton_->setTitle(localizedString("Cancel"));
    cancelButton_->titleLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    cancelButton_->setTitleColor(kSearchGodTheme);
    cancelButton_->setBackgroundColor(ui::Color::whiteColor());
    cancelButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &SearchGodViewController::cancelButtonAction));
    view()->addSubview(cancelButton_);

    separator_ = std::make_shared<ui::View>();
    separator_->setBackgroundColor(ui::Color::rgb(229, 229, 229));
    view()->addSubview(separator_);

    tableView_ = std::make_shared<ui::TableView>();
    tableView_->setBackgroundColor(kSearchGodBackground);
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    view()->addSubview(tableView_);

    confirmButton_ = std::make_shared<ui::Button>();
    confirmButton_->setTitle(localizedString("Confirm Filter"));
    confirmButton_->setBackgroundImage(colorimage::generateImageWithColor(kSearchGodTheme));
    confirmButton_->setBackgroundColor(kSearchGodTheme);
    confirmButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &SearchGodViewController::confirmButtonAction));
    view()->addSubview(confirmButton_);

    searchBackgroundView_ = std::make_shared<ui::View>();
    searchBackgroundView_->setBackgroundColor(ui::Color::lightGrayColor());
    // Alpha 0 gives the first fade-in its starting value, while hidden keeps the overlay from
    // taking taps meant for the rows. It is added last so that it lies over the table.
    searchBackgroundView_->setAlpha(0);
    searchBackgroundView_->setHidden(true);
    searchBackgroundView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        ui::weakAction(this, &SearchGodViewController::searchBackgroundViewTapAction)));
    view()->addSubview(searchBackgroundView_);
}

void SearchGodViewController::viewWillLayoutSubviews()
{
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    statusStrip_->setFrame({0, 0, width, kStripHeight});
    const double barHeight = searchBar_->sizeThatFits({width, 0}).height;
    // The button is measured before the bar is placed, because the bar gets the remaining width:
    // 320 wide with a button of 50 gives cancelLeft = 320 - 8 - 50 = 262.
    const double cancelWidth = cancelButton_->sizeThatFits({width, barHeight}).width;
    const double cancelLeft = width - 8 - cancelWidth;
    searchBar_->setFrame({0, kStripHeight, cancelLeft, barHeight});
    cancelButton_->setFrame({cancelLeft, kStripHeight, cancelWidth, barHeight});
    const double separatorBottom = kStripHeight + barHeight + 0.5;
    separator_->setFrame({0, kStripHeight + barHeight, width, 0.5});
    // In a view too short for everything the button stops at the separator instead of covering the
    // search bar. That also keeps the overlay's height from going below 0, while the table needs
    // its own max because of the extra 10.
    const double confirmTop = std::max(separatorBottom, bounds.height() - kConfirmHeight);
    confirmButton_->setFrame({0, confirmTop, width, kConfirmHeight});
    tableView_->setFrame({0, separatorBottom + 10, width, std::max(0.0, confirmTop - separatorBottom - 10)});
    searchBackgroundView_->setFrame({0, separatorBottom, width, confirmTop - separatorBottom});
}

void SearchGodViewController::viewWillAppear(bool animated)
{
    // Hiding belongs here and not in viewDidLoad, because viewWillDisappear shows the bar again
    // for the next screen, and coming back from the list must hide it anew.
    ui::ViewController::viewWillAppear(animated);
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true, true);
}

void SearchGodViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
}

// The search bar.

bool SearchGodViewController::searchBarShouldBeginEditing(ui::SearchBar& bar)
{
    // Each edit starts from an empty text, so the nickname of an earlier search is not kept.
    bar.setText("");
    // Unhidden before the fade starts, since a hidden view would show nothing of it.
    searchBackgroundView_->setHidden(false);
    ui::Animations::animate(kOverlaySeconds, [overlay = searchBackgroundView_] { overlay->setAlpha(kOverlayAlpha); });
    return true;
}

bool SearchGodViewController::searchBarShouldEndEditing(ui::SearchBar&)
{
    // The completion ignores its flag and goes by the alpha: 0 hides the overlay so that it stops
    // taking taps, while the 0.5 set by a new edit leaves it in place. It holds the overlay weakly
    // and does not need the controller.
    std::weak_ptr<ui::View> weakOverlay = searchBackgroundView_;
    ui::Animations::animate(
        kOverlaySeconds, [overlay = searchBackgroundView_] { overlay->setAlpha(0); },
        [weakOverlay](bool) {
            // Editing that began again meanwhile keeps the dimming.
            if (const auto overlay = weakOverlay.lock(); overlay && overlay->alpha() == 0)
                overlay->setHidden(true);
        });
    return true;
}

// Ending the editing leads to searchBarShouldEndEditing, which does the fading, so the tap changes
// no view itself.
void SearchGodViewController::searchBackgroundViewTapAction() { searchBar_->resignFirstResponder(); }

void SearchGodViewController::searchBarSearchButtonClicked(ui::SearchBar& bar)
{
    if (searchGodIsBlank(bar.text()))
        return;
    // These are the values of untouched rows, so the nickname alone narrows the search, whatever
    // has been picked below.
    pushList("", {""}, "", bar.text());
}

void SearchGodViewController::cancelButtonAction()
{
    searchBar_->resignFirstResponder();
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void SearchGodViewController::confirmButtonAction()
{
    // With no row touched the first three are "", {""} and "", the values of the first option in
    // each row.
    pushList(selectedGender_, selectedCategoryIdArray_, selectedLastOnlineTime_, keyword_);
}

// The arguments are taken by value and moved on, so a pushed list has its own copies and later
// taps on the rows do not alter it.
void SearchGodViewController::pushList(std::string gender, std::vector<std::string> categoryIds, std::string lastOnlineTime,
                                       std::string keyword)
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<SearchedGodListViewController>(std::move(gender), std::move(categoryIds),
                                                                                       std::move(lastOnlineTime), std::move(keyword)),
                                       true);
}

// The filter rows.

const std::shared_ptr<SearchGodGenderCell>& SearchGodViewController::searchGodGenderCell()
{
    // The cell is made on the first request and kept, so the table gets the same object, with its
    // state, each time.
    if (!searchGodGenderCell_) {
        searchGodGenderCell_ = std::make_shared<SearchGodGenderCell>();
        // The controller owns the cell and the cell owns this closure, so a strong capture would
        // keep all of them alive. weak_from_this is empty until a shared_ptr owns the controller;
        // a cell made earlier would have a closure that does nothing.
        searchGodGenderCell_->selectTag = [weak = weak_from_this()](long index) {
            const auto self = std::static_pointer_cast<SearchGodViewController>(weak.lock());
            if (!self)
                return;
            const auto& values = self->viewModel_.genderContentDictionary.valueArray;
            // The index counts from 0 here, unlike the tags of the other two rows: 1 stores "0",
            // the value beside "女". An index outside the list leaves the earlier choice.
            if (index >= 0 && static_cast<size_t>(index) < values.size())
                self->selectedGender_ = values[static_cast<size_t>(index)];
        };
    }
    return searchGodGenderCell_;
}

const std::shared_ptr<SelectCategoryCell>& SearchGodViewController::searchGodCategoryCell()
{
    if (!searchGodCategoryCell_) {
        searchGodCategoryCell_ = std::make_shared<SelectCategoryCell>();
        searchGodCategoryCell_->selectTag = [weak = weak_from_this()](const std::vector<long>& tags) {
            const auto self = std::static_pointer_cast<SearchGodViewController>(weak.lock());
            if (!self)
                return;
            const auto& ids = self->viewModel_.categoryContentDictionary.valueArray;
            // Rebuilt from the full set of tags on each call, so a deselected category drops out.
            // If no tag maps to an id, the result is an empty list and not {""}.
            self->selectedCategoryIdArray_.clear();
            // One comparison rejects both ends: a tag below kBaseTag gives a negative difference,
            // which the cast turns into a huge size_t. With kBaseTag + 2 the id at position 2 is
            // added.
            for (const long tag : tags)
                if (const auto index = static_cast<size_t>(tag - SelectCategoryCell::kBaseTag); index < ids.size())
                    self->selectedCategoryIdArray_.push_back(ids[index]);
        };
    }
    return searchGodCategoryCell_;
}

const std::shared_ptr<SelectLastOnlineTimeCell>& SearchGodViewController::searchGodLastOnlineTimeCell()
{
    if (!searchGodLastOnlineTimeCell_) {
        searchGodLastOnlineTimeCell_ = std::make_shared<SelectLastOnlineTimeCell>();
        searchGodLastOnlineTimeCell_->selectTag = [weak = weak_from_this()](long tag) {
            const auto self = std::static_pointer_cast<SearchGodViewController>(weak.lock());
            if (!self)
                return;
            const auto& values = self->viewModel_.lastOnlineTimeContentDictionary.valueArray;
            // Tag kBaseTag + 1 stores "1440", the minutes of one day; a tag outside the list
            // leaves the earlier value.
            if (const auto index = static_cast<size_t>(tag - SelectLastOnlineTimeCell::kBaseTag); index < values.size())
                self->selectedLastOnlineTime_ = values[index];
            // The raw tag is stored, not the position. Any value but 0 tells cellForRow that the
            // row has been used.
            self->viewModel_.selectedLastOnlineTimeIndex = tag;
        };
    }
    return searchGodLastOnlineTimeCell_;
}

std::shared_ptr<ui::TableViewCell> SearchGodViewController::cellForRow(ui::TableView&, ui::IndexPath path)
{
    switch (path.row) {
    case 0:
        return searchGodGenderCell();
    case 1:
        // {""} is both the starting state and the result of choosing "全部" alone, so the row is
        // configured again with position 0. With other choices the kept cell is returned as the
        // user left it.
        if (selectedCategoryIdArray_ == std::vector<std::string>{""})
            searchGodCategoryCell()->configWithItemArray(viewModel_.categoryContentDictionary.displayTextArray,
                                                         viewModel_.categoryCellTitle, {0});
        return searchGodCategoryCell();
    default:
        // Configured only until the first pick, so that a later reload does not pass option 0 over
        // the user's choice.
        if (viewModel_.selectedLastOnlineTimeIndex == 0)
            searchGodLastOnlineTimeCell()->configWithItemArray(viewModel_.lastOnlineTimeContentDictionary.displayTextArray,
                                                               viewModel_.lastOnlineTimeCellTitleText, 0);
        return searchGodLastOnlineTimeCell();
    }
}

std::optional<double> SearchGodViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // The heights were worked out once in the view model's constructor, so they do not follow a
    // later change of the screen's width.
    switch (path.row) {
    case 0:
        return viewModel_.genderCellHeight;
    case 1:
        return viewModel_.categoryCellHeight;
    default:
        return viewModel_.lastOnlineTimeHeight;
    }
}

} // namespace kvr
