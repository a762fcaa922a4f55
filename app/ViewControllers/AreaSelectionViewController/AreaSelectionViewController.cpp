/*
 * Serves two tables through one data source and delegate, telling them apart by address: the store
 * list and the list inside the filter panel. A choice in the panel rewrites filter_, closes the
 * panel and starts a refresh. Each page request carries a ticket from pages_, and the ticket
 * decides whether the reply may still change the rows. The panel's entries come from a separate
 * reply, which is matched with the cached cities. Both tables, the panel and the filter must be
 * ready before the first requests go out, which is why viewDidLoad keeps its order.
 */
#include "ViewControllers/AreaSelectionViewController/AreaSelectionViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/KvrModelMapper.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "ViewControllers/OccupySeatViewController/OccupySeatViewController.h"
#include "Views/ForthwithPlaceholderTableViewCell/ForthwithPlaceholderTableViewCell.h"
#include "Views/KvrPagedLoad/KvrPagedRequest.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/Date.h"
#include "foundation/DateFormatter.h"
#include "foundation/Log.h"
#include "ui/Animations.h"
#include "ui/ConstraintMaker.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCall.h"

namespace kvr {
namespace {

constexpr double kAreaPanelShowSeconds = 0.5;
constexpr double kAreaHighlightSeconds = 0.1;
constexpr double kAreaPanelListLeftOfCentre = 20;
constexpr double kAreaChoiceLift = 200;
constexpr double kAreaEmptyCitySeconds = 1.5;
constexpr char kAreaAllRowTitle[] = "全部";
constexpr char kAreaEmptyCityText[] = "还未开通您所在城市的占座功能,尽情期待";
constexpr char kAreaPanelCellId[] = "cityCell";

/// The entries of `cities` named `name`, in list order.
std::vector<std::shared_ptr<City>> areaCitiesNamed(const std::vector<std::shared_ptr<City>>& cities, const std::optional<std::string>& name)
{
    std::vector<std::shared_ptr<City>> named;
    // No name matches nothing, rather than every city; callers treat the empty list as "city
    // unknown".
    if (!name)
        return named;
    for (const auto& city : cities)
        if (city && city->name == *name)
            named.push_back(city);
    return named;
}

/// The GPS city when there is one, else `fallback`.
std::optional<std::string> areaCityName(const std::optional<std::string>& fallback)
{
    // An empty GPS city counts as not located. The fallback may be missing too, and then the
    // result is none.
    const auto& gps = AppDelegate::shared().gpsCity();
    return gps.empty() ? fallback : std::optional<std::string>(gps);
}

} // namespace

AreaSelectionViewController::AreaSelectionViewController() : pages_(0, KvrPagedLoad::OnEmptyPage::Advance) {}

// Needs the screen to be owned by a shared_ptr already, so it cannot be used in the constructor;
// the building that calls it waits for viewDidLoad.
std::shared_ptr<AreaSelectionViewController> AreaSelectionViewController::self()
{
    return std::static_pointer_cast<AreaSelectionViewController>(shared_from_this());
}

// ---- Building ----

void AreaSelectionViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    buildStoreList();
    buildPanel();
    isRegionSelected_ = true;
    const auto cache = KvrNestCacheManager::defaultManager().getVURNCityCache();
    cityModeArray_ = cache.cityAndDistrictList;
    // When several entries share the name, the last one wins: matches with ids "3" and "7" leave
    // "7". Without a match the filter keeps the city id it had.
    for (const auto& city : areaCitiesNamed(cityModeArray_, areaCityName(cache.displayCityName)))
        filter_.cityId = city->id.value_or("");
    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &AreaSelectionViewController::tableViewHeaderRefresh));
    tableView_->setRefreshFooter(spinnerOnlyFooter(ui::weakAction(this, &AreaSelectionViewController::tableViewFooterRefresh)));
    // The pager takes the table once the header and footer are on it, and before the first page is
    // asked for.
    pages_.attach(*tableView_);
    getCircleAndArea();
    // Has to come before the first page request, which is built from filter_ as it stands at that
    // moment.
    filter_.type = "city";
    getBuyerOrderList(true);
    // The call below flips the flag, so starting from true ends at false: the panel gets its first
    // vertical constraints in the hidden place, through the same code that later toggles it.
    isShowTopView_ = true;
    showOrHideSelectAreaView();
}

void AreaSelectionViewController::buildStoreList()
{
    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(ui::Color::whiteColor());
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setDataSource(self());
    tableView_->setDelegate(self());
    view()->addSubview(tableView_);
}

std::shared_ptr<ui::Button> AreaSelectionViewController::panelButton(const std::string& key)
{
    auto button = std::make_shared<ui::Button>();
    button->setTitle(localizedString(key));
    button->setTitleColor(ui::Color::blackColor());
    button->titleLabel()->setFont(ui::Font::systemFont(14));
    // The screen owns the button and the button owns this action, so a strong capture would keep
    // both alive for good. The downcast holds because the action is added to a Button just made
    // here.
    button->addAction(ui::ControlEvent::TouchUpInside, [weak = std::weak_ptr<AreaSelectionViewController>(self())](ui::Control& control) {
        if (auto screen = weak.lock())
            screen->shopButtonAction(static_cast<ui::Button&>(control));
    });
    return button;
}

void AreaSelectionViewController::buildPanel()
{
    topView_ = std::make_shared<ui::View>();
    topView_->setBackgroundColor(ui::Color::rgb(237, 235, 236));
    view()->addSubview(topView_);
    topTableView_ = std::make_shared<ui::TableView>(ui::Rect{}, ui::TableViewStyle::Grouped);
    topTableView_->setBackgroundColor(ui::Color::whiteColor());
    topTableView_->showsVerticalScrollIndicator = false;
    topTableView_->setDataSource(self());
    topTableView_->setDelegate(self());
    buttonBackgroundView_ = std::make_shared<ui::View>();
    buttonBackgroundView_->setBackgroundColor(ui::Color::whiteColor());
    regionButton_ = panelButton("region");
    shopButton_ = panelButton("Popular shops");
    // The highlight goes in before the two buttons so that it lies behind their titles.
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{topTableView_, buttonBackgroundView_, regionButton_, shopButton_})
        topView_->addSubview(part);
    topTableView_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().bottom().equalTo(topView_);
        // The list starts 20 left of the centre: in a panel 320 wide it begins at 140 and takes
        // 180, which leaves the buttons 140.
        make.left().equalTo(topView_, ui::LayoutAttribute::CenterX).offset(-kAreaPanelListLeftOfCentre);
        make.right().equalTo(topView_);
    });
    regionButton_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().left().equalTo(topView_);
        make.right().equalTo(topTableView_, ui::LayoutAttribute::Left);
        make.height().equalTo(kPanelRowHeight);
    });
    shopButton_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(regionButton_, ui::LayoutAttribute::Bottom);
        make.left().right().height().equalTo(regionButton_);
    });
    // The highlight starts on the region button, in step with isRegionSelected_ being true at the
    // start.
    buttonBackgroundView_->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().left().right().height().equalTo(regionButton_);
    });
}

// ---- The panel ----

void AreaSelectionViewController::pinPanel()
{
    const double height = ui::Screen::main().bounds().height() * 3 / 5;
    // Remade because the panel hangs by its top edge when shown and by its bottom edge when
    // hidden; with the fixed height, keeping both pins would conflict.
    topView_->remakeConstraints([this, height](ui::ConstraintMaker& make) {
        make.left().right().equalTo(view());
        make.height().equalTo(height);
        if (isShowTopView_)
            make.top().equalTo(view());
        else
            make.bottom().equalTo(view(), ui::LayoutAttribute::Top);
    });
}

// The flag flips first, since pinPanel and the row styles read it. pinPanel only changes the
// constraints; the slide comes from running the pending layout inside the animation block, so the
// new constraints must be in place before it.
void AreaSelectionViewController::showOrHideSelectAreaView()
{
    isShowTopView_ = !isShowTopView_;
    pinPanel();
    updateRowSelectionStyles();
    ui::Animations::animate(kAreaPanelShowSeconds, [weak = std::weak_ptr<AreaSelectionViewController>(self())] {
        if (auto screen = weak.lock())
            screen->view()->layoutIfNeeded();
    });
}

void AreaSelectionViewController::updateRowSelectionStyles()
{
    // Going over the visible cells is enough: a row that scrolls in later gets its style from the
    // same flag in cellForRow.
    for (const auto& cell : tableView_->visibleCells())
        cell->selectionStyle = isShowTopView_ ? ui::TableViewCellSelectionStyle::None : ui::TableViewCellSelectionStyle::Gray;
}

void AreaSelectionViewController::shopButtonAction(const ui::Button& button)
{
    // Buttons are compared by address, so any button other than regionButton_ selects the circles.
    const bool regions = &button == regionButton_.get();
    buttonBackgroundView_->remakeConstraints([this, regions](ui::ConstraintMaker& make) {
        make.top().left().right().height().equalTo(regions ? regionButton_ : shopButton_);
    });
    ui::Animations::animate(kAreaHighlightSeconds, [weak = std::weak_ptr<AreaSelectionViewController>(self())] {
        if (auto screen = weak.lock())
            screen->topView_->layoutIfNeeded();
    });
    // cityArray_ and isRegionSelected_ have to change together: didSelectRow takes the id from the
    // first and decides by the second whether it names an area or a circle. The reload at the end
    // brings the table's row count back in step with the array.
    cityArray_.clear();
    if (regions) {
        for (const auto& area : allAreaArray_)
            cityArray_.push_back({area->id.value_or(""), area->name.value_or("")});
    } else {
        for (const auto& circle : circleArray_)
            cityArray_.push_back({circle->id, circle->circleName});
    }
    isRegionSelected_ = regions;
    topTableView_->reloadData();
}

void AreaSelectionViewController::chooseFilter(std::string type, std::string areaId, std::string circleId)
{
    // The three parts are written together, so choosing an area clears an earlier circle and the
    // other way round. The city id is left alone, because a choice narrows within the city.
    filter_.type = std::move(type);
    filter_.areaId = std::move(areaId);
    filter_.circleId = std::move(circleId);
    // This is a toggle, so it closes the panel only because a choice can be made just while the
    // panel shows.
    showOrHideSelectAreaView();
    // A choice made while a refresh runs replaces it: the older list's reply is dropped.
    if (tableView_->refreshHeader()->isRefreshing())
        tableViewHeaderRefresh();
    else
        tableView_->refreshHeader()->beginRefreshing();
    const auto centre = topView_->center();
    topView_->setCenter({centre.x, centre.y - kAreaChoiceLift});
}

// ---- Circles and areas ----

void AreaSelectionViewController::getCircleAndArea()
{
    if (circlesAsked_)
        return;
    // Set before the answer is known, so a failed request is not repeated by a later call. It also
    // keeps circlesArrived from running twice, which matters because that method appends to its
    // arrays without clearing them.
    circlesAsked_ = true;
    auto request = std::make_shared<GetCircleListRequest>(MySelfSingleton::sharedInstance().token(),
                                                          ns::DateFormatter("yyyy-MM-dd HH:mm").stringFromDate(ns::Date::now()));
    request->start(
        [weak = std::weak_ptr<AreaSelectionViewController>(self())](const std::shared_ptr<net::Request>& done) {
            if (auto screen = weak.lock())
                screen->circlesArrived(KvrResult::of(*done));
        },
        [](const std::shared_ptr<net::Request>& failed) {
            KVR_LOGW("the business circles got no answer (HTTP {})", failed->responseStatusCode());
        });
}

void AreaSelectionViewController::circlesArrived(const KvrResult& reply)
{
    // A refused reply leaves the area and circle arrays empty, and the panel then has no rows at
    // all, not even the "全部" one.
    if (!reply.succeeded())
        return;
    std::vector<std::shared_ptr<CircleViewModel>> circles;
    for (const auto& circle : KvrModelMapper::modelsFromJson<Circle>(reply.result))
        circles.push_back(std::make_shared<CircleViewModel>(*circle));
    // The cache is read anew, since this reply arrives some time after viewDidLoad took its copy.
    const auto cache = KvrNestCacheManager::defaultManager().getVURNCityCache();
    cityModeArray_ = cache.cityAndDistrictList;
    const auto collected = areaCitiesNamed(cityModeArray_, areaCityName(cache.gpsCityName));
    // With no matching city there is nothing to hang areas or circles on, so the filter's city id
    // and the panel stay as they were.
    if (collected.empty())
        return;
    for (const auto& city : collected)
        filter_.cityId = city->id.value_or("");
    // Areas are the cache entries whose parent is the first matching city: for a city with id
    // "10", those with parent_id "10". The check that parent_id is set is needed because two empty
    // optionals compare equal, so a city without an id would otherwise collect every entry without
    // a parent.
    for (const auto& entry : cityModeArray_)
        if (entry && entry->parent_id && entry->parent_id == collected.front()->id)
            allAreaArray_.push_back(entry);
    // Circles are gathered for each matching city in turn, keeping the reply's order within a
    // city. Both ids must be set, for the same reason as with the areas.
    for (const auto& city : collected)
        for (const auto& circle : circles)
            if (circle->cityId && city->id && circle->cityId == city->id)
                circleArray_.push_back(circle);
    // Takes the same path as a tap on the region button, which fills cityArray_ and reloads the
    // panel's list. Without it the panel would stay empty until a button is tapped.
    shopButtonAction(*regionButton_);
}

// ---- Store pages ----

void AreaSelectionViewController::getBuyerOrderList(bool firstPage)
{
    // A refresh gets a ticket each time, while load-more may get none, and then no request is
    // sent.
    const auto next = firstPage ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    if (!next)
        return;
    // The filter is read here, as the request is built, so a choice made afterwards takes effect
    // only through a new request.
    startPagedRequest(*storeListRequest(filter_, next->page), *next, this, &AreaSelectionViewController::pageArrived,
                      &AreaSelectionViewController::pages_);
}

void AreaSelectionViewController::pageArrived(const KvrPagedLoad::Ticket& ticket, const KvrResult& reply)
{
    // The pager has to hear of a failure too, with the ticket it belongs to; the rows already
    // shown stay.
    if (!reply.succeeded()) {
        pages_.pageFailed(ticket);
        return;
    }
    // A result that is not an array counts as an empty page, not as a failure.
    auto stores = storeViewModels(reply.result.is_array() ? reply.result : nlohmann::json::array());
    // The pager is asked before the rows are touched: a reply whose ticket is no longer current
    // must not clear or extend the list.
    if (!pages_.pageArrived(ticket, stores.empty()))
        return;
    // The old rows are dropped only now, so they stay on screen while a refresh runs. With 20 rows
    // shown, a page of 8 gives 8 after a refresh and 28 after load-more.
    if (ticket.kind == KvrPagedLoad::Kind::Refresh)
        dataSource_.clear();
    for (auto& store : stores)
        dataSource_.push_back(std::move(store));
    tableView_->reloadData();
    updateRowSelectionStyles();
    // Tests the whole list, not this page, so an empty page after the last full one does not show
    // the message.
    if (dataSource_.empty())
        KvrNestUtility::showTextHudInView(view().get(), true, kAreaEmptyCityText, kAreaEmptyCitySeconds);
}

// ---- The two lists ----

long AreaSelectionViewController::numberOfSections(ui::TableView& table)
{
    if (&table == topTableView_.get())
        return 1;
    return dataSource_.empty() ? 0 : 1;
}

long AreaSelectionViewController::numberOfRows(ui::TableView& table, long)
{
    // One row more than the entries, for "全部" at the top: 5 areas make 6 rows. With no entries
    // that row is left out as well.
    if (&table == topTableView_.get())
        return cityArray_.empty() ? 0 : static_cast<long>(cityArray_.size()) + 1;
    return static_cast<long>(dataSource_.size());
}

std::optional<double> AreaSelectionViewController::heightForRow(ui::TableView& table, ui::IndexPath)
{
    return &table == topTableView_.get() ? kPanelRowHeight : ForthwithPlaceholderTableViewCell::kRowHeight;
}

std::shared_ptr<ui::TableViewCell> AreaSelectionViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    if (&table == topTableView_.get()) {
        auto cell = table.dequeueReusableCell(kAreaPanelCellId);
        if (!cell)
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kAreaPanelCellId);
        cell->textLabel()->setFont(KvrNestUtility::getFontForDeviceSize());
        // Row 0 is "全部", so entries are shifted by one: row 3 shows entry 2. at() throws if the
        // array was changed without reloading the table.
        cell->textLabel()->setText(path.row == 0 ? kAreaAllRowTitle : cityArray_.at(static_cast<std::size_t>(path.row - 1)).name);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<ForthwithPlaceholderTableViewCell>(
        table.dequeueReusableCell(ForthwithPlaceholderTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<ForthwithPlaceholderTableViewCell>();
    cell->configWithReserveModel(*dataSource_.at(static_cast<std::size_t>(path.row)));
    cell->selectionStyle = isShowTopView_ ? ui::TableViewCellSelectionStyle::None : ui::TableViewCellSelectionStyle::Gray;
    return cell;
}

void AreaSelectionViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRow(path, true);
    if (&table == topTableView_.get()) {
        if (path.row == 0) {
            chooseFilter("city", "", "");
            return;
        }
        // The same shift by one as in cellForRow. The id is copied into chooseFilter's parameters,
        // so the reference does not have to outlive the call.
        const auto& entry = cityArray_.at(static_cast<std::size_t>(path.row - 1));
        if (isRegionSelected_)
            chooseFilter("area", entry.id, "");
        else
            chooseFilter("bizcircle", "", entry.id);
        return;
    }
    if (isShowTopView_) {
        showOrHideSelectAreaView();
        return;
    }
    // The unchecked index below relies on this test; a tap on a row the list no longer has is
    // ignored.
    if (static_cast<std::size_t>(path.row) >= dataSource_.size())
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<OccupySeatViewController>(dataSource_[static_cast<std::size_t>(path.row)]), true);
}

void AreaSelectionViewController::scrollViewWillBeginDragging(ui::ScrollView& scroll)
{
    // Both tables report their drags here. Without the address check, scrolling the panel's own
    // list would close the panel.
    if (&scroll == tableView_.get() && isShowTopView_)
        showOrHideSelectAreaView();
}

} // namespace kvr
