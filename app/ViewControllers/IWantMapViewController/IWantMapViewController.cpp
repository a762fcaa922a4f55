// The map ordering screen: its views, browsing and order states, categories, city, filter, place
// and time.
#include "ViewControllers/IWantMapViewController/IWantMapViewController.h"

#include "AppDelegate.h"
#include "DateFormatterUtil.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "KvrUserKeys.h"
#include "Models/HttpRequest/CategoryRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/IWantMapViewController/MapCategoryButton.h"
#include "ViewControllers/OrderChoosePOIViewController/OrderChoosePOIViewController.h"
#include "ViewControllers/SearchGodViewController/SearchGodViewController.h"
#include "ViewControllers/SelectCityViewController/SelectCityViewController.h"
#include "Views/ContactGodView/ContactGodView.h"
#include "Views/IwantSelectGodView/IwantSelectGodView.h"
#include "Views/KvrActionSheet/KvrActionSheet.h"
#include "Views/MnpMenuPopover/MnpMenuPopover.h"
#include "Views/OrderSelectTimeAndDurationView/OrderSelectTimeAndDurationView.h"

#include "foundation/Date.h"
#include "foundation/DateFormatter.h"
#include "foundation/TextValue.h"
#include "foundation/UserDefaults.h"
#include "ui/Animations.h"
#include "ui/Application.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"
#include "ui/Window.h"

#include <algorithm>

namespace kvr {
namespace {

const ui::Color kMapGrey = ui::Color::white(0.608);
const ui::Color kMapRowTitleColor = ui::Color::hex(0x282828);
// Gap between the reset button's lower edge and the bottom of the view while browsing; the next
// constant is the gap in the order state. In a view 568 high the 26-point button starts at 568 -
// 90 - 26 = 452, and navToSelectTime lifts it to 568 - 170 - 26 = 372.
constexpr double kMapBrowsingResetBottom = 90;
constexpr double kMapOrderResetBottom = 170;
constexpr double kMapRowHeight = 43;
constexpr const char* kMapPlacePlaceholder = "选择地点";
// The whole country can be the displayed city but has no categories or centre of its own here.
// getCurrentCityCategory and moveToCurrentLocation both put the next constant in its place, so the
// two must keep using the same substitute.
constexpr const char* kMapWholeCountry = "全国";
constexpr const char* kMapWholeCountryCity = "上海";

// One choice of the filter menu: text and icon fill its menu row, gender becomes genderString_
// ("1" men, "0" women, empty for everybody), and barImage shows on the navigation bar once the row
// is chosen.
struct MapFilterRow {
    const char* text;
    const char* gender;
    const char* icon;
    const char* barImage;
};
// The position of a row is what filterChosen saves in the user defaults. Reordering the rows would
// silently change the meaning of choices already stored, and kMapFilterAllRow must stay the index
// of the row with the empty gender, here also the last one.
constexpr MapFilterRow kMapFilterRows[] = {{"仅显示男", "1", "map_filtergod_nan", "explor_shaixuan"},
                                           {"仅显示女", "0", "map_filtergod_nv", "explor_shaixuan"},
                                           {"全部显示", "", "map_filtergod_all", "explor_noshaixuan"}};
constexpr long kMapFilterAllRow = 2;

// The key ends in the session token, so a stored filter is found again only under the same token.
std::string mapFilterKey() { return std::string("kKVR_MAPGOD_FILTER_INDEX_") + MySelfSingleton::sharedInstance().token(); }

/// The number of characters (not bytes) of a UTF-8 text.
std::size_t mapCharacterCount(const std::string& text)
{
    // Continuation bytes of UTF-8 have the form 10xxxxxx and are skipped, which leaves one counted
    // byte per character. "上海" is six bytes, four of them continuation bytes, so the result is 2.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace

IWantMapViewController::~IWantMapViewController() = default;

// Flattens a category into the text map that the place picker and the order state read. A field
// the category lacks gets no key at all, so readers must test for a key before calling at(); only
// "game_name" is there from the start, with empty text.
IWantMapViewController::CategoryType IWantMapViewController::typeOf(const SubCityCategory& category)
{
    CategoryType type{{"game_name", ""}};
    const auto put = [&type](const char* key, const std::optional<std::string>& value) {
        if (value)
            type[key] = *value;
    };
    put("cat_name", category.cat_name);
    put("poi_keyword", category.poi_keyword);
    put("play_category", category.cat_id);
    put("typeCode", category.poi_type_code);
    put("online", category.is_online);
    return type;
}

// The width is picked by the number of characters, not bytes: "上海" counts 2 and gives 58. For a
// name shorter than two or longer than four characters there is no width, and formatCityBtn then
// leaves the button as it is.
std::optional<double> IWantMapViewController::cityButtonWidth(const std::string& city)
{
    switch (mapCharacterCount(city)) {
    case 2:
        return 58;
    case 3:
        return 74;
    case 4:
        return 85;
    default:
        return std::nullopt;
    }
}

// Gives the begin time alone when no duration is set or when the begin text doesn't parse.
// Otherwise the end is the begin plus the duration in hours: 18:00:00 with "2" adds 7200 seconds,
// and the formatter gets 18:00:00 and 20:00:00.
std::string IWantMapViewController::timeRowText(const SelectTimeDataModel& time)
{
    if (time.durationString().empty())
        return time.beginTimeSting();
    const ns::DateFormatter format("yyyy-MM-dd HH:mm:ss");
    const auto begin = format.dateFromString(time.beginTimeSting());
    if (!begin)
        return time.beginTimeSting();
    const ns::Date end(begin->timeIntervalSince1970() + ns::TextValue::intValue(time.durationString()) * 3600.0);
    return DateFormatterUtil::formatterOrderBeginTime(time.beginTimeSting(), format.stringFromDate(end));
}

// MARK: - Opening

void IWantMapViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("Kestrova"));
    view()->setBackgroundColor(ui::Color::whiteColor());
    // Must run before setBrowsingBarItems, which picks the bar image from selectedCategoryIndex_.
    applyStoredFilter();
    // The cached list fills the category bar without waiting for a request. type_ takes the front
    // entry because fecthBarView marks the first button as selected; the two have to agree.
    subCityCategoryList_ = KvrNestCacheManager::defaultManager().getCityCategoryCache().getAllSubCityCategoryList();
    if (!subCityCategoryList_.empty() && subCityCategoryList_.front())
        type_ = typeOf(*subCityCategoryList_.front());
    selectTimeDataModel_ = SelectTimeDataModel();
    // The order of these calls matters. fecthBarView inserts the bar below orderPanel_, so the
    // panel must exist by then; formatCityBtn needs cityButton_, and moveToCurrentLocation needs
    // mapView_, both made by buildMapAndButtons.
    buildMapAndButtons();
    buildOrderPanel();
    fecthBarView();
    formatCityBtn(AppDelegate::shared().displayCity());
    moveToCurrentLocation(false);
    // When the screen opens to select a god, the stored play order id is read before
    // showSelectGodView runs, and the method returns without setting the browsing bar items. The
    // id is empty text if none is stored under this token.
    if (isSelectGod_) {
        playOrderId_ = ns::UserDefaults::standardUserDefaults()
                           .stringForKey(KvrUserKeys::playOrderId(MySelfSingleton::sharedInstance().token()))
                           .value_or("");
        showSelectGodView();
        return;
    }
    setBrowsingBarItems();
}

void IWantMapViewController::buildMapAndButtons()
{
    const auto bounds = view()->bounds();
    mapView_ = std::make_shared<svc::map::MapView>(bounds);
    mapView_->setShowsUserLocation(true);
    mapView_->zoomEnabled = true;
    // shared_from_this() works only once a shared_ptr owns the screen, which is one reason this
    // setup belongs in viewDidLoad and not in a constructor.
    mapView_->setDelegate(std::dynamic_pointer_cast<svc::map::MapViewDelegate>(shared_from_this()));
    view()->addSubview(mapView_);

    cityButton_ = std::make_shared<ui::Button>(ui::Rect{{15, 79}, {58, 25}});
    cityButton_->titleLabel()->setFont(ui::Font::systemFont(13));
    cityButton_->setTitleColor(ui::Color::whiteColor());
    if (const auto image = ui::Image::named("mapLocation"))
        cityButton_->setBackgroundImage(image->resizable({10, 30, 10, 30}));
    cityButton_->setTitleEdgeInsets({0, 7, 0, -7});
    // Weak actions keep the button from holding the screen: the screen owns the button, so a
    // strong capture here would form a cycle and neither would be released.
    cityButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &IWantMapViewController::citySelect));
    view()->addSubview(cityButton_);

    resetButton_ = std::make_shared<ui::Button>(ui::Rect{{15, bounds.height() - kMapBrowsingResetBottom - 26}, {26, 26}});
    resetButton_->setBackgroundImage(ui::Image::named("locationReset"));
    resetButton_->setAccessibilityLabel("定位");
    resetButton_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &IWantMapViewController::comeBackBtnClick));
    view()->addSubview(resetButton_);

    // The pin's tip marks the map's centre.
    centerPin_ = std::make_shared<ui::Button>(ui::Rect{{(bounds.width() - 156) / 2, bounds.height() / 2 - 32 - 69 / 2.0}, {156, 69}});
    centerPin_->setBackgroundImage(ui::Image::named("mapCenter"));
    centerPin_->setAccessibilityLabel("下单");
    centerPin_->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &IWantMapViewController::navToSelectTime));
    godCountLabel_ = std::make_shared<ui::Label>(ui::Rect{{9.5, 10}, {26, 15}});
    godCountLabel_->setFont(ui::Font::systemFont(10));
    godCountLabel_->setTextColor(ui::Color::whiteColor());
    godCountLabel_->setTextAlignment(ui::TextAlignment::Center);
    centerPin_->addSubview(godCountLabel_);
    view()->addSubview(centerPin_);
}

// Builds the panel with its top at the bottom edge of the view, so it starts out of sight.
// navToSelectTime slides it up, and cityCategoriesArrived takes a top edge anywhere else as the
// sign that an order is being made.
void IWantMapViewController::buildOrderPanel()
{
    const auto bounds = view()->bounds();
    orderPanel_ = std::make_shared<ui::Toolbar>(ui::Rect{{0, bounds.height()}, {bounds.width(), kOrderPanelHeight}});
    orderPanel_->setClipsToBounds(true);
    auto panel = std::make_shared<ui::View>(ui::Rect{{10, 10}, {bounds.width() - 20, kOrderPanelHeight - 20}});
    panel->setBackgroundColor(ui::Color::whiteColor());
    orderPanel_->addSubview(panel);
    const double width = panel->bounds().width();
    // Makes one tappable row and hands its right-hand label back through `value`, so later code
    // can change the text. On a 320-point view the panel is 300 wide, so the value label spans 75
    // to 275 and leaves 25 points free at the right edge. The lambda captures locals by reference
    // and must not outlive this method.
    const auto row = [&](double y, const char* title, void (IWantMapViewController::*action)(), std::shared_ptr<ui::Label>& value) {
        auto button = std::make_shared<ui::Button>(ui::Rect{{0, y}, {width, kMapRowHeight}});
        if (const auto image = ui::Image::named("addressBg"))
            button->setBackgroundImage(image->resizable({10, 30, 10, 30}));
        button->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, action));
        auto caption = ui::Label::make(KvrNestUtility::getFontForDeviceSize(), kMapRowTitleColor, ui::TextAlignment::Left);
        caption->setText(title);
        caption->setFrame({{15, 0}, {60, kMapRowHeight}});
        value = ui::Label::make(KvrNestUtility::getFontForDeviceSize(), kMapGrey, ui::TextAlignment::Right);
        value->setFrame({{75, 0}, {std::max(0.0, width - 25 - 75), kMapRowHeight}});
        button->addSubview(caption);
        button->addSubview(value);
        panel->addSubview(button);
        return button;
    };
    addressButton_ = row(0, "地点", &IWantMapViewController::addressBtnClick, addressLabel_);
    addressLabel_->setText(kMapPlacePlaceholder);
    timeButton_ = row(kMapRowHeight, "时间", &IWantMapViewController::timeBtnClick, timeLabel_);
    timeLabel_->setText(SelectTimeDataModel::kPlaceholder);
    // The publish button takes the height left under the two rows, so a change to
    // kOrderPanelHeight or kMapRowHeight resizes it. Its font grows with the view's width: 15
    // points at 320, 18.75 at 400.
    auto publish = std::make_shared<ui::Button>(
        ui::Rect{{0, 2 * kMapRowHeight}, {width, panel->bounds().height() - 2 * kMapRowHeight}});
    publish->setBackgroundColor(themeColor());
    publish->setTitle("发布约单");
    publish->setTitleColor(ui::Color::whiteColor());
    publish->titleLabel()->setFont(ui::Font::boldSystemFont(bounds.width() / 320 * 15));
    publish->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &IWantMapViewController::submitBtnClick));
    panel->addSubview(publish);
    view()->addSubview(orderPanel_);
    // Created once and kept, but not added to any view yet; timeBtnClick puts it into a window
    // when it is needed. It has the size of the screen, so its half-transparent black covers
    // everything behind it.
    timeView_ = OrderSelectTimeAndDurationView::initWithFrame(ui::Screen::main().bounds());
    timeView_->setBackgroundColor(ui::Color::white(0, 0.5));
}

// Builds a new bar from subCityCategoryList_ and selects its first button. It doesn't take an
// earlier bar out of the view, so a caller that rebuilds must remove the old one first, as
// cityCategoriesArrived does.
void IWantMapViewController::fecthBarView()
{
    const auto bounds = view()->bounds();
    categoryBar_ = std::make_shared<ui::Toolbar>(
        ui::Rect{{0, bounds.height() - kCategoryBarHeight}, {bounds.width(), kCategoryBarHeight}});
    categoryBar_->setClipsToBounds(true);
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{{0, 0}, {bounds.width(), kCategoryBarHeight}});
    scroll->setTag(kCategoryScrollTag);
    scroll->showsHorizontalScrollIndicator = false;
    const auto count = subCityCategoryList_.size();
    // Up to five categories share the whole width, and more than five make the bar scroll. At 320
    // points, four categories get 80 each; eight get 64 each, for a content width of 512. With no
    // categories the width is 0, which also avoids a division by zero.
    const float buttonWidth = count ? static_cast<float>(bounds.width() / static_cast<double>(std::min<std::size_t>(count, 5))) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto button = std::make_shared<MapCategoryButton>(
            ui::Rect{{i * static_cast<double>(buttonWidth), 0}, {buttonWidth, kCategoryBarHeight}}, subCityCategoryList_[i]);
        button->setTag(kFirstCategoryTag + static_cast<long>(i));
        // The button keeps an index, not the category, so a tap is looked up in the list current
        // at that moment. categorySelected checks the range for that reason.
        button->addAction(ui::ControlEvent::TouchUpInside, [weak = weak_from_this(), i](auto&&...) {
            if (const auto screen = std::static_pointer_cast<IWantMapViewController>(weak.lock()))
                screen->categorySelected(static_cast<long>(i));
        });
        button->setSelected(i == 0);
        scroll->addSubview(button);
    }
    scroll->setContentSize({buttonWidth * static_cast<double>(count), kCategoryBarHeight});
    categoryBar_->addSubview(scroll);
    // Kept below the order panel, so the panel covers the bar wherever the two overlap, also after
    // a rebuild.
    view()->insertSubviewBelow(categoryBar_, orderPanel_.get());
}

// Sets the width and the title together, or neither when the name has no listed width.
void IWantMapViewController::formatCityBtn(const std::string& city)
{
    const auto width = cityButtonWidth(city);
    if (!width)
        return;
    auto frame = cityButton_->frame();
    frame.size.width = *width;
    cityButton_->setFrame(frame);
    cityButton_->setTitle(city);
}

void IWantMapViewController::setBrowsingBarItems()
{
    navigationItem().setLeftBarButtonItem(KvrNestUtility::getLeftUIBarBtnItemWithTarget(ui::weakAction(this, &IWantMapViewController::dismiss)));
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withImage(ui::Image::named(kMapFilterRows[std::clamp<long>(selectedCategoryIndex_, 0, kMapFilterAllRow)].barImage),
                                     ui::weakAction(this, &IWantMapViewController::filterBarButtonItemAction)));
}

void IWantMapViewController::setSearchBarItem()
{
    auto search = std::make_shared<ui::Button>(ui::Rect{{0, 0}, {32, 32}});
    search->setImage(ui::Image::named("sousuo1"));
    search->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
    search->setAccessibilityLabel("搜索");
    search->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &IWantMapViewController::searchBarButtonItemAction));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(search));
}

// MARK: - Appearing

void IWantMapViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Pairs with viewDidDisappear, which takes the delegate away so that a covered or closed
    // screen gets no map callbacks. Without this line the map would stay silent after returning
    // from a pushed screen.
    mapView_->setDelegate(std::dynamic_pointer_cast<svc::map::MapViewDelegate>(shared_from_this()));
}

void IWantMapViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // The flag spares the zoom for a single appearance: it is cleared here, the user's zoom is
    // kept, and the next appearance goes back to kDefaultZoom.
    if (isIntoGodDetai_) {
        isIntoGodDetai_ = false;
        return;
    }
    mapView_->setZoomLevel(kDefaultZoom, false);
    zoomLevel_ = kDefaultZoom;
}

void IWantMapViewController::viewDidDisappear(bool animated)
{
    ui::ViewController::viewDidDisappear(animated);
    mapView_->setDelegate({});
    // The menu is closed with the screen, so it isn't still open when the user comes back.
    if (filterMenu_)
        filterMenu_->dismissMenuPopover();
}

void IWantMapViewController::dismiss() { dismissViewController(false); }

// MARK: - Categories and city

void IWantMapViewController::categorySelected(long index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= subCityCategoryList_.size())
        return;
    if (const auto scroll = categoryBar_ ? categoryBar_->viewWithTag(kCategoryScrollTag) : nullptr) {
        // Every category button is set, not just the tapped one, which keeps exactly one selected.
        // The cast skips other subviews of the scroll view.
        for (const auto& subview : scroll->subviews()) {
            if (auto* button = dynamic_cast<MapCategoryButton*>(subview.get()))
                button->setSelected(button->tag() == kFirstCategoryTag + index);
        }
    }
    type_ = typeOf(*subCityCategoryList_[static_cast<std::size_t>(index)]);
    getNearGodListRequest();
}

void IWantMapViewController::citySelect()
{
    auto picker = std::make_shared<SelectCityViewController>();
    picker->selectedCity = ui::weakCall(this, &IWantMapViewController::cityChosen);
    if (auto* navigation = navigationController())
        navigation->pushViewController(picker, true);
}

// The display city must be stored before getCurrentCityCategory, which reads it from the
// AppDelegate and takes no argument. The old bar goes at once, so the former city's categories
// can't be tapped during the request; until a new bar is built categoryBar_ is null, and the
// methods that move it check for that.
void IWantMapViewController::cityChosen(const std::string& city)
{
    formatCityBtn(city);
    if (categoryBar_) {
        categoryBar_->removeFromSuperview();
        categoryBar_.reset();
    }
    currentCity_ = city;
    AppDelegate::shared().setDisplayCity(city);
    // Needed besides formatCityBtn, which leaves the title alone for names it has no width for. A
    // five-character name therefore appears here in the button's present width.
    cityButton_->setTitle(city);
    getCurrentCityCategory();
}

void IWantMapViewController::getCurrentCityCategory()
{
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    const auto& display = AppDelegate::shared().displayCity();
    const std::string city = display == kMapWholeCountry ? kMapWholeCountryCity : display;
    auto request = std::make_shared<GetCityCategoryListRequest>(MySelfSingleton::sharedInstance().token(), city);
    // The city is captured by value because the display city may change before the answer comes,
    // and the list must be stored under the city it was asked for. The weak pointer lets the
    // screen close while the request is running.
    request->start([weak = weak_from_this(), city](const std::shared_ptr<net::Request>& done) {
        if (const auto screen = std::static_pointer_cast<IWantMapViewController>(weak.lock()))
            screen->cityCategoriesArrived(city, done);
    }, [weak = weak_from_this()](const std::shared_ptr<net::Request>&) {
        if (const auto screen = std::static_pointer_cast<IWantMapViewController>(weak.lock()))
            screen->hideHuds();
    });
}

// Hides the progress view first, whatever the answer. A refused reply shows the service's message,
// and an empty list changes neither the cache nor type_. Otherwise the list goes through the
// cache, the first category becomes current, the bar is rebuilt and the map moves to the city.
void IWantMapViewController::cityCategoriesArrived(const std::string& city, const std::shared_ptr<net::Request>& request)
{
    hideHuds();
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    auto list = GetCityCategoryListRequest::cityCategoriesOf(reply.result);
    if (list.empty())
        return;
    // `list` is moved into the cache and must not be used after this line; the screen takes its
    // list from what the cache returns.
    subCityCategoryList_ = KvrNestCacheManager::defaultManager().storeCityCategoryList(std::move(list), city).getAllSubCityCategoryList();
    if (subCityCategoryList_.empty() || !subCityCategoryList_.front()) {
        KvrNestUtility::showTextHudInView(view().get(), true, "当前城市未开通分类", 0.5);
        return;
    }
    type_ = typeOf(*subCityCategoryList_.front());
    if (categoryBar_)
        categoryBar_->removeFromSuperview();
    fecthBarView();
    const double height = view()->bounds().height();
    // The user may have tapped the pin while the request was running. With the order panel up, the
    // new bar is parked just below the view, where SwitchToSelectCategory later slides it in;
    // otherwise it sits at the bottom at once.
    const bool panelUp = orderPanel_->frame().minY() != height;
    categoryBar_->setFrame({{0, panelUp ? height : height - kCategoryBarHeight}, categoryBar_->frame().size});
    moveToCurrentLocation(false);
}

// Centres the map on the display city and records the point in searchCoordinate2D_. The city must
// be in the cached god city list; if it isn't, a message is shown, the dismiss action is handed
// along with it, and the map stays where it was.
void IWantMapViewController::moveToCurrentLocation(bool animated)
{
    firstEnterOrReset_ = true;
    const auto& application = AppDelegate::shared();
    const auto& display = application.displayCity();
    // The whole country is centred on the city its categories come from.
    const std::string name = display == kMapWholeCountry ? kMapWholeCountryCity : display;
    const auto cities = KvrNestCacheManager::defaultManager().getGodCityCache().cityAndDistrictList;
    const auto found = std::find_if(cities.begin(), cities.end(), [&](const auto& city) { return city && city->name == name; });
    if (found == cities.end()) {
        KvrNestUtility::showTextHudInView(view().get(), true, "城市获取失败,请重试", 0.5,
                                          ui::weakAction(this, &IWantMapViewController::dismiss));
        return;
    }
    city_ = *found;
    // The device's own position is used only when the displayed city is the GPS city; any other
    // city uses its default centre. The test takes `display`, not `name`, so with "全国" shown and
    // the device in "上海" the map still goes to that city's default centre.
    if (display == application.gpsCity()) {
        searchCoordinate2D_ = application.locationCoordinate2D();
    } else {
        searchCoordinate2D_ = {ns::TextValue::floatValue(city_->default_lat.value_or("")),
                               ns::TextValue::floatValue(city_->default_lng.value_or(""))};
    }
    mapView_->setCenterCoordinate(searchCoordinate2D_, animated);
}

void IWantMapViewController::comeBackBtnClick()
{
    isResetMap_ = true;
    // The zoom jumps without animation, so only the move back to the centre is animated.
    mapView_->setZoomLevel(kDefaultZoom, false);
    moveToCurrentLocation(true);
}

// MARK: - Filter

void IWantMapViewController::filterBarButtonItemAction()
{
    // A second tap on the bar button closes the open menu. The menu object outlives its display,
    // so having a superview, not merely existing, tells whether it is showing.
    if (filterMenu_ && filterMenu_->containerButton()->superview()) {
        filterMenu_->dismissMenuPopover();
        return;
    }
    std::vector<std::string> texts;
    std::vector<std::string> icons;
    for (const auto& row : kMapFilterRows) {
        texts.emplace_back(row.text);
        icons.emplace_back(row.icon);
    }
    const double width = view()->bounds().width();
    // The height allows for exactly three rows of 50 plus 11, so it has to grow with
    // kMapFilterRows. On a 320-point view the menu spans 175 to 315, five points from the right
    // edge.
    filterMenu_ = MnpMenuPopover::initWithFrame({{width - 145, 64}, {140, 50 * 3 + 11}}, texts, icons, true);
    filterMenu_->selectedIndex = static_cast<unsigned long>(selectedCategoryIndex_);
    filterMenu_->select = ui::weakCall(this, &IWantMapViewController::filterChosen);
    filterMenu_->showInView(view().get());
}

void IWantMapViewController::applyStoredFilter()
{
    // The row chosen last time filters from the start; with none, everybody is shown and marked.
    const auto& defaults = ns::UserDefaults::standardUserDefaults();
    // Row 0 is a real choice, so a missing value has to be told apart from a stored 0 before the
    // integer is read.
    if (!defaults.objectForKey(mapFilterKey())) {
        selectedCategoryIndex_ = kMapFilterAllRow;
        return;
    }
    // Clamping keeps a stored number outside the table from indexing past it: a stored 7 becomes
    // 2, the row that shows everybody.
    selectedCategoryIndex_ = std::clamp<long>(static_cast<long>(defaults.integerForKey(mapFilterKey())), 0, kMapFilterAllRow);
    genderString_ = kMapFilterRows[selectedCategoryIndex_].gender;
}

// Applies the choice to the bar image and genderString_, saves it for the next opening, and only
// then asks for the gods again, so the request comes after the new gender is in place.
void IWantMapViewController::filterChosen(long row)
{
    if (row < 0 || row > kMapFilterAllRow)
        return;
    const auto& chosen = kMapFilterRows[row];
    genderString_ = chosen.gender;
    if (const auto& item = navigationItem().rightBarButtonItem())
        item->setImage(ui::Image::named(chosen.barImage));
    selectedCategoryIndex_ = row;
    ns::UserDefaults::standardUserDefaults().setInteger(row, mapFilterKey());
    getNearGodListRequest();
}

// MARK: - Order state

void IWantMapViewController::navToSelectTime()
{
    state_ = State::Order;
    const auto bounds = view()->bounds();
    resetButton_->setFrame({{15, bounds.height() - kMapOrderResetBottom - resetButton_->frame().height()}, resetButton_->frame().size});
    navigationItem().setLeftBarButtonItem(
        ui::BarButtonItem::withTitle(localizedString("Cancel"), ui::weakAction(this, &IWantMapViewController::SwitchToSelectCategory)));
    navigationItem().setRightBarButtonItem(nullptr);
    setTitle("下单");
    centerPin_->setHidden(true);
    cityButton_->setHidden(true);
    // An online category ("online" is "1") needs no meeting place: the address row is disabled and
    // reads "我的位置" in black. For any other category, or with no type_, the row is enabled and
    // shows the grey placeholder.
    const bool online = type_ && type_->count("online") && type_->at("online") == "1";
    addressButton_->setEnabled(!online);
    addressLabel_->setText(online ? "我的位置" : kMapPlacePlaceholder);
    addressLabel_->setTextColor(online ? ui::Color::blackColor() : kMapGrey);
    if (categoryBar_)
        categoryBar_->setFrame({{0, bounds.height()}, categoryBar_->frame().size});
    // Puts the panel at its hidden position first, so the animation always starts from the bottom
    // edge.
    orderPanel_->setFrame({{0, bounds.height()}, orderPanel_->frame().size});
    ui::Animations::animate(0.3, [panel = orderPanel_, bounds] {
        panel->setFrame({{0, bounds.height() - kOrderPanelHeight}, panel->frame().size});
    });
}

// Returns to browsing: the order panel disappears at once and the category bar slides up into its
// place, while the pin and the city button come back.
void IWantMapViewController::SwitchToSelectCategory()
{
    state_ = State::Browsing;
    const auto bounds = view()->bounds();
    resetButton_->setFrame({{15, bounds.height() - kMapBrowsingResetBottom - 25}, {25, 25}});
    navigationItem().setLeftBarButtonItem(KvrNestUtility::getLeftUIBarBtnItemWithTarget(ui::weakAction(this, &IWantMapViewController::dismiss)));
    setSearchBarItem();
    setTitle(localizedString("Kestrova"));
    centerPin_->setHidden(false);
    cityButton_->setHidden(false);
    orderPanel_->setFrame({{0, bounds.height()}, orderPanel_->frame().size});
    // Leaving the order clears what was chosen for it, so the labels never hide a place or time
    // that a later publish would still send.
    kvrMapPOIViewModel_.reset();
    selectTimeDataModel_ = SelectTimeDataModel();
    slideCategoryBar(bounds.height(), bounds.height() - kCategoryBarHeight, 0.3);
    addressLabel_->setText(kMapPlacePlaceholder);
    addressLabel_->setTextColor(kMapGrey);
    timeLabel_->setText(SelectTimeDataModel::kPlaceholder);
    timeLabel_->setTextColor(kMapGrey);
    if (mengdianAno_)
        mapView_->removeAnnotation(mengdianAno_);
}

void IWantMapViewController::slideCategoryBar(double fromY, double toY, double duration)
{
    if (!categoryBar_)
        return;
    categoryBar_->setFrame({{0, fromY}, categoryBar_->frame().size});
    // The animation holds the bar itself rather than the screen, so the bar stays valid if a city
    // pick resets categoryBar_ meanwhile.
    ui::Animations::animate(duration, [bar = categoryBar_, toY] { bar->setFrame({{0, toY}, bar->frame().size}); });
}

void IWantMapViewController::searchBarButtonItemAction()
{
    auto search = std::make_shared<SearchGodViewController>();
    search->hidesBottomBarWhenPushed = true;
    if (auto* navigation = navigationController())
        navigation->pushViewController(search, true);
}

// MARK: - Place and time

void IWantMapViewController::addressBtnClick()
{
    // Reads a key of type_ that may be absent. The picker then gets empty text instead of at()
    // throwing.
    const auto value = [this](const char* key) {
        return type_ && type_->count(key) ? type_->at(key) : std::string();
    };
    auto picker = std::make_shared<OrderChoosePOIViewController>(
        "地点", value("poi_keyword"), value("play_category"), value("typeCode"), AppDelegate::shared().displayCity(),
        ui::weakCall(this, &IWantMapViewController::placeChosen), std::make_shared<FavoritePlaces>());
    if (auto* navigation = navigationController())
        navigation->pushViewController(picker, true);
}

// A null place is ignored and leaves an earlier choice standing. Otherwise the place is kept for
// the order, its name replaces the placeholder in the theme colour, and the map centres on its
// marker.
void IWantMapViewController::placeChosen(const std::shared_ptr<KVRMapPOIViewModel>& place)
{
    if (!place)
        return;
    kvrMapPOIViewModel_ = place;
    addressLabel_->setText(place->vurnShopNameText.value_or(""));
    addressLabel_->setTextColor(themeColor());
    showMengDianInMap(true);
}

void IWantMapViewController::showMengDianInMap(bool centre)
{
    if (!kvrMapPOIViewModel_)
        return;
    // One annotation object serves all choices, so at most one marker for the place is on the map.
    // It is taken off before its title and coordinate change and added again afterwards.
    if (mengdianAno_)
        mapView_->removeAnnotation(mengdianAno_);
    else
        mengdianAno_ = std::make_shared<svc::map::PointAnnotation>();
    mengdianAno_->title = kvrMapPOIViewModel_->vurnShopNameText.value_or("");
    mengdianAno_->subtitle = kvrMapPOIViewModel_->vurnShopAddressText;
    mengdianAno_->coordinate = {ns::TextValue::floatValue(kvrMapPOIViewModel_->lat.value_or("")),
                                ns::TextValue::floatValue(kvrMapPOIViewModel_->lng.value_or(""))};
    mapView_->addAnnotation(mengdianAno_);
    if (centre)
        mapView_->setCenterCoordinate(mengdianAno_->coordinate, false);
}

void IWantMapViewController::timeBtnClick()
{
    // Still being in a window means the picker is open, so a repeated tap does nothing. It goes
    // into the application's first window, not this view, to cover the navigation bar as well.
    if (timeView_->superview())
        return;
    timeView_->selected = ui::weakCall(this, &IWantMapViewController::timeChosen);
    const auto& windows = ui::Application::shared().windows();
    if (!windows.empty())
        windows.front()->addSubview(timeView_);
    timeView_->show();
}

void IWantMapViewController::timeChosen(const SelectTimeDataModel& time)
{
    // The whole model is kept, not just the row's text, because the text is shortened for display
    // and the begin time and duration can't be read back from it.
    selectTimeDataModel_ = time;
    timeLabel_->setText(timeRowText(time));
    timeLabel_->setTextColor(themeColor());
}

} // namespace kvr
