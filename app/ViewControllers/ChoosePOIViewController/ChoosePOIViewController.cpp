#include "ViewControllers/ChoosePOIViewController/ChoosePOIViewController.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Vender/Category/Foundation/NSString/NSString+Wrapper.h"
#include "ViewControllers/ChoosePOIViewController/ChoosePOITableViewCell.h"

#include "ui/NavigationController.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

constexpr double kMapHeaderHeight = 324;
constexpr double kMapHeight = 280;
constexpr double kZoomAtLoad = 15;
constexpr double kChoosePOIZoomOnAppearing = 14.1;
constexpr int kPlacesPerPage = 50;

} // namespace

ChoosePOIViewController::ChoosePOIViewController(std::string keyWord) : keyWord_(std::move(keyWord))
{
    edgesForExtendedLayout = ui::RectEdge::None;
}

ChoosePOIViewController::~ChoosePOIViewController()
{
    if (mapView_)
        mapView_->setDelegate({});
    if (search_)
        search_->setDelegate({});
}

// Load.

void ChoosePOIViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(localizedString("ChooseGroupPosition"));
    view()->setBackgroundColor(ui::Color::white(0.973));
    std::weak_ptr<ChoosePOIViewController> self = std::static_pointer_cast<ChoosePOIViewController>(shared_from_this());
    const double width = ui::Screen::main().bounds().width();

    auto header = std::make_shared<ui::View>(ui::Rect{{0, 0}, {width, kMapHeaderHeight}});
    header->setBackgroundColor(ui::Color::white(0.973));
    searchBar_ = std::make_shared<ui::SearchBar>(ui::Rect{{0, 0}, {width, ui::SearchBar::kHeight}});
    searchBar_->delegate = self;
    searchBar_->setPlaceholder(localizedString("Where to Go?"));
    mapView_ = std::make_shared<svc::map::MapView>(ui::Rect{{0, kMapHeaderHeight - kMapHeight}, {width, kMapHeight}});
    mapView_->setShowsUserLocation(true);
    mapView_->setDelegate(self);
    mapView_->setCenterCoordinate(AppDelegate::shared().locationCoordinate2D(), false);
    mapView_->setZoomLevel(kZoomAtLoad, false);
    header->addSubview(searchBar_);
    header->addSubview(mapView_);

    tableView_ = std::make_shared<ui::TableView>(view()->bounds());
    tableView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->registerCellClass<ChoosePOITableViewCell>(ChoosePOITableViewCell::kReuseIdentifier);
    tableView_->setTableHeaderView(header);
    tableView_->setTableFooterView(std::make_shared<ui::View>());
    view()->addSubview(tableView_);

    search_ = svc::map::SearchClient::create(self);
    if (!keyWord_.empty())
        searchAroundUser();
}

void ChoosePOIViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    mapView_->setZoomLevel(kChoosePOIZoomOnAppearing, true);
}

void ChoosePOIViewController::searchAroundUser()
{
    svc::map::PlaceSearchRequest request;
    request.keywords = keyWord_;
    request.location = AppDelegate::shared().locationCoordinate2D();
    request.sortByDistance = true;
    request.offset = kPlacesPerPage;
    request.requireExtension = true;
    search_->searchAround(request);
}

// Replies.

void ChoosePOIViewController::onPlaceSearchDone(const svc::map::PlaceSearchRequest&, const std::vector<svc::map::Place>& places)
{
    dataSource_ = places;
    tableView_->reloadData();
    searchBar_->resignFirstResponder();
}

void ChoosePOIViewController::didFailWithError(const svc::map::Error& error)
{
    KvrNestUtility::showTextHudInView(view().get(), true, error.message, 0.5);
}

// The list.

long ChoosePOIViewController::numberOfRows(ui::TableView&, long) { return static_cast<long>(dataSource_.size()); }

std::shared_ptr<ui::TableViewCell> ChoosePOIViewController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    auto cell = std::static_pointer_cast<ChoosePOITableViewCell>(table.dequeueReusableCell(ChoosePOITableViewCell::kReuseIdentifier, path));
    if (static_cast<std::size_t>(path.row) < dataSource_.size())
        cell->configWithPlace(dataSource_[static_cast<std::size_t>(path.row)]);
    return cell;
}

std::optional<double> ChoosePOIViewController::heightForRow(ui::TableView&, ui::IndexPath) { return ChoosePOITableViewCell::kHeight; }

void ChoosePOIViewController::didSelectRow(ui::TableView&, ui::IndexPath path)
{
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= dataSource_.size())
        return;
    const auto place = dataSource_[static_cast<std::size_t>(path.row)];
    if (chooseDoneBlock)
        chooseDoneBlock(place.name, place.location);
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

// Actions.

void ChoosePOIViewController::searchBarSearchButtonClicked(ui::SearchBar& bar)
{
    const auto words = wrapper::trim(bar.text());
    if (words.empty())
        return;
    keyWord_ = words;
    searchAroundUser();
}

void ChoosePOIViewController::didSingleTappedAtCoordinate(svc::map::MapView&, const svc::map::Coordinate&)
{
    searchBar_->resignFirstResponder();
}

void ChoosePOIViewController::didLongPressedAtCoordinate(svc::map::MapView&, const svc::map::Coordinate&)
{
    searchBar_->resignFirstResponder();
}

} // namespace kvr
