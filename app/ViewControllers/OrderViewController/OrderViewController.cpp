/*
 * Builds the order form's table and floating button, keeps the choices made in it, and opens the
 * sheet or screen for each choice. viewDidLoad runs initUI, which sets the starting state and
 * fetches the categories, and then restoreLastOrder, which overwrites that state with the saved
 * one. A tap passes through selectRow to a picker sheet or a place screen, whose callback stores
 * the choice in a member and reloads the table or one row. cellForRow draws from those members, so
 * they must be set before a reload. hideAddress_ decides whether the place row exists and whether
 * a place counts.
 */
#include "ViewControllers/OrderViewController/OrderViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/CategoryRequests.h"
#include "Models/Records/KvrRecordStore.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/OrderChoosePOIViewController/OrderChoosePOIViewController.h"
#include "ViewControllers/OrderViewController/OrderGenderCell.h"
#include "ViewControllers/OrderViewController/RidiroPriceCell.h"
#include "ViewControllers/SelectFavoritePOIViewController/SelectFavoritePOIViewController.h"
#include "DateFormatterUtil.h"

#include "foundation/TextValue.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"
#include "ui/Window.h"

#include <algorithm>

namespace kvr {
namespace {

constexpr double kOrderFormRowHeight = 48;
constexpr double kButtonInset = 11;
constexpr double kOrderButtonHeight = 40;

// Only "1" means online. A category with another value is treated as offline, so it gets the place
// row and its favourites are loaded.
bool isOnline(const SubCityCategory& category) { return category.is_online == "1"; }

/// Adds a picker sheet to the main window and shows it, unless it is on screen already.
bool openSheet(KvrPickerSheet& sheet)
{
    // The sheet goes into the window instead of the form's view, so it also covers the navigation
    // bar. Without a window nothing is shown and the result is false.
    const auto& window = AppDelegate::shared().window();
    if (sheet.isOnScreen() || !window)
        return false;
    // shared_from_this needs the sheet to be owned by a shared_ptr already, which holds for the
    // sheets that madeOnce creates.
    window->addSubview(sheet.shared_from_this());
    sheet.show();
    return true;
}

// Builds a sheet at its first use and keeps it in the member passed by reference. Later calls
// return the same sheet, so data given to it earlier, such as the levels from offerLevels, is
// still there when it opens.
template <class Sheet>
const std::shared_ptr<Sheet>& madeOnce(std::shared_ptr<Sheet>& sheet)
{
    if (!sheet) {
        sheet = Sheet::initWithFrame(ui::Screen::main().bounds());
        sheet->setBackgroundColor(ui::Color::blackColor().withAlpha(0.5));
    }
    return sheet;
}

} // namespace

// The order of orderGenderList_ must match the buttons of OrderGenderCell, because the cell
// reports only an index: button 0 gives type "2", button 1 gives "0" and button 2 gives "1". The
// list is declared before selectedOrderGender_ in the class, so it is filled when front() is read.
// The scope's functions read the city and the category when called, so they follow later choices.
OrderViewController::OrderViewController()
    : orderGenderList_{{"2", localizedString("All")}, {"0", localizedString("Female")}, {"1", localizedString("Male")}},
      selectedOrderGender_(orderGenderList_.front()),
      favorites_(std::make_shared<OrderFavoritePlaces>(OrderFavoritePlaces::Scope{
          [] { return AppDelegate::shared().displayCity(); },
          [this] { return selectedSubCityCategory_ ? selectedSubCityCategory_->cat_id.value_or("") : std::string(); },
          [this] { return view().get(); },
          [this] {
              // The favourites decide how the place row looks, so it is redrawn, but only while
              // that row is part of the table.
              if (!hideAddress_)
                  reloadRow(PlaceRow);
          },
          true, nullptr}))
{
}

// ---- State and building ----

const std::shared_ptr<CreateOrderLocaleCell>& OrderViewController::localCell()
{
    if (!localCell_)
        localCell_ = std::make_shared<CreateOrderLocaleCell>(ui::TableViewCellStyle::Subtitle, "");
    return localCell_;
}

const std::shared_ptr<OnePickerView>& OrderViewController::categoryPickerView() { return madeOnce(categoryPickerView_); }

const std::shared_ptr<SelectRankPickerView>& OrderViewController::rankPickerView() { return madeOnce(rankPickerView_); }

const std::shared_ptr<OrderSelectTimeAndDurationView>& OrderViewController::orderSelectTimeAndDurationView()
{
    return madeOnce(orderSelectTimeAndDurationView_);
}

void OrderViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    initUI();
    // Must follow initUI: it searches the category list read there and replaces the gender and
    // hideAddress_ values that initUI resets.
    restoreLastOrder();
}

void OrderViewController::initUI()
{
    // The rows start under the bar, which the form's navigation keeps translucent.
    edgesForExtendedLayout = ui::RectEdge::None;
    navigationItem().setLeftBarButtonItem(
        KvrNestUtility::getOrderVCLeftBarButtonItemWithTitle(localizedString("Cancel"), ui::weakAction(this, &OrderViewController::dismiss)));
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->separatorInset = ui::EdgeInsets{};
    // A header of almost no height takes the place of the blank space that a grouped table puts
    // above its first section by default.
    tableView_->setTableHeaderView(std::make_shared<ui::View>(ui::Rect{{0, 0}, {0, 0.01}}));
    // shared_from_this works only once a shared_ptr owns the form, so this can't move to the
    // constructor. The dynamic cast goes sideways from the view controller base to the table
    // interface.
    tableView_->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
    tableView_->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
    // Just the gender and price cells are registered for dequeuing. The other rows use one cell
    // each, held in a member.
    tableView_->registerCell(OrderGenderCell::kReuseIdentifier, [](const std::string& id) {
        return std::make_shared<OrderGenderCell>(ui::TableViewCellStyle::Default, id);
    });
    tableView_->registerCell(RidiroPriceCell::kReuseIdentifier, [](const std::string& id) {
        return std::make_shared<RidiroPriceCell>(ui::TableViewCellStyle::Default, id, nullptr);
    });
    view()->addSubview(tableView_);
    tableView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });

    // The button is added after the table, so it is drawn above the rows.
    orderButton_ = std::make_shared<ui::Button>();
    orderButton_->setTitle(kOrderButtonTitle);
    orderButton_->setTitleColor(ui::Color::whiteColor());
    orderButton_->setBackgroundColor(themeColor());
    orderButton_->setCornerRadius(5);
    orderButton_->setClipsToBounds(true);
    orderButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &OrderViewController::orderButtonAction));
    view()->addSubview(orderButton_);
    // Right and bottom offsets are negative because they are measured from the parent's far edges.
    // With an inset of 11 and a height of 40, the button covers the strip from 11 to 51 points
    // above the bottom.
    orderButton_->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kButtonInset);
        make.right().bottom().equalToSuperview().offset(-kButtonInset);
        make.height().equalTo(kOrderButtonHeight);
    });

    selectTimeDataModel_ = SelectTimeDataModel();
    meno_.clear();
    selectedOrderGender_ = orderGenderList_.front();
    // The cached list is used as it is; the server is asked only when the cache gives nothing.
    allSubCityCategoryList_ = KvrNestCacheManager::defaultManager().getCityCategoryCache().getAllSubCityCategoryList();
    if (allSubCityCategoryList_.empty())
        loadCategoryList();
    // Without a category there is no place to ask for, so the table starts with five rows. An
    // offline category, restored or chosen, brings the sixth.
    hideAddress_ = true;
}

void OrderViewController::loadCategoryList()
{
    auto request = std::make_shared<GetCityCategoryListRequest>(MySelfSingleton::sharedInstance().token(),
                                                                AppDelegate::shared().displayCity());
    request->start(ui::weakCall(this, &OrderViewController::categoryListArrived), nullptr);
}

void OrderViewController::categoryListArrived(const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    // A refused reply leaves the form without categories to offer, so the message is shown with
    // dismiss as its follow-up action.
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5, ui::weakAction(this, &OrderViewController::dismiss));
        return;
    }
    // The reply goes through the cache manager first, and the form takes its flat list of
    // subcategories from the cache that comes back, the same shape that initUI reads.
    const auto cache = KvrNestCacheManager::defaultManager().storeCityCategoryList(GetCityCategoryListRequest::cityCategoriesOf(reply.result),
                                                                                   AppDelegate::shared().displayCity());
    allSubCityCategoryList_ = cache.getAllSubCityCategoryList();
}

void OrderViewController::restoreLastOrder()
{
    // Restores in a fixed order: the category comes first because the saved level is looked up
    // among that category's levels. Each part is optional, and one that no longer matches a
    // current option leaves the starting value in place.
    const auto record = KvrRecordStore::orderDefaults(MySelfSingleton::sharedInstance().token());
    if (!record)
        return;
    if (const auto& category = record->userOrderCategoryDefaultsRLM) {
        // The saved record only supplies the id. The object kept is the one from the current list,
        // so its levels and online flag are current too. Null entries in the list are skipped.
        const auto found = std::find_if(allSubCityCategoryList_.begin(), allSubCityCategoryList_.end(),
                                        [&](const auto& sub) { return sub && sub->cat_id == category->categoryID; });
        if (found != allSubCityCategoryList_.end()) {
            selectedSubCityCategory_ = *found;
            // Sets the default level first, which the saved level below may replace. With keys
            // "1", "2", "3", default "2" and saved "3", selectLevel_ is first "2", then "3", and
            // the wheel turns to index 2.
            offerLevels(**found, false);
        }
    }
    if (const auto& gender = record->userOrderGenderDefaultsRLM) {
        const auto found = std::find_if(orderGenderList_.begin(), orderGenderList_.end(),
                                        [&](const OrderGender& option) { return option.genderType == gender->genderType; });
        if (found != orderGenderList_.end())
            selectedOrderGender_ = *found;
    }
    if (selectedSubCityCategory_ && record->userOrderLevelDefaultsRLM) {
        const auto& levels = selectedSubCityCategory_->search_level;
        // The loop has no early exit, so if two levels share the saved key the later one is kept.
        // Without a match the default level from offerLevels stays.
        for (std::size_t index = 0; index < levels.size(); ++index) {
            if (levels[index] && levels[index]->key == record->userOrderLevelDefaultsRLM->key) {
                selectLevel_ = levels[index];
                rankPickerView()->selectAtIndex(static_cast<long>(index));
            }
        }
    }
    // A missing or blank name means that no place was saved. A place is restored even under an
    // online category, where hasPlace ignores it because hideAddress_ is true.
    if (const auto& poi = record->userOrderPOIDefaultsRLM; poi && !poi->poiName.value_or("").empty()) {
        KVRMapPOI place;
        place.name = *poi->poiName;
        place.address = poi->poiAddress.value_or("");
        place.location = coordinateFromTexts(poi->poiLatitude, poi->poiLongitude);
        kvrMapPOIViewModel_ = std::make_shared<KVRMapPOIViewModel>(place);
    }
    // Runs after the category is restored. An online category, or none, leaves hideAddress_ at the
    // true set by initUI.
    if (selectedSubCityCategory_ && !isOnline(*selectedSubCityCategory_))
        hideAddress_ = false;
}

void OrderViewController::offerLevels(const SubCityCategory& category, bool preselectDefault)
{
    // The picker gets the new levels and reloads before any selectAtIndex, because the index
    // counts positions in the new list.
    const auto& picker = rankPickerView();
    picker->setDataSource(category.search_level);
    picker->pickerViewReloadDatas();
    const auto& levels = category.search_level;
    // The first level marked "1" wins. If none is marked, selectLevel_ becomes null and the row
    // shows its prompt, and the order button then opens the level picker instead of publishing.
    const auto fallback = std::find_if(levels.begin(), levels.end(), [](const auto& level) { return level && level->is_default == "1"; });
    selectLevel_ = fallback == levels.end() ? nullptr : *fallback;
    if (preselectDefault && fallback != levels.end())
        picker->selectAtIndex(static_cast<long>(fallback - levels.begin()));
}

void OrderViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Covers the restored category at the first appearance and refreshes the favourites after a
    // return from a pushed screen. Online categories have no place row, so they need no
    // favourites.
    if (selectedSubCityCategory_ && !isOnline(*selectedSubCityCategory_))
        getFavoriteList();
}

void OrderViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    tableView_->separatorInset = ui::EdgeInsets{};
}

void OrderViewController::dismiss()
{
    if (auto* navigation = navigationController())
        navigation->dismissViewController(false);
}

// ---- The table ----

long OrderViewController::numberOfRows(ui::TableView&, long) { return hideAddress_ ? 5 : 6; }

std::optional<double> OrderViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    // The price row has height 0 but still counts as a row, so the time row stays at index 4 and
    // the place row at index 5, as the Row values require.
    switch (path.row) {
    case GenderRow:
        return OrderGenderCell::kHeight;
    case PriceRow:
        return 0;
    default:
        return kOrderFormRowHeight;
    }
}

void OrderViewController::fillValue(CreatOrderCell& cell, const std::string& title, const std::optional<std::string>& value,
                                    const std::string& prompt)
{
    cell.titleLabel()->setText(title);
    // Chosen means that a value is present, even an empty one. A category without a name therefore
    // shows a blank in the chosen style and not the prompt, which is why callers turn a missing
    // name into "".
    const bool chosen = value.has_value();
    cell.subTitle()->setText(chosen ? *value : prompt);
    cell.subTitle()->setTextColor(chosen ? themeColor() : ui::Color::white(0.608));
    cell.subTitle()->setFont(chosen ? KvrNestUtility::getFontForDeviceSize() : ui::Font::systemFont(14));
}

std::shared_ptr<ui::TableViewCell> OrderViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // Rows that break out of the switch get the arrow below. The gender and price rows return
    // early and so have none.
    std::shared_ptr<ui::TableViewCell> cell;
    switch (path.row) {
    case CategoryRow:
        if (!categoryCell_)
            categoryCell_ = std::make_shared<CreatOrderCell>(ui::TableViewCellStyle::Subtitle, "");
        fillValue(*categoryCell_, "品类",
                  selectedSubCityCategory_ ? selectedSubCityCategory_->cat_name.value_or("") : std::optional<std::string>(),
                  localizedString("Choose category"));
        cell = categoryCell_;
        break;
    case LevelRow:
        if (!levelCell_)
            levelCell_ = std::make_shared<RidIroLevelCell>(ui::TableViewCellStyle::Subtitle, "");
        fillValue(*levelCell_, "等级", selectLevel_ ? selectLevel_->value.value_or("") : std::optional<std::string>(), "选择等级");
        cell = levelCell_;
        break;
    case GenderRow:
        return genderCell(table);
    case PriceRow: {
        auto price = table.dequeueReusableCell(RidiroPriceCell::kReuseIdentifier, path);
        // The row has height 0, so without clipping the cell's content would be drawn over its
        // neighbours.
        price->setClipsToBounds(true);
        return price;
    }
    case TimeRow: {
        if (!timeCell_)
            timeCell_ = std::make_shared<CreatOrderCell>(ui::TableViewCellStyle::Subtitle, "");
        // Without a duration the begin time stands alone, otherwise both are joined with the unit.
        // The same text serves as value and as prompt, so before a choice the model's starting
        // text appears in grey.
        const auto& time = selectTimeDataModel_;
        const auto text = time.durationString().empty()
                              ? time.beginTimeSting()
                              : DateFormatterUtil::formatterOrderBeginTime(time.beginTimeSting(), time.durationString(), time.unitString());
        fillValue(*timeCell_, "时间", isChooseTime_ ? std::optional(text) : std::nullopt, text);
        cell = timeCell_;
        break;
    }
    default:
        cell = placeCell();
        break;
    }
    // The cells are kept between reloads, so the arrow is created once per cell and not again at
    // each reload.
    if (!cell->accessoryView())
        cell->setAccessoryView(std::make_shared<ui::ImageView>(ui::Image::named("gray_right_arrow")));
    // Asked again at each draw of the place row, so the reload that follows a change in the
    // favourites also updates the favourite button.
    if (path.row == PlaceRow)
        localCell()->configUIShouldUseFavoriteButton(haveFavorite());
    return cell;
}

std::shared_ptr<ui::TableViewCell> OrderViewController::placeCell()
{
    const auto& cell = localCell();
    cell->titleLabel()->setText("地点");
    // A place without a name counts as not chosen here, so the prompt is shown even though the
    // view model exists.
    const bool chosen = kvrMapPOIViewModel_ && kvrMapPOIViewModel_->vurnShopNameText;
    cell->subTitle()->setText(chosen ? *kvrMapPOIViewModel_->vurnShopNameText : "选择地点");
    cell->subTitle()->setTextColor(chosen ? themeColor() : ui::Color::white(0.608));
    cell->subTitle()->setFont(chosen ? KvrNestUtility::getFontForDeviceSize() : ui::Font::systemFont(14));
    cell->setSelectFavoriteBlock(ui::weakAction(this, &OrderViewController::showFavoritePlaces));
    return cell;
}

std::shared_ptr<ui::TableViewCell> OrderViewController::genderCell(ui::TableView& table)
{
    auto cell = std::dynamic_pointer_cast<OrderGenderCell>(table.dequeueReusableCell(OrderGenderCell::kReuseIdentifier, {0, GenderRow}));
    cell->textLabel()->setText("性别");
    cell->textLabel()->setTextColor(ui::Color::blackColor());
    cell->textLabel()->setTextAlignment(ui::TextAlignment::Left);
    cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
    // selectedOrderGender_ is always taken from this list, so the search finds it and the index is
    // 0, 1 or 2. Type "0" is found at 1, which is the "女" button.
    const auto chosen = std::find_if(orderGenderList_.begin(), orderGenderList_.end(), [&](const OrderGender& option) {
        return option.genderType == selectedOrderGender_.genderType;
    });
    cell->setSelectedGender(chosen - orderGenderList_.begin());
    // The form owns the table, which holds the cell, so a strong pointer in the cell's callback
    // would form a cycle and keep the form alive.
    const std::weak_ptr<ui::ViewController> weak = weak_from_this();
    cell->selectedTag = [weak](long index) {
        auto self = std::static_pointer_cast<OrderViewController>(weak.lock());
        // The index is checked against the list before use. No reload follows, because the cell
        // has already marked the tapped button.
        if (self && index >= 0 && index < static_cast<long>(self->orderGenderList_.size()))
            self->selectedOrderGender_ = self->orderGenderList_[static_cast<std::size_t>(index)];
    };
    return cell;
}

void OrderViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath)
{
    cell.separatorInset = ui::EdgeInsets{};
}

void OrderViewController::reloadRow(Row row)
{
    // Row numbers count from 0, so with five rows the place row fails the test 5 < 5 and is
    // skipped; with six it passes. The table is null until initUI has run.
    if (tableView_ && row < numberOfRows(*tableView_, 0))
        tableView_->reloadRows({{0, row}}, ui::TableViewRowAnimation::None);
}

// ---- Taps ----

void OrderViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    selectRow(static_cast<Row>(path.row));
}

void OrderViewController::selectRow(Row row)
{
    // Also the entry point for the order button, which opens the first missing choice this way.
    // The category test must stay ahead of the switch: showTimePicker and pushPlaceChooser use
    // selectedSubCityCategory_ without checking it.
    if (row == CategoryRow || !selectedSubCityCategory_) {
        showCategoryPickerViewWithTableView();
        return;
    }
    switch (row) {
    case LevelRow:
        showRankPickerViewWithTableView();
        break;
    case PlaceRow:
        pushPlaceChooser();
        break;
    case TimeRow:
        showTimePicker();
        break;
    // The gender row is handled by its own buttons and the price row has no height, so neither
    // opens anything.
    default:
        break;
    }
}

void OrderViewController::showCategoryPickerViewWithTableView()
{
    auto& picker = *categoryPickerView();
    // Checked before the callback is replaced, so a sheet that is already open is left untouched.
    if (picker.isOnScreen())
        return;
    picker.selectedSubCityCategory = ui::weakCall(this, &OrderViewController::chooseCategory);
    openSheet(picker);
}

void OrderViewController::showRankPickerViewWithTableView()
{
    // The sheet needs no data here: offerLevels filled it when the category was chosen or
    // restored.
    auto& picker = *rankPickerView();
    if (picker.isOnScreen())
        return;
    picker.selectedRank = ui::weakCall(this, &OrderViewController::chooseLevel);
    openSheet(picker);
}

void OrderViewController::showTimePicker()
{
    auto& picker = *orderSelectTimeAndDurationView();
    if (picker.isOnScreen())
        return;
    // The sheet outlives a change of category, so the unit is handed over at each opening.
    picker.setUnitText(selectedSubCityCategory_->unit.value_or(""));
    picker.selected = ui::weakCall(this, &OrderViewController::chooseTime);
    openSheet(picker);
}

void OrderViewController::pushPlaceChooser()
{
    const auto& category = *selectedSubCityCategory_;
    // The category's keyword and type code go to the screen along with the city. A place picked
    // there comes back through choosePlace, as does one picked from the favourites.
    auto chooser = std::make_shared<OrderChoosePOIViewController>(
        "地点", category.poi_keyword.value_or(""), category.cat_id.value_or(""), category.poi_type_code.value_or(""),
        AppDelegate::shared().displayCity(), ui::weakCall(this, &OrderViewController::choosePlace), favoriteArray());
    if (auto* navigation = navigationController())
        navigation->pushViewController(chooser, true);
}

void OrderViewController::showFavoritePlaces()
{
    // The test comes first because favoriteArray is dereferenced for the call.
    if (haveFavorite())
        SelectFavoritePOIViewController::presentOver(*this, *favoriteArray(), ui::weakCall(this, &OrderViewController::choosePlace));
}

// ---- Choices ----

void OrderViewController::chooseCategory(const std::shared_ptr<SubCityCategory>& category)
{
    // The category must not be null. Place and level are dropped because they belong to the
    // previous category: the levels come from its own list, and the place was looked up with its
    // keyword.
    selectedSubCityCategory_ = category;
    hideAddress_ = isOnline(*category);
    kvrMapPOIViewModel_.reset();
    selectLevel_.reset();
    const auto same = std::find_if(allSubCityCategoryList_.begin(), allSubCityCategoryList_.end(),
                                   [&](const auto& sub) { return sub && sub->cat_id == category->cat_id; });
    if (same != allSubCityCategoryList_.end()) {
        // Fills the level picker and selects the default level, turning the wheel to it, since the
        // user has not picked a level for this category yet.
        offerLevels(**same, true);
        // The chosen duration was counted in the old category's unit, so the time starts afresh.
        isChooseTime_ = false;
        selectTimeDataModel_ = SelectTimeDataModel();
        // Going between online and offline changes the row count between 5 and 6, so the whole
        // table is reloaded and not single rows.
        tableView_->reloadData();
    }
    // Comes after the reload, so the place row is already in the table when the favourites ask for
    // it to be redrawn.
    if (!hideAddress_)
        getFavoriteList();
}

void OrderViewController::chooseLevel(const std::shared_ptr<Level>& level)
{
    selectLevel_ = level;
    reloadRow(LevelRow);
}

void OrderViewController::chooseTime(const SelectTimeDataModel& time)
{
    selectTimeDataModel_ = time;
    // Switches the time row from the grey prompt to the chosen style, and must be set before the
    // reload that reads it.
    isChooseTime_ = true;
    reloadRow(TimeRow);
}

void OrderViewController::choosePlace(const std::shared_ptr<KVRMapPOIViewModel>& place)
{
    kvrMapPOIViewModel_ = place;
    reloadRow(PlaceRow);
}

} // namespace kvr
