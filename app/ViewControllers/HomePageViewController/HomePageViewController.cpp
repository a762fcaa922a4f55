/*
 * Runs the home screen: a table whose first section holds the category row and the event row, and
 * whose second section lists godRows_ page by page. viewDidLoad builds the views, sends the
 * requests and then fills the table from the archive; successful answers replace the model or the
 * rows, reload the table and update the archive. A login, a pull, a tab double tap or a change of
 * city loads again. Requests take the city from AppDelegate when they start, so it has to be set
 * before a load. Late answers are recognised by infoGeneration_ for the page info and by a ticket
 * from pages_ for the list.
 */
#include "ViewControllers/HomePageViewController/HomePageViewController.h"

#include "AppDelegate.h"
#include "KvrNestCacheManager.h"
#include "KvrNestUtility.h"
#include "MainTabBarController.h"
#include "Models/HttpRequest/CategoryRequests.h"
#include "Models/HttpRequest/GodRequests.h"
#include "Models/HttpRequest/KvrResult.h"
#include "Models/HttpRequest/StoreRequests.h"
#include "Models/KvrModelMapper.h"
#include "Models/Records/KvrRecordStore.h"
#include "MySelfSingleton.h"
#include "Resources/LocalizedString.h"
#include "Vender/CloudMessage/KvrMessage/KvrZazService.h"
#include "ViewControllers/AllCategoryViewController/AllCategoryViewController.h"
#include "ViewControllers/GodZpViewController/GodZpViewController.h"
#include "ViewControllers/HomePageSearchGodViewController/HomePageSearchGodViewController.h"
#include "ViewControllers/HomePageViewController/HomePageGodTableViewCell.h"
#include "ViewControllers/KvrEventDetailViewController/KvrEventDetailViewController.h"
#include "ViewControllers/SelectCityViewController/SelectCityViewController.h"
#include "ViewControllers/UserProfileDetailViewController/UserProfileDetailViewController.h"
#include "Views/KvrRefreshHeader/KvrRefreshHeader.h"

#include "foundation/KeyedArchiver.h"
#include "foundation/Log.h"
#include "ui/WeakCall.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TabBarItem.h"

namespace kvr {
namespace {

constexpr double kHomeListEndHeight = 40;
constexpr const char* kHomeDefaultTopTitle = "精挑细选 TOP100";
constexpr const char* kHomeLastUpdateTime = "1970-01-01 00:00:00";

/// The message of a refused answer, shown for `seconds`.
void showRefusal(ui::View* view, const KvrResult& reply, double seconds)
{
    KvrNestUtility::showTextHudInView(view, true, reply.msg, seconds);
}

} // namespace

HomePageViewController::HomePageViewController() = default;
HomePageViewController::~HomePageViewController() = default;

// Callbacks capture this weak pointer, so a pending request or a stored block does not keep the
// screen alive. It relies on shared_from_this(), so a shared_ptr must already own the screen; it
// cannot be called from the constructor.
std::weak_ptr<HomePageViewController> HomePageViewController::weakSelf()
{
    return std::static_pointer_cast<HomePageViewController>(shared_from_this());
}

// Load.

void HomePageViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    auto& delegate = AppDelegate::shared();
    delegate.locationManager().requestWhenInUseAuthorization();
    // Must come before the loads and the archive: it creates the table and the end note they
    // touch, attaches pages_ to the table, and fills in a default display city that the requests
    // read.
    setupUI();
    getHomePageData();
    delegate.setGpsCityChangedBlock([weak = weakSelf()](const std::string& city) {
        if (const auto self = weak.lock())
            self->gpsCityChanged(city);
    });
    // The cast yields null when there is no tab bar controller or it is of another type, and then
    // no double-tap action is installed.
    if (auto* tabs = dynamic_cast<MainTabBarController*>(tabBarController()))
        tabs->setGodNavigationControllerTabBarItemDoubleTapActionBlock([weak = weakSelf()](ui::GestureRecognizer&) {
            if (const auto self = weak.lock())
                self->beginHeaderRefresh();
        });
    // Archived content stands in the table until an answer replaces it, so the screen has
    // something to show on a slow or failing connection.
    loadArchive();
    // Requests carry the session token, so after a login everything is asked for again with the
    // new one.
    loginObserver_ = ns::NotificationCenter::defaultCenter().addObserver(
        kZIZENotificationLogin, [weak = weakSelf()](const ns::Notification&) {
            if (const auto self = weak.lock())
                self->getHomePageData();
        });
}

void HomePageViewController::setupUI()
{
    const auto title = localizedString("Home Page");
    setTitle(title);
    if (auto* navigation = navigationController())
        navigation->tabBarItem().setTitle(title);
    automaticallyAdjustsScrollViewInsets = false;
    edgesForExtendedLayout = ui::RectEdge::None;
    const double width = ui::Screen::main().bounds().width();
    const auto screen = weakSelf().lock();

    tableView_ = std::make_shared<ui::TableView>(view()->bounds());
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setDataSource(screen);
    tableView_->setDelegate(screen);
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setBackgroundColor(ui::Color::white(0.973));
    tableView_->registerCellClass<HomePageGodTableViewCell>(HomePageGodTableViewCell::kReuseIdentifier);
    view()->addSubview(tableView_);

    tableView_->setRefreshHeader(KvrRefreshHeader::headerWithRefreshingTarget(this, &HomePageViewController::tableViewHeaderRefresh));
    auto footer = ui::RefreshControl::footer(ui::weakCall(this, &HomePageViewController::tableViewFooterRefresh));
    footer->refreshingTitleHidden = true;
    footer->setTitle("", ui::RefreshControl::State::Idle);
    // The end note sits inside the refresh footer and starts hidden. Both refresh actions hide it,
    // and godPageArrived decides when it shows.
    remindNoMoreView_ = RemindNoMoreView::initWithFrame({{0, 0}, {width, kHomeListEndHeight}});
    remindNoMoreView_->confighWithArrowAndText(kListEndText);
    remindNoMoreView_->setHidden(true);
    remindNoMoreView_->setTitleTapBlock([weak = weakSelf()] {
        if (const auto self = weak.lock())
            self->openAllCategories("全部");
    });
    footer->addSubview(remindNoMoreView_);
    tableView_->setRefreshFooter(footer);
    pages_.attach(*tableView_);

    auto searchContainer = std::make_shared<ui::View>(ui::Rect{0, 0, 71, 28});
    searchContainer->setBackgroundColor(ui::Color::clearColor());
    auto searchButton = std::make_shared<ui::Button>(ui::Button::Type::Custom);
    // The 28-point button starts at 43 in a container 71 wide, so it ends flush with the right
    // edge: 43 + 28 = 71.
    searchButton->setFrame({43, 0, 28, 28});
    searchButton->setImage(ui::Image::named("filter_bar_button_item.png"));
    searchButton->setAccessibilityLabel("搜索");
    searchButton->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &HomePageViewController::filterButtonAction));
    searchContainer->addSubview(searchButton);
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(searchContainer));

    auto& delegate = AppDelegate::shared();
    // Fills in a city only when none is set, so an earlier choice survives. It has to happen
    // before getHomePageData, whose requests read this value.
    if (delegate.displayCity().empty())
        delegate.setDisplayCity("全国");
    setupNavigationItemLeftBarButtonItem(delegate.displayCity());
}

// Builds a complete new bar item on each call and replaces the old one, so a change of city needs
// no reference to the existing button.
void HomePageViewController::setupNavigationItemLeftBarButtonItem(const std::string& cityName)
{
    auto container = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 30});
    container->setBackgroundColor(ui::Color::clearColor());
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom);
    button->setFrame({0, 4, 100, 24});
    button->setBackgroundColor(ui::Color::clearColor());
    button->setTitle(cityName);
    button->titleLabel()->setFont(ui::Font::systemFont(14));
    button->titleLabel()->setTextAlignment(ui::TextAlignment::Left);
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    button->setImage(ui::Image::named("select_god_city_bar_button_item.png"));
    // The image gives up 4 points on its right and the title 4 on its left, which opens a gap
    // between icon and city name.
    button->setImageEdgeInsets({0, 0, 0, 4});
    button->setTitleEdgeInsets({0, 4, 0, 0});
    button->adjustsImageWhenHighlighted = false;
    button->addAction(ui::ControlEvent::TouchUpInside, ui::weakAction(this, &HomePageViewController::selectGodCityButtonAction));
    container->addSubview(button);
    navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withCustomView(container));
}

void HomePageViewController::viewDidLayoutSubviews()
{
    ui::ViewController::viewDidLayoutSubviews();
    // The check covers a layout pass that happens before setupUI has created the table.
    if (tableView_)
        tableView_->separatorInset = ui::EdgeInsets{};
}

void HomePageViewController::loadArchive()
{
    const auto cache = KvrNestCacheManager::defaultManager().getHomePageCache();
    HomePageViewModel model;
    // Decodes into a local model first, so a missing or unreadable archive leaves
    // homePageViewModel_ untouched. A null value means nothing was archived, which is also what
    // homePageInfoArrived stores when encoding fails.
    if (!cache.homePageViewModel.is_null() && ns::ArchiveCoding<HomePageViewModel>::decode(cache.homePageViewModel, model))
        homePageViewModel_ = std::make_shared<HomePageViewModel>(std::move(model));
    std::vector<GodRow> rows;
    if (ns::ArchiveCoding<std::vector<GodRow>>::decode(cache.homePageGodViewModelList, rows)) {
        // Null entries are dropped because the size of godRows_ is the row count of section 1;
        // each one left in would take up a row with nothing to fill it.
        std::erase(rows, nullptr);
        godRows_ = std::move(rows);
    }
    tableView_->reloadData();
}

// Requests.

void HomePageViewController::getHomePageData()
{
    // The five requests are independent: none waits for another, and a refusal of one leaves the
    // rest running. Calling this again is fine for the first two, since their older answers are
    // recognised and dropped.
    fetchHomePageInfo();
    fetchHomePageGodList(true);
    fetchCurrentCityCategoryList();
    fetchGodCityList();
    fetchVURNCityList();
}

void HomePageViewController::beginHeaderRefresh()
{
    const auto& header = tableView_->refreshHeader();
    // When the header is already refreshing, the load is started directly, so a city picked in the
    // middle of a refresh still gets its own requests. Otherwise the header is started, and its
    // action is tableViewHeaderRefresh.
    if (header->isRefreshing())
        tableViewHeaderRefresh();
    else
        header->beginRefreshing();
}

void HomePageViewController::tableViewHeaderRefresh()
{
    // The note marks the end of the old list, so it goes away before page loading starts over.
    remindNoMoreView_->setHidden(true);
    fetchHomePageInfo();
    fetchHomePageGodList(true);
}

void HomePageViewController::tableViewFooterRefresh()
{
    remindNoMoreView_->setHidden(true);
    fetchHomePageGodList(false);
}

void HomePageViewController::fetchHomePageInfo()
{
    // Each call takes a new number and its answer carries that number back. After two quick
    // refreshes the counter is 2, so an answer tagged 1 is dropped even if it comes last, and a
    // slow reply for the previous city cannot overwrite the new one.
    const auto generation = ++infoGeneration_;
    auto request = std::make_shared<GetHomePageInfoRequest>(MySelfSingleton::sharedInstance().token(),
                                                            AppDelegate::shared().displayCity());
    // The failure handler is empty, so when the request itself fails the model on show stays in
    // place without a message.
    request->start(
        [weak = weakSelf(), generation](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                self->homePageInfoArrived(generation, done);
        },
        [](const std::shared_ptr<net::Request>&) {});
}

void HomePageViewController::homePageInfoArrived(uint64_t generation, const std::shared_ptr<net::Request>& request)
{
    if (generation != infoGeneration_)
        return; // a newer refresh asked again
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded())
        return showRefusal(view().get(), reply, 1);
    // value() throws on JSON that is not an object, so any other result is treated as an empty
    // object. A missing key then yields null, which is handed to the mapper.
    const auto& result = reply.result.is_object() ? reply.result : nlohmann::json::object();
    const auto categories = KvrModelMapper::modelsFromJson<HomePageCategory>(result.value("city_cat", nlohmann::json()));
    const auto events = KvrModelMapper::modelsFromJson<HomePageKvrEvent>(result.value("city_activity", nlohmann::json()));
    homePageViewModel_ = std::make_shared<HomePageViewModel>(categories, events);
    tableView_->reloadData();
    auto& manager = KvrNestCacheManager::defaultManager();
    // The cache record also holds the archived list rows. It is read, changed in one part and
    // written back, so that saving the page info does not wipe them; archiveGodRows does the same
    // from its side.
    auto cache = manager.getHomePageCache();
    cache.updateHomePageViewModel(ns::ArchiveCoding<HomePageViewModel>::encode(*homePageViewModel_).value_or(nullptr));
    manager.archiveHomePageCache(cache);
}

void HomePageViewController::fetchHomePageGodList(bool refresh)
{
    // A refresh always gets a ticket, whereas beginMore may return none, and then no request is
    // sent. The ticket names the page to ask for and identifies the load when its answer arrives.
    std::optional<KvrPagedLoad::Ticket> ticket = refresh ? std::optional(pages_.beginRefresh()) : pages_.beginMore();
    if (!ticket)
        return;
    auto request = std::make_shared<GetHomePageGodListRequest>(MySelfSingleton::sharedInstance().token(),
                                                               AppDelegate::shared().displayCity(),
                                                               static_cast<std::size_t>(ticket->page));
    // Both handlers hold their own copy of the ticket, so success and failure alike are reported
    // to pages_ for the load they belong to.
    request->start(
        [weak = weakSelf(), ticket = *ticket](const std::shared_ptr<net::Request>& done) {
            if (const auto self = weak.lock())
                self->godPageArrived(ticket, done);
        },
        [weak = weakSelf(), ticket = *ticket](const std::shared_ptr<net::Request>&) {
            if (const auto self = weak.lock())
                self->godPageFailed(ticket);
        });
}

void HomePageViewController::godPageArrived(const KvrPagedLoad::Ticket& ticket, const std::shared_ptr<net::Request>& request)
{
    const auto reply = KvrResult::of(*request);
    if (!reply.succeeded()) {
        // Asked before pageFailed, which takes the same ticket and may change the result. The
        // message appears only for the current load, so a refusal of a replaced one stays silent.
        const bool current = pages_.isCurrent(ticket);
        pages_.pageFailed(ticket);
        if (current)
            showRefusal(view().get(), reply, 1);
        return;
    }
    const auto gods = KvrModelMapper::modelsFromJson<HomePageGod>(reply.result);
    // pages_ has to hear of the answer before godRows_ changes: it learns whether the page was
    // empty and returns false for an outdated load, whose rows must not be mixed into the newer
    // list.
    if (!pages_.pageArrived(ticket, gods.empty()))
        return; // an answer to a load that a newer refresh replaced
    const bool refresh = ticket.kind == KvrPagedLoad::Kind::Refresh;
    // Old rows are dropped only once the new first page is here, so the list does not go blank
    // during a refresh and survives a failed one. A refresh that returns no entries does empty it.
    if (refresh)
        godRows_.clear();
    for (const auto& god : gods)
        godRows_.push_back(std::make_shared<HomePageGodViewModel>(god));
    // The end note shows only when a further page comes back empty below existing rows. With 20
    // rows and an empty next page, refresh is false and gods is empty, so it is unhidden; a
    // refresh or a page with entries hides it. With no rows its state is left alone.
    if (!godRows_.empty())
        remindNoMoreView_->setHidden(refresh || !gods.empty());
    tableView_->reloadData();
    archiveGodRows();
}

// A request that fails outright shows no message. pages_ is still told, so that the load does not
// stay open.
void HomePageViewController::godPageFailed(const KvrPagedLoad::Ticket& ticket) { pages_.pageFailed(ticket); }

void HomePageViewController::archiveGodRows() const
{
    auto& manager = KvrNestCacheManager::defaultManager();
    auto cache = manager.getHomePageCache();
    // Saves the whole list gathered so far, not just the latest page, together with the page
    // index. A failed encoding is stored as an empty array. The index is raised to at least 0
    // because a negative value would turn into a huge number when cast to unsigned.
    cache.updateHomePageGodViewModelList(ns::ArchiveCoding<std::vector<GodRow>>::encode(godRows_).value_or(nlohmann::json::array()),
                                         static_cast<uint64_t>(std::max(0, pages_.pageIndex())));
    manager.archiveHomePageCache(cache);
}

void HomePageViewController::fetchCurrentCityCategoryList()
{
    // The city is copied now and captured below, because the display city may change before the
    // answer comes. The list is then filed under the city it was requested for.
    const auto city = AppDelegate::shared().displayCity();
    auto request = std::make_shared<GetCityCategoryListRequest>(MySelfSingleton::sharedInstance().token(), city);
    request->start(
        [weak = weakSelf(), city](const std::shared_ptr<net::Request>& done) {
            const auto self = weak.lock();
            const auto reply = KvrResult::of(*done);
            if (!reply.succeeded()) {
                // The screen is needed only to show the message. A successful list is stored even
                // if the screen is gone by then.
                if (self)
                    showRefusal(self->view().get(), reply, 0.5);
                return;
            }
            // An empty list is not stored, so whatever the cache already holds for the city
            // remains.
            if (auto list = GetCityCategoryListRequest::cityCategoriesOf(reply.result); !list.empty())
                KvrNestCacheManager::defaultManager().storeCityCategoryList(std::move(list), city);
        },
        [](const std::shared_ptr<net::Request>&) {});
}

namespace {

/// Fetches a whole city list with `Request` and stores it in the cache that `read` and `write` name.
template <class Request, class Read, class Write>
void fetchHomeCityList(std::weak_ptr<HomePageViewController> weak, Read read, Write write)
{
    auto request = std::make_shared<Request>(MySelfSingleton::sharedInstance().token(), kHomeLastUpdateTime);
    request->start(
        [weak, read, write](const std::shared_ptr<net::Request>& done) {
            const auto reply = KvrResult::of(*done);
            if (!reply.succeeded()) {
                // As with the category list, the screen matters only for the message; the cache is
                // updated without it.
                if (const auto self = weak.lock())
                    showRefusal(self->view().get(), reply, 0.5);
                return;
            }
            auto& manager = KvrNestCacheManager::defaultManager();
            // read and write are pointers to member functions of the manager and must name the
            // same cache. The record is fetched, its city list replaced and the record written
            // back, so anything else in it is carried over.
            auto cache = (manager.*read)();
            cache.updateCityList(KvrModelMapper::modelsFromJson<City>(reply.result));
            (manager.*write)(cache);
        },
        [](const std::shared_ptr<net::Request>&) {});
}

} // namespace

void HomePageViewController::fetchGodCityList()
{
    // Shares its whole flow with fetchVURNCityList; the two differ only in the request type and
    // the pair of cache accessors.
    fetchHomeCityList<GetGodCityListRequest>(weakSelf(), &KvrNestCacheManager::getGodCityCache,
                                             &KvrNestCacheManager::archiveGodCityCache);
}

void HomePageViewController::fetchVURNCityList()
{
    fetchHomeCityList<GetVURNCityListRequest>(weakSelf(), &KvrNestCacheManager::getVURNCityCache,
                                              &KvrNestCacheManager::archiveVURNCityCache);
}

// Cities.

void HomePageViewController::selectGodCityButtonAction()
{
    auto picker = std::make_shared<SelectCityViewController>();
    // The picker holds this block, and the weak pointer keeps it from holding the home screen in
    // turn.
    picker->selectedCity = [weak = weakSelf()](const std::string& city) {
        if (const auto self = weak.lock())
            self->cityPicked(city);
    };
    push(picker);
}

void HomePageViewController::cityPicked(const std::string& city)
{
    setupNavigationItemLeftBarButtonItem(city);
    // Must come before beginHeaderRefresh and fetchCurrentCityCategoryList, because both build
    // their requests from the display city. Set later, they would load the previous city under the
    // new button title.
    AppDelegate::shared().setDisplayCity(city);
    beginHeaderRefresh();
    fetchCurrentCityCategoryList();
    storeDisplayCity(city);
}

void HomePageViewController::gpsCityChanged(const std::string& city)
{
    // Unlike cityPicked, this does not touch the display city in AppDelegate, so the refresh loads
    // whichever city is set there when its requests start. It also renews the city list instead of
    // the category list.
    beginHeaderRefresh();
    fetchGodCityList();
    setupNavigationItemLeftBarButtonItem(city);
    storeDisplayCity(city);
}

void HomePageViewController::storeDisplayCity(const std::string& city) const { KvrRecordStore::saveDisplayCity(city); }

// Taps.

bool HomePageViewController::mainTabBarControllerShowLoginViewController()
{
    return MainTabBarController::showLoginForVisitor(*this);
}

void HomePageViewController::push(const std::shared_ptr<ui::ViewController>& screen)
{
    // Set before the push, since the flag is read as the screen goes onto the navigation stack.
    // Without a navigation controller nothing is shown.
    screen->hidesBottomBarWhenPushed = true;
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void HomePageViewController::filterButtonAction() { push(std::make_shared<HomePageSearchGodViewController>()); }

void HomePageViewController::openAllCategories(const std::string& title)
{
    auto all = std::make_shared<AllCategoryViewController>();
    all->setTitle(title);
    push(all);
}

void HomePageViewController::openEvent(const HomePageKvrEventViewModel& event)
{
    // The login check runs first, so a visitor is sent to the login screen even if the event
    // carries no model. A true result means login was shown and the tap ends here.
    if (mainTabBarControllerShowLoginViewController() || !event.homePageKvrEvent)
        return;
    push(std::make_shared<KvrEventDetailViewController>(event.homePageKvrEvent));
}

// The table.

long HomePageViewController::numberOfRows(ui::TableView&, long section)
{
    // Section 0 reports two rows even before a model exists; heightForRow then gives them zero
    // height, so they take up no space.
    return section == 0 ? 2 : static_cast<long>(godRows_.size());
}

std::shared_ptr<ui::TableViewCell> HomePageViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // The dequeued cell is returned without content; willDisplayCell fills it just before it
    // appears.
    if (path.section == 1)
        return table.dequeueReusableCell(HomePageGodTableViewCell::kReuseIdentifier, path);
    if (path.row == 0) {
        // The row is created once and kept, with its blocks set only here. A table reload
        // therefore configures the same view again, and the strip's scroll offset outlasts it.
        if (!navigationCell_) {
            navigationCell_ = std::make_shared<HomePageNavigationTableViewCell>(ui::TableViewCellStyle::Default, "");
            // The screen owns this cell and the cell owns the block, so a strong capture of the
            // screen would form a cycle.
            navigationCell_->homePageNavigationCollectionViewDidSelectBlock = [weak = weakSelf()](const HomePageCategoryViewModel& item) {
                if (const auto self = weak.lock())
                    self->push(std::make_shared<GodZpViewController>(item.homePageCategory));
            };
            navigationCell_->homePageNavigationCollectionViewAllBlock = [weak = weakSelf()](const HomePageCategoryViewModel& item) {
                if (const auto self = weak.lock())
                    self->openAllCategories(item.homePageCategoryNameText);
            };
        }
        // This row takes the model by reference, so it is configured only when there is one. The
        // event row below is handed the pointer itself, which may be null.
        if (homePageViewModel_)
            navigationCell_->configWithHomePageViewModel(*homePageViewModel_);
        return navigationCell_;
    }
    if (!eventCell_) {
        eventCell_ = std::make_shared<HomePageKvrEventTableViewCell>(ui::TableViewCellStyle::Default, "");
        eventCell_->homePageKvrEventBlock = [weak = weakSelf()](const HomePageKvrEventViewModel& event) {
            if (const auto self = weak.lock())
                self->openEvent(event);
        };
    }
    eventCell_->configWithHomePageViewModel(homePageViewModel_);
    return eventCell_;
}

std::optional<double> HomePageViewController::heightForRow(ui::TableView&, ui::IndexPath path)
{
    if (path.section == 1)
        return HomePageGodViewModel::kRowHeight;
    // No model means no content for either row of section 0, and zero height hides both.
    if (!homePageViewModel_)
        return 0.0;
    return path.row == 0 ? homePageViewModel_->homePageNavigationTableViewCellHeight
                         : homePageViewModel_->homePageKvrEventTableViewCellHeight;
}

std::optional<double> HomePageViewController::heightForHeader(ui::TableView&, long section)
{
    // Uses the same condition as viewForHeader. Keep the two in step, or an empty list would show
    // a blank band or a header without room.
    return section == 1 && !godRows_.empty() ? kTopHeaderHeight : 0.0;
}

std::shared_ptr<ui::View> HomePageViewController::viewForHeader(ui::TableView&, long section)
{
    if (section != 1 || godRows_.empty())
        return nullptr;
    const double width = ui::Screen::main().bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect{0, 0, width, kTopHeaderHeight});
    header->setBackgroundColor(ui::Color::hex(0xF2F2F2));
    auto label = std::make_shared<ui::Label>();
    label->setFont(ui::Font::systemFont(12));
    // A title that is missing and one that is present but empty both end up as an empty string, so
    // either falls back to the default text.
    const auto title = KvrNestCacheManager::defaultManager().getApplicationSettings().top_100_title.value_or("");
    label->setText(title.empty() ? kHomeDefaultTopTitle : title);
    // Centres a 15-point label vertically: in a header 30 points high it would run from 7.5 to
    // 22.5.
    label->setFrame({9, kTopHeaderHeight / 2 - 7.5, width - 10, 15});
    header->addSubview(label);
    return header;
}

void HomePageViewController::willDisplayCell(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath path)
{
    // The row is checked against the current list because it is used as an index below. A negative
    // row becomes a huge value in the cast and is rejected by the same test.
    if (path.section != 1 || static_cast<size_t>(path.row) >= godRows_.size())
        return;
    cell.separatorInset = ui::EdgeInsets{};
    // Filling needs both the expected cell type and a view model, so each pointer is tested before
    // use.
    if (auto* row = dynamic_cast<HomePageGodTableViewCell*>(&cell); row && godRows_[static_cast<size_t>(path.row)])
        row->configWithHomePageGodViewModel(*godRows_[static_cast<size_t>(path.row)]);
}

void HomePageViewController::didSelectRow(ui::TableView& table, ui::IndexPath path)
{
    // Runs before the section test, so a tap on a row of section 0 does not leave it highlighted
    // either.
    table.deselectRow(path, true);
    if (path.section != 1 || path.row < 0 || static_cast<size_t>(path.row) >= godRows_.size())
        return;
    const auto& god = godRows_[static_cast<size_t>(path.row)];
    // A null entry opens the profile screen with an empty token instead of being dereferenced.
    push(std::make_shared<UserProfileDetailViewController>(god ? god->token : std::string()));
}

} // namespace kvr
