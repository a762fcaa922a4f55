/*
 * Drives the picker's two tables, its search and its dialogs from lists held in memory.
 * readySource fills cityArray_, cityDic_ and indexArr_ together, and the table callbacks read them
 * by section number. Accepted taps on rows and hot-city buttons lead to choose, which either
 * answers through answerAndClose or stores selectedCityName_ and asks; clickedButtonAtIndex then
 * sends the update, and godCityUpdated answers once it has succeeded. The GPS row runs beside
 * this: viewWillAppear starts a lookup, and its reply changes gpsCityText_ and reloads the list.
 */
#include "ViewControllers/SelectCityViewController/SelectCityViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "MySelfSingleton.h"
#include "Navigation/KvrNavigationController.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"
#include "Vender/Category/Foundation/NSString/Transliteration.h"
#include "Vender/Category/UIKit/UIImage/UIImage+Color.h"
#include "ViewControllers/SelectCityViewController/CityHelper.h"

#include "ui/Application.h"
#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/WeakCall.h"

#include <cmath>
#include <limits>

namespace kvr {
namespace {

constexpr const char* kCityCellId = "CityCellId";
constexpr const char* kWholeCountry = "全国";
// Sections 0 to 2 are fixed and the letters follow. indexArr_ has no entry for section 0, so
// letter section s is titled by indexArr_[s - 1]: the first letter, in section 3, is indexArr_[2].
// Adding a fixed section means changing this offset wherever it is used.
constexpr long kNationwideSection = 0;
constexpr long kGpsSection = 1;
constexpr long kHotSection = 2;
constexpr long kFirstLetterSection = 3;
constexpr double kSelectCityRowHeight = 45;
constexpr double kHeaderHeight = 30;

/// The text with case and diacritics folded, for "contains[cd]".
std::string folded(std::string_view text)
{
    return text::transliterate(text, std::string(text::kStripDiacritics) + "; Any-Lower");
}

std::shared_ptr<ui::View> sectionHeader(const std::string& title)
{
    const double width = ui::Screen::main().bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect{{0, 0}, {width, kHeaderHeight}});
    header->setBackgroundColor(ui::Color::white(0.973));
    auto label = std::make_shared<ui::Label>(ui::Rect{{16, 5}, {width, 20}});
    label->setFont(ui::Font::systemFont(14));
    label->setTextColor(ui::Color::white(0.608));
    label->setText(title);
    header->addSubview(label);
    return header;
}

// A plain text replacement: "上海" in "保存%@为约玩城市?" gives "保存上海为约玩城市?".
std::string withCity(const char* format, const std::string& city) { return wrapper::replaceAll(format, "%@", city); }

} // namespace

SelectCityViewController::SelectCityViewController()
{
    edgesForExtendedLayout = ui::RectEdge::None;
    hidesBottomBarWhenPushed = true;
}

SelectCityViewController::~SelectCityViewController()
{
    // The client is created in viewDidLoad, so it is null if the view never loaded. Clearing its
    // delegate keeps a late reply from being sent to a picker that is going away.
    if (aMapSearchAPI_)
        aMapSearchAPI_->setDelegate({});
}

// State.

const std::shared_ptr<ui::TableView>& SelectCityViewController::tableView()
{
    // Built at first use and not in the constructor, because shared_from_this works only once a
    // shared_ptr owns the picker.
    if (!tableView_) {
        tableView_ = std::make_shared<ui::TableView>(view()->bounds());
        tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
        // The picker owns the table, so the table is handed a weak pointer; a strong one held in
        // return would keep both alive for good.
        std::weak_ptr<SelectCityViewController> self = std::static_pointer_cast<SelectCityViewController>(shared_from_this());
        tableView_->setDataSource(self);
        tableView_->setDelegate(self);
        tableView_->setBackgroundColor(ui::Color::white(0.973));
        tableView_->separatorColor = ui::Color::white(0.898);
        tableView_->separatorInset = ui::EdgeInsets{};
        tableView_->setSectionIndexColor(themeColor());
        tableView_->setSectionIndexBackgroundColor(ui::Color::clearColor());
    }
    return tableView_;
}

const ui::SearchBarPtr& SelectCityViewController::searchBar()
{
    if (!searchBar_) {
        searchBar_ = std::make_shared<ui::SearchBar>(ui::Rect{{0, 0}, {view()->bounds().width(), ui::SearchBar::kHeight}});
        searchBar_->delegate = std::static_pointer_cast<SelectCityViewController>(shared_from_this());
        searchBar_->setBackgroundImage(colorimage::generateImageWithColor(ui::Color::clearColor()));
        searchBar_->setTintColor(themeColor());
        searchBar_->setPlaceholder(localizedString("Search the city name"));
        searchBar_->sizeToFit();
    }
    return searchBar_;
}

std::string SelectCityViewController::cityAtIndexPath(ui::IndexPath path) const
{
    // For section 0 the cast wraps to a huge number, but the section test returns before it is
    // used. Section 4, row 0 is the first city of indexArr_[3], the second letter present.
    const auto letter = static_cast<std::size_t>(path.section - 1);
    if (path.section < kFirstLetterSection || letter >= indexArr_.size())
        return {};
    const auto cities = cityDic_.find(indexArr_[letter]);
    if (cities == cityDic_.end() || path.row < 0 || static_cast<std::size_t>(path.row) >= cities->second.size())
        return {};
    // filterGodCity leaves out null cities, so each entry here can be dereferenced.
    return cities->second[static_cast<std::size_t>(path.row)]->name.value_or("");
}

bool SelectCityViewController::isSearchResults(const ui::TableView& table) const
{
    // Until viewDidLoad has made the search controller, a table passed in counts as the main list.
    return searchController_ && &table == searchController_->searchResultsTableView().get();
}

// Load.

void SelectCityViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("City"));
    view()->setBackgroundColor(ui::Color::white(0.973));
    // This must come before the loop below, which needs the results table, and before the first
    // reload, since the callbacks tell the two tables apart through it.
    searchController_ = std::make_unique<ui::SearchDisplayController>(searchBar(), *this);
    // Both tables need this cell, as cellForRow dequeues it from whichever table asks. The GPS and
    // hot-city cells appear in the main list alone and are registered just there.
    for (const auto& table : {tableView(), searchController_->searchResultsTableView()})
        table->registerCell(kCityCellId, [](const std::string& id) {
            auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, id);
            cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
            cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
            // The nationwide row has height 0 in the play-city mode; without clipping its text
            // could still show over the rows around it.
            cell->setClipsToBounds(true);
            cell->separatorInset = ui::EdgeInsets{};
            return cell;
        });
    tableView()->registerCellClass<GPSCityTableViewCell>(GPSCityTableViewCell::kReuseIdentifier);
    tableView()->registerCellClass<HotCityTableViewCell>(HotCityTableViewCell::kReuseIdentifier);
    view()->addSubview(tableView());
    tableView()->setTableHeaderView(searchBar());
    std::weak_ptr<SelectCityViewController> self = std::static_pointer_cast<SelectCityViewController>(shared_from_this());
    searchController_->delegate = self;
    searchController_->setSearchResultsDataSource(self);
    searchController_->setSearchResultsDelegate(self);
    const auto& results = searchController_->searchResultsTableView();
    results->setTableFooterView(std::make_shared<ui::View>());
    results->setBackgroundColor(ui::Color::white(0.973));
    results->separatorColor = ui::Color::white(0.898);
    // Has to exist before the view appears, because startGetCurrentCity uses it without a null
    // check.
    aMapSearchAPI_ = svc::map::SearchClient::create(self);
    readySource();
    tableView()->reloadData();
}

void SelectCityViewController::readySource()
{
    const auto cache = KvrNestCacheManager::defaultManager().getGodCityCache();
    hotCityArray_ = cache.hotCityList;
    cityArray_.clear();
    // The normal mode leaves out a city whose count is the text "0"; the play-city mode keeps it.
    // Null entries are dropped in both, and the search and the letter sections rely on that.
    for (const auto& city : cache.cityList)
        if (city && (isFromMyselfGodCategory || city->god_count != "0"))
            cityArray_.push_back(city);
    // A city whose name has no A-Z initial gets no section here but stays in cityArray_, so the
    // search can still find it.
    cityDic_ = CityHelper().filterGodCity(cityArray_);
    indexArr_ = {"定位", "热门"};
    // The map is ordered by its keys, which puts the letters in A-Z order. Only letters with a
    // city are present, so no letter section is empty.
    for (const auto& [letter, cities] : cityDic_)
        indexArr_.push_back(letter);
}

void SelectCityViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    const auto status = svc::map::LocationManager::authorizationStatus();
    if (status == svc::map::AuthorizationStatus::AuthorizedAlways || status == svc::map::AuthorizationStatus::AuthorizedWhenInUse) {
        // The text is set before the lookup starts, so a quick reply is not overwritten by
        // "Locating".
        gpsCityText_ = localizedString("Locating");
        startGetCurrentCity();
    } else {
        gpsCityText_ = localizedString("Locate Failed");
    }
    tableView()->reloadData();
}

void SelectCityViewController::startGetCurrentCity()
{
    // Uses the position the app delegate holds at this moment; no new one is requested here.
    aMapSearchAPI_->reverseGeocode(svc::map::ReGeocodeSearchRequest{AppDelegate::shared().locationCoordinate2D(), 1000, true});
}

// Replies.

void SelectCityViewController::onReverseGeocodeDone(const svc::map::Coordinate&, const svc::map::ReGeocode& result)
{
    // The province stands in when the result names no city. Every "市" is removed, so "上海市" becomes
    // "上海".
    const std::string city = wrapper::replaceAll(result.city.empty() ? result.province : result.city, "市", "");
    // chooseGpsCity reads the city from the app delegate and not from the row's text, so both are
    // updated together. An empty city is stored as well and replaces an earlier one.
    AppDelegate::shared().setGpsCity(city);
    gpsCityText_ = city.empty() ? localizedString("Locate Failed") : city;
    tableView()->reloadData();
}

void SelectCityViewController::didFailWithError(const svc::map::Error&)
{
    // The app delegate keeps its earlier city here; chooseGpsCity tests this text first, so that
    // city is not chosen after a failure.
    gpsCityText_ = localizedString("Locate Failed");
    tableView()->reloadData();
}

void SelectCityViewController::godCityUpdated(const std::shared_ptr<net::Request>& request)
{
    // The spinner goes before the reply is examined, so it is gone on success and on refusal
    // alike.
    ui::ProgressHUD::hideAllForView(*view(), true);
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        // A refused update leaves the picker open, and the user can choose again.
        KvrNestUtility::showTextHudInView(view().get(), true, reply.msg, 0.5);
        return;
    }
    answerAndClose(selectedCityName_);
}

void SelectCityViewController::godCityFailed(const std::shared_ptr<net::Request>&)
{
    // Ends the spinner from updateGodCity; the picker stays open and selectedCity is not called.
    ui::ProgressHUD::hideAllForView(*view(), true);
}

// The tables.

long SelectCityViewController::numberOfSections(ui::TableView& table)
{
    // One more than indexArr_, for the nationwide section that has no index title: with 20 letters
    // indexArr_ holds 22 entries and there are 23 sections.
    return isSearchResults(table) ? 1 : static_cast<long>(indexArr_.size()) + 1;
}

long SelectCityViewController::numberOfRows(ui::TableView& table, long section)
{
    if (isSearchResults(table))
        return static_cast<long>(searchedDataSource_.size());
    // The hot cities share one row, whose cell holds all their buttons. The nationwide row is
    // counted in the play-city mode too, where its height of 0 hides it and the section numbers
    // stay the same.
    if (section < kFirstLetterSection)
        return 1;
    const auto cities = cityDic_.find(indexArr_[static_cast<std::size_t>(section - 1)]);
    return cities == cityDic_.end() ? 0 : static_cast<long>(cities->second.size());
}

std::shared_ptr<ui::TableViewCell> SelectCityViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    if (!isSearchResults(table) && path.section == kGpsSection) {
        // The cast relies on viewDidLoad having registered this class under this identifier; the
        // hot-city cast below does the same.
        auto cell = std::static_pointer_cast<GPSCityTableViewCell>(table.dequeueReusableCell(GPSCityTableViewCell::kReuseIdentifier, path));
        cell->configureWithGPSCity(gpsCityText_);
        return cell;
    }
    if (!isSearchResults(table) && path.section == kHotSection) {
        auto cell = std::static_pointer_cast<HotCityTableViewCell>(table.dequeueReusableCell(HotCityTableViewCell::kReuseIdentifier, path));
        cell->delegate = this;
        cell->configureWithHotCitys(hotCityArray_);
        return cell;
    }
    auto cell = table.dequeueReusableCell(kCityCellId, path);
    // The search list holds no null entry: it is filled from cityArray_ or with a city made on the
    // spot.
    if (isSearchResults(table))
        cell->textLabel()->setText(searchedDataSource_[static_cast<std::size_t>(path.row)]->name.value_or(""));
    else
        cell->textLabel()->setText(path.section == kNationwideSection ? std::string(kWholeCountry) : cityAtIndexPath(path));
    return cell;
}

std::vector<std::string> SelectCityViewController::sectionIndexTitles(ui::TableView& table)
{
    return isSearchResults(table) ? std::vector<std::string>{} : indexArr_;
}

long SelectCityViewController::sectionForSectionIndexTitle(ui::TableView& table, const std::string&, long index)
{
    const long section = index < 2 ? index : index + 1;
    // Scrolling needs an existing row, so a section without rows is left alone.
    if (table.numberOfRows(section) > 0)
        table.scrollToRow({section, 0}, ui::TableViewScrollPosition::Top, true);
    return section;
}

std::optional<double> SelectCityViewController::heightForRow(ui::TableView& table, ui::IndexPath path)
{
    if (isSearchResults(table))
        return kSelectCityRowHeight;
    if (path.section == kNationwideSection)
        return isFromMyselfGodCategory ? 0 : kSelectCityRowHeight;
    if (path.section == kHotSection) {
        // Rounded up to whole lines of three: 7 cities take 3 lines, or 144 points. With no hot
        // city the row keeps the height of one line. The division by three must match the cell's
        // own layout.
        const double lines = std::ceil(static_cast<double>(hotCityArray_.size()) / 3);
        return HotCityTableViewCell::kLineHeight * std::max(1.0, lines);
    }
    return kSelectCityRowHeight;
}

std::optional<double> SelectCityViewController::heightForHeader(ui::TableView& table, long section)
{
    // For a double this is the smallest positive normal value, not a negative one, so the header
    // takes practically no height without being exactly zero.
    if (isSearchResults(table))
        return std::numeric_limits<double>::min();
    // Sections 0 and 1 get no height here and no view from viewForHeader; the two limits must stay
    // the same.
    return section < kHotSection ? 0 : kHeaderHeight;
}

std::shared_ptr<ui::View> SelectCityViewController::viewForHeader(ui::TableView& table, long section)
{
    if (isSearchResults(table) || section < kHotSection)
        return nullptr;
    // The hot section has a longer title here than in the index; a letter section shows its index
    // letter.
    return sectionHeader(section == kHotSection ? std::string("热门城市") : indexArr_[static_cast<std::size_t>(section - 1)]);
}

bool SelectCityViewController::shouldReloadTableForSearchString(ui::SearchDisplayController&, const std::string& searchString)
{
    searchedDataSource_.clear();
    // These three texts give the nationwide entry alone, and no city is searched. It is offered in
    // both modes, but choose refuses it in the play-city mode.
    if (searchString == kWholeCountry || searchString == "全" || searchString == "国") {
        auto nationwide = std::make_shared<City>();
        nationwide->name = kWholeCountry;
        searchedDataSource_.push_back(nationwide);
        return true;
    }
    // Both sides are folded in the same way before the comparison. An empty search text is found
    // in every name, so it lists the whole of cityArray_.
    const auto wanted = folded(searchString);
    for (const auto& city : cityArray_)
        if (folded(city->name.value_or("")).find(wanted) != std::string::npos)
            searchedDataSource_.push_back(city);
    return true;
}

// Actions.

void SelectCityViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (isSearchResults(table)) {
        if (static_cast<std::size_t>(path.row) >= searchedDataSource_.size())
            return;
        const auto name = searchedDataSource_[static_cast<std::size_t>(path.row)]->name.value_or("");
        // With nobody to answer, a tap on a result does nothing in the normal mode and the picker
        // stays open. The play-city mode goes on, because its choice is also saved on the server.
        if (!isFromMyselfGodCategory && !selectedCity)
            return;
        choose(name, "保存%@为约玩城市?");
        return;
    }
    switch (path.section) {
    // No question is passed, since choose refuses this city before it would ask in the play-city
    // mode.
    case kNationwideSection: choose(kWholeCountry, nullptr); return;
    case kGpsSection: chooseGpsCity(); return;
    // Taps between the buttons are ignored; the buttons themselves report through
    // popViewController.
    case kHotSection: return;
    default: choose(cityAtIndexPath(path), "保存%@为约玩城市?");
    }
}

void SelectCityViewController::popViewController(ui::Button& button)
{
    // Undoes the tag given by the cell: tag 103 is position 3, the first button of the second
    // line. A tag below 100 wraps to a huge position, and the test below rejects it.
    const auto position = static_cast<std::size_t>(button.tag() - HotCityTableViewCell::kFirstButtonTag);
    if (button.tag() < HotCityTableViewCell::kFirstButtonTag || position >= hotCityArray_.size())
        return;
    choose(hotCityArray_[position]->name.value_or(""), "选择%@为约玩城市?");
}

void SelectCityViewController::choose(const std::string& city, const char* confirmation)
{
    // The question is not used in this mode, as the choice is final at once.
    if (!isFromMyselfGodCategory) {
        answerAndClose(city);
        return;
    }
    if (city == kWholeCountry || !confirmation) {
        KvrNestUtility::showTextHudInView(view().get(), true, "必须选择一个城市", 0.5);
        return;
    }
    // Stored before the dialog opens, because the question, the request and the final answer all
    // read the city from here.
    selectedCityName_ = city;
    confirmPlayCity(confirmation);
}

void SelectCityViewController::chooseGpsCity()
{
    // The row's text doubles as its state, so this must be the same localized key that the failure
    // paths set.
    if (gpsCityText_ == localizedString("Locate Failed")) {
        showLocationAlert();
        return;
    }
    const std::string city = AppDelegate::shared().gpsCity();
    if (city.empty()) {
        // Nothing located yet: there is no city to answer or to propose.
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Locating"), 0.5);
        return;
    }
    choose(city, "保存%@为约玩城市?");
}

void SelectCityViewController::answerAndClose(const std::string& city)
{
    // The opener gets the city before the pop begins. The picker closes even if no block was set.
    if (selectedCity)
        selectedCity(city);
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void SelectCityViewController::showLocationAlert()
{
    auto alert = std::make_shared<ui::AlertView>("定位服务未开启", "请在系统设置中开启定位服务",
                                                 std::static_pointer_cast<SelectCityViewController>(shared_from_this()), "暂不",
                                                 std::vector<std::string>{"去设置"});
    // Both alerts report to clickedButtonAtIndex, and this tag is what tells them apart; the
    // confirmation sets none.
    alert->setTag(kLocationAlertTag);
    alert->show();
}

void SelectCityViewController::confirmPlayCity(const char* format)
{
    auto alert = std::make_shared<ui::AlertView>("", withCity(format, selectedCityName_),
                                                 std::static_pointer_cast<SelectCityViewController>(shared_from_this()),
                                                 localizedString("Cancel"), std::vector<std::string>{localizedString("Confirm")});
    alert->show();
}

void SelectCityViewController::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex)
{
    if (alert.tag() == kLocationAlertTag) {
        auto& application = ui::Application::shared();
        // Index 1 is the button that leads to the settings. With the other button, or if the
        // settings cannot be opened, the picker stays as it is.
        if (buttonIndex != 1 || !application.canOpenURL(ui::Application::OpenSettingsURLString))
            return;
        if (auto* navigation = navigationController())
            navigation->popToRootViewController(true);
        application.openURL(ui::Application::OpenSettingsURLString);
        return;
    }
    // Confirming sends the update and leaves the picker open until the reply. Declining closes it
    // without calling selectedCity.
    if (buttonIndex == 1)
        updateGodCity();
    else if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void SelectCityViewController::updateGodCity()
{
    auto request = std::make_shared<UpdateGodCityRequest>(MySelfSingleton::sharedInstance().token(), selectedCityName_);
    // Shown before the request starts, since both reply handlers hide it; a reply that came first
    // would leave the spinner standing.
    KvrNestUtility::showHudWithTextInView(view().get(), true, "");
    request->start(ui::weakCall(this, &SelectCityViewController::godCityUpdated),
                   ui::weakCall(this, &SelectCityViewController::godCityFailed));
}

} // namespace kvr
