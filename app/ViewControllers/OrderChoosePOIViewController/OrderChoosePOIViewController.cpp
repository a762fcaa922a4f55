/*
 * Sets up the picker's views, decides where the map opens and switches the header between its map
 * and search layouts. Loading builds the views first, because the later steps write to them, then
 * finds the city, derives the map's centre from it and files the favourites of the category. The
 * table shows two vectors as one list, recommendedDataSource_ before dataSource_, and placeAt is
 * the one mapping from row to place that drawing and tapping share. Entering and leaving search
 * mode both set the flags, lay the header out again, hand it back to the table and end in
 * search().
 */
#include "ViewControllers/OrderChoosePOIViewController/OrderChoosePOIViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "Views/CommonChoosePOITableViewCell/CommonChoosePOITableViewCell.h"

#include "foundation/TextValue.h"
#include "ui/Keyboard.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

const ui::Color kThemeColor = ui::Color::rgb(0, 185, 239);
constexpr double kOrderPOIZoomOnAppearing = 14.1;
// Used when the city is in neither cache. They are texts because City keeps its default
// coordinates as texts, which startCentre converts.
constexpr const char* kFallbackLatitude = "31.171442";
constexpr const char* kFallbackLongitude = "121.406598";

/// The dimming view over the list: while it catches touches, it hands them on along the
/// responder chain to the screen.
class DimmingView final : public ui::View {
public:
    using View::View;
    bool takesTouches() const override { return true; }
};

} // namespace

// The keyword is kept twice: searchText_ changes with searches, originKeyWord_ is what Cancel
// restores. Members are initialised in the order the class declares them, so searchText_ must stay
// declared before originKeyWord_; otherwise it would copy a string already moved from. A null
// favourites list is replaced by an empty one, which lets the other methods dereference it without
// a test.
OrderChoosePOIViewController::OrderChoosePOIViewController(std::string title, std::string searchText, std::string catId,
                                                           std::string typeCode, std::string cityName,
                                                           CompletionBlock completionBlock, FavoriteList favoritePOIArray)
    : searchText_(searchText),
      originKeyWord_(std::move(searchText)),
      catId_(std::move(catId)),
      typeCode_(std::move(typeCode)),
      cityName_(std::move(cityName)),
      completionBlock_(std::move(completionBlock)),
      favoriteLocalArray_(favoritePOIArray ? std::move(favoritePOIArray) : std::make_shared<FavoritePlaces>())
{
    setTitle(std::move(title));
    // Keeps the content from running under the bars, so y = 0 in the frames below is the first
    // visible line.
    edgesForExtendedLayout = ui::RectEdge::None;
}

OrderChoosePOIViewController::~OrderChoosePOIViewController()
{
    // Both objects are created in viewDidLoad, so they are still null if the screen is destroyed
    // without ever loading its view.
    if (mapView_)
        mapView_->setDelegate({});
    if (placeSearch_)
        placeSearch_->setDelegate({});
}

// Load.

void OrderChoosePOIViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    observeKeyboard();
    buildViews();

    auto& application = AppDelegate::shared();
    const std::string lookupName = isFromInviteTA ? godCityName : application.displayCity();
    // The prompt needs a known GPS city that differs from godCityName. With an empty gpsCity
    // nothing can be compared and no prompt appears.
    if (isFromInviteTA && !application.gpsCity().empty() && application.gpsCity() != godCityName)
        promptHudView_->showTopHudInViewWithTitleText("大神可能跟你不在同一城市", 4);
    // Must precede startCentre, which falls back on the default coordinates of city_.
    city_ = lookUpCity(lookupName);
    searchCoordinate2D_ = startCentre();
    mapView_->setCenterCoordinate(searchCoordinate2D_, false);
    cancelButton_->setHidden(true);
    takeCategoryFavorites();
}

void OrderChoosePOIViewController::buildViews()
{
    const double width = ui::Screen::main().bounds().width();
    view()->setBackgroundColor(ui::Color::whiteColor());
    // Delegates and data source receive this weak pointer, so the views owned by the screen don't
    // own it in return. shared_from_this requires that a shared_ptr already holds the screen when
    // its view loads.
    std::weak_ptr<OrderChoosePOIViewController> self = std::static_pointer_cast<OrderChoosePOIViewController>(shared_from_this());

    searchBarAndMapContainerView_ = std::make_shared<ui::View>(ui::Rect{{0, 0}, {width, kHeaderHeight}});
    searchBar_ = std::make_shared<ui::SearchBar>(ui::Rect{{0, 0}, {width, ui::SearchBar::kHeight}});
    searchBar_->delegate = self;
    searchBar_->setPlaceholder(localizedString("Where to Go?"));
    searchBar_->setBackgroundImage(colorimage::generateImageWithColor(ui::Color::whiteColor()));
    searchBar_->setBackgroundColor(ui::Color::whiteColor());
    searchBar_->searchField()->setBackgroundColor(ui::Color::hex(0xEDEDED));
    cancelButton_ = std::make_shared<ui::Button>(ui::Button::Type::System);
    cancelButton_->setTitle(localizedString("Cancel"));
    cancelButton_->setTitleColor(kThemeColor);
    cancelButton_->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { cancelButtonAction(); });
    mapView_ = std::make_shared<svc::map::MapView>();
    mapView_->setShowsUserLocation(true);
    mapView_->zoomEnabled = true;
    mapView_->setDelegate(self);
    mapCenterImageView_ = std::make_shared<ui::ImageView>(ui::Image::named("ditulanbiao.png"));
    // Later subviews lie on top, so the marker has to come after the map to stay visible over it.
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{searchBar_, cancelButton_, mapView_, mapCenterImageView_})
        searchBarAndMapContainerView_->addSubview(part);
    layOutHeader();

    tableView_ = std::make_shared<ui::TableView>(view()->bounds());
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setBackgroundColor(ui::Color::whiteColor());
    tableView_->separatorColor = ui::Color::white(0.898);
    tableView_->separatorInset = ui::EdgeInsets{};
    tableView_->showsVerticalScrollIndicator = false;
    // An empty footer keeps the table from drawing separator lines for blank rows below the last
    // place.
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->registerCellClass<CommonChoosePOITableViewCell>(CommonChoosePOITableViewCell::kReuseIdentifier);
    tableView_->setTableHeaderView(searchBarAndMapContainerView_);
    view()->addSubview(tableView_);

    // Starts below the search bar, so the bar stays usable while the list is dimmed.
    blackView_ = std::make_shared<DimmingView>(ui::Rect{{0, ui::SearchBar::kHeight}, {width, view()->bounds().height() - ui::SearchBar::kHeight}});
    blackView_->setBackgroundColor(ui::Color::clearColor());
    // Off until the keyboard shows; otherwise this view would catch the touches meant for the
    // list.
    blackView_->setUserInteractionEnabled(false);
    view()->addSubview(blackView_);
    promptHudView_ = std::make_shared<PromptHudView>(ui::Rect{{10, 5}, {width - 20, 30}});
    // The prompt lives inside the dimming view. That view is therefore made clear rather than
    // hidden when not dimming, since hiding it would hide the prompt as well.
    blackView_->addSubview(promptHudView_);

    placeSearch_ = svc::map::SearchClient::create(self);
}

// Reads the cancel button's hidden flag, isSearchMode_ and the container's width, so callers set
// those first and call this afterwards.
void OrderChoosePOIViewController::layOutHeader()
{
    const double width = searchBarAndMapContainerView_->bounds().width();
    const double cancelWidth = cancelButton_->isHidden() ? 0 : 44;
    // With the button shown and a width of 375, the bar gets 375 - 8 - 44 - 8 = 315 and the button
    // starts at 323, which leaves 8 on either side of it. With the button hidden the bar takes the
    // full 375.
    const double barWidth = cancelButton_->isHidden() ? width : width - 8 - cancelWidth - 8;
    searchBar_->setFrame({{0, 0}, {barWidth, ui::SearchBar::kHeight}});
    cancelButton_->setFrame({{width - 8 - cancelWidth, 0}, {cancelWidth, ui::SearchBar::kHeight}});
    const double mapHeight = isSearchMode_ ? 0 : kMapHeight;
    mapView_->setFrame({{0, ui::SearchBar::kHeight}, {width, mapHeight}});
    const auto marker = mapCenterImageView_->image() ? mapCenterImageView_->image()->size() : ui::Size{20, 30};
    // Places the marker's bottom middle, not its own centre, on the centre of the map. A 20 by 30
    // marker over a map 375 wide and 280 high starts at x = 177.5 and 140 - 30 = 110 below the
    // search bar.
    mapCenterImageView_->setFrame({{width / 2 - marker.width / 2, ui::SearchBar::kHeight + mapHeight / 2 - marker.height},
                                   marker});
}

void OrderChoosePOIViewController::observeKeyboard()
{
    auto& center = ns::NotificationCenter::defaultCenter();
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // Registers one observer for showing and one for hiding; each captures its own `showing`,
    // which goes straight to dim.
    for (const bool showing : {true, false})
        keyboardObservers_.push_back(center.addObserver(
            showing ? ui::Keyboard::WillShowNotification : ui::Keyboard::WillHideNotification,
            [weak, showing](const ns::Notification&) {
                if (const auto self = weak.lock())
                    static_cast<OrderChoosePOIViewController&>(*self).dim(showing);
            }));
}

// Giving up the keyboard also posts the hide notification, and that observer removes the dimming.
void OrderChoosePOIViewController::touchesBegan(const ui::Touches&) { searchBar_->resignFirstResponder(); }

void OrderChoosePOIViewController::dim(bool dimmed)
{
    // Colour and touch handling change together: a clear view that still took touches would block
    // the list.
    blackView_->setBackgroundColor(dimmed ? ui::Color::white(0, 0.4) : ui::Color::clearColor());
    blackView_->setUserInteractionEnabled(dimmed);
}

City OrderChoosePOIViewController::lookUpCity(const std::string& name) const
{
    const auto& cache = KvrNestCacheManager::defaultManager();
    // The braces copy both lists, so the loop doesn't depend on how long the cache objects live. A
    // name found in both resolves to the entry of the first list, and null entries are skipped.
    for (const auto& list : {cache.getVURNCityCache().cityAndDistrictList, cache.getGodCityCache().cityAndDistrictList})
        for (const auto& entry : list)
            if (entry && entry->name == name)
                return *entry;
    City fallback;
    fallback.id = "";
    fallback.default_lat = kFallbackLatitude;
    fallback.default_lng = kFallbackLongitude;
    return fallback;
}

svc::map::Coordinate OrderChoosePOIViewController::startCentre() const
{
    const auto& application = AppDelegate::shared();
    // In the invite flow the user's own position is used if godCityName is the GPS city, and
    // godLocationCoordinate2D if it equals godCurrentCityName. With godCityName "A", gpsCity "B"
    // and godCurrentCityName "A", the map opens at godLocationCoordinate2D. If neither matches,
    // the defaults of city_ decide.
    if (isFromInviteTA) {
        if (godCityName == application.gpsCity())
            return application.locationCoordinate2D();
        if (godCityName == godCurrentCityName)
            return godLocationCoordinate2D;
    } else if (application.gpsCity() == application.displayCity()) {
        return application.locationCoordinate2D();
    }
    return coordinateFromTexts(city_.default_lat, city_.default_lng);
}

void OrderChoosePOIViewController::takeCategoryFavorites()
{
    for (const auto& favorite : *favoriteLocalArray_) {
        // Favourites without a name or of another category stay in the list but get no row.
        if (!favorite || favorite->vurnShopNameText.value_or("").empty() || favorite->cat_id != catId_)
            continue;
        // The row and the favourites list share the same object, so these flags change the
        // opener's entry too. isSelected is what makes a tap on the star delete instead of add.
        favorite->isRecommendedShop = false;
        favorite->isFavoritedShop = true;
        favorite->isSelected = true;
        recommendedDataSource_.push_back(favorite);
    }
}

void OrderChoosePOIViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    pageIndex_ = 1;
}

void OrderChoosePOIViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    mapView_->setZoomLevel(kOrderPOIZoomOnAppearing, true);
}

void OrderChoosePOIViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    mapView_->setDelegate({});
    placeSearch_->setDelegate({});
}

// The list.

OrderChoosePOIViewController::Place OrderChoosePOIViewController::placeAt(long row) const
{
    if (row < 0)
        return nullptr;
    const auto index = static_cast<std::size_t>(row);
    if (index < recommendedDataSource_.size())
        return recommendedDataSource_[index];
    // The index is at least the recommended count here, so the subtraction can't wrap. With 3
    // recommended and 5 found places, row 4 gives dataSource_[1], and row 8 gives null because 8 -
    // 3 = 5 is past the end.
    return index - recommendedDataSource_.size() < dataSource_.size() ? dataSource_[index - recommendedDataSource_.size()]
                                                                      : nullptr;
}

long OrderChoosePOIViewController::numberOfRows(ui::TableView&, long)
{
    // Has to count the same two vectors that placeAt walks, or rows would be drawn without a
    // place.
    return static_cast<long>(recommendedDataSource_.size() + dataSource_.size());
}

std::shared_ptr<ui::TableViewCell> OrderChoosePOIViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<CommonChoosePOITableViewCell>(
        table.dequeueReusableCell(CommonChoosePOITableViewCell::kReuseIdentifier, path));
    const auto place = placeAt(path.row);
    if (!place)
        return cell;
    cell->separatorInset = ui::EdgeInsets{};
    cell->configWithKVRMapPOIViewModel(*place);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    // The block remembers the place, not the row number, because rows shift when a search changes
    // the lists. Held weakly, a place dropped by a search isn't kept alive by the cell that showed
    // it.
    std::weak_ptr<KVRMapPOIViewModel> weakPlace = place;
    cell->selectFavoriteBlock = [weak, weakPlace](ui::Button&) {
        const auto self = weak.lock();
        const auto starred = weakPlace.lock();
        if (self && starred)
            static_cast<OrderChoosePOIViewController&>(*self).starTapped(starred);
    };
    return cell;
}

void OrderChoosePOIViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    const auto place = placeAt(path.row);
    // A row that lacks a name or an address loses its highlight but doesn't close the picker.
    if (!place || place->vurnShopNameText.value_or("").empty() || place->vurnShopAddressText.value_or("").empty())
        return;
    // Runs before the pop, so the opener has the place by the time it comes back into view.
    if (completionBlock_)
        completionBlock_(place);
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

// Search mode.

void OrderChoosePOIViewController::searchBarSearchButtonClicked(ui::SearchBar&)
{
    mapCenterImageView_->setHidden(true);
    cancelButton_->setHidden(false);
    isSearchMode_ = true;
    // The header shrinks from 324 to 44, which is the 280 of the map. Frame and flags are set
    // before layOutHeader, because it computes from them.
    searchBarAndMapContainerView_->setFrame({{0, 0}, {searchBarAndMapContainerView_->bounds().width(), kSearchHeaderHeight}});
    layOutHeader();
    // Set again after the resize: the table takes up a header's height when the header is
    // assigned, not when its frame changes.
    tableView_->setTableHeaderView(searchBarAndMapContainerView_);
    tableView_->reloadData();
    search();
}

void OrderChoosePOIViewController::cancelButtonAction()
{
    cancelButton_->setHidden(true);
    mapCenterImageView_->setHidden(false);
    isSearchMode_ = false;
    searchBarAndMapContainerView_->setFrame({{0, 0}, {searchBarAndMapContainerView_->bounds().width(), kHeaderHeight}});
    layOutHeader();
    tableView_->setTableHeaderView(searchBarAndMapContainerView_);
    // Emptied before the search below, because words left in the bar would take the place of the
    // restored keyword.
    searchBar_->setText("");
    searchBar_->resignFirstResponder();
    searchText_ = originKeyWord_;
    search();
}

} // namespace kvr
