/*
 * Shows a map whose content depends on mapType_, which viewDidLoad reads once to add a marker, a
 * marker with a text panel, or the position-sending tools. When sending, each position update
 * stores the coordinate and starts a reverse geocode, whose answer fills locationAddress_
 * separately and later. sendLocation then hands both to the delegate and closes the screen. The
 * map and the search client report back to this object, so detach cuts both links when the screen
 * goes away or is destroyed.
 */
#include "ViewControllers/SimpleMapViewController/SimpleMapViewController.h"

#include "AppDelegate.h"
#include "KvrNestUtility.h"
#include "Models/KVRMapPOI.h"
#include "Resources/LocalizedString.h"

#include "ui/AlertView.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"

namespace kvr {
namespace {

constexpr double kSimpleMapZoomOnAppearing = 14.1;
constexpr const char* kMarkerReuseIdentifier = "myAnnotation";
constexpr double kPanelMargin = 12;

bool locationAllowed()
{
    const auto status = svc::map::LocationManager::authorizationStatus();
    return status == svc::map::AuthorizationStatus::AuthorizedAlways ||
           status == svc::map::AuthorizationStatus::AuthorizedWhenInUse;
}

} // namespace

SimpleMapViewController::SimpleMapViewController(int type) : mapType_(type) {}

// The coordinate is read from the members lat_ and lng_, because the parameters of the same
// meaning have already been moved from. This relies on both texts being declared before
// currentLocationCoordinate_ in the class, since members are initialised in declaration order.
SimpleMapViewController::SimpleMapViewController(int type, std::optional<std::string> poiName,
                                                 std::optional<std::string> poiAddress, std::string lat, std::string lng)
    : mapType_(type),
      poiName_(std::move(poiName)),
      poiAddress_(std::move(poiAddress)),
      lat_(std::move(lat)),
      lng_(std::move(lng)),
      currentLocationCoordinate_(coordinateFromTexts(lat_, lng_))
{
}

// The address is kept as poiName_ and so becomes the marker's title. The coordinate is taken as
// given, while lat_ and lng_ stay empty.
SimpleMapViewController::SimpleMapViewController(int type, std::optional<std::string> locationAddress,
                                                 const svc::map::Coordinate& location)
    : mapType_(type), poiName_(std::move(locationAddress)), currentLocationCoordinate_(location)
{
}

SimpleMapViewController::~SimpleMapViewController() { detach(); }

// Both pointers are checked because the destructor can run before viewDidLoad has made the map,
// and search_ is made only for the sending type. Calling it twice, on disappearing and again on
// destruction, does no harm.
void SimpleMapViewController::detach()
{
    if (mapView_)
        mapView_->setDelegate({});
    if (search_)
        search_->setDelegate({});
}

// Load.

void SimpleMapViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(0.973));
    setTitle(localizedString("map.detail"));
    const double top = topLayoutGuideLength();
    const auto bounds = view()->bounds();
    // The map starts below the top bars and loses the same amount of height, so it ends at the
    // bottom edge: with a top of 64 and a view height of 667 it is 603 high.
    mapView_ = std::make_shared<svc::map::MapView>(ui::Rect{{0, top}, {bounds.width(), bounds.height() - top}});
    mapView_->setAutoresizingMask(ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight);
    // The delegate is set before the user's location is switched on, so that an early update or
    // failure has a receiver. shared_from_this needs the controller to be owned by a shared_ptr,
    // which is why this cannot move into a constructor.
    mapView_->setDelegate(std::static_pointer_cast<SimpleMapViewController>(shared_from_this()));
    mapView_->setShowsUserLocation(true);
    view()->addSubview(mapView_);
    switch (mapType_) {
    case SimpleMapTypeLocation:
        addMarker(currentLocationCoordinate_);
        mapView_->setCenterCoordinate(currentLocationCoordinate_, true);
        break;
    case SimpleMapTypePlace: {
        // The panel is added after the map and therefore lies over its upper part.
        addPlacePanel();
        setTitle(poiName_.value_or(""));
        const auto place = coordinateFromTexts(lat_, lng_);
        addMarker(place);
        mapView_->setCenterCoordinate(place, true);
        break;
    }
    case SimpleMapTypeSendLocation: prepareSendingLocation(); break;
    default: break;
    }
}

void SimpleMapViewController::addMarker(const svc::map::Coordinate& coordinate)
{
    auto marker = std::make_shared<svc::map::PointAnnotation>();
    marker->title = poiName_.value_or("");
    marker->subtitle = poiAddress_;
    marker->coordinate = coordinate;
    mapView_->addAnnotation(marker);
}

// Both labels are measured at the inner width without a line limit, so long texts wrap and the
// panel grows with them. With a width of 320 the inner width is 296; a name 18 high and an address
// 16 high put the address at 12 + 18 + 12 = 42 and make the panel 36 + 34 = 70 high. The three
// margins are those above, between and below the texts.
void SimpleMapViewController::addPlacePanel()
{
    const double width = view()->bounds().width();
    const double inner = width - 2 * kPanelMargin;
    auto name = std::make_shared<ui::Label>();
    name->setFont(ui::Font::systemFont(15));
    name->setTextColor(ui::Color::blackColor());
    name->setNumberOfLines(0);
    name->setText(poiName_.value_or(""));
    auto address = std::make_shared<ui::Label>();
    address->setFont(ui::Font::systemFont(13));
    address->setTextColor(ui::Color::darkGrayColor());
    address->setNumberOfLines(0);
    address->setText(poiAddress_.value_or(""));
    const double nameHeight = name->sizeThatFits({inner, 0}).height;
    const double addressHeight = address->sizeThatFits({inner, 0}).height;
    name->setFrame({{kPanelMargin, kPanelMargin}, {inner, nameHeight}});
    address->setFrame({{kPanelMargin, 2 * kPanelMargin + nameHeight}, {inner, addressHeight}});
    poiView_ = std::make_shared<ui::View>(
        ui::Rect{{0, topLayoutGuideLength()}, {width, 3 * kPanelMargin + nameHeight + addressHeight}});
    poiView_->setBackgroundColor(ui::Color::whiteColor());
    poiView_->addSubview(name);
    poiView_->addSubview(address);
    view()->addSubview(poiView_);
}

void SimpleMapViewController::prepareSendingLocation()
{
    setTitle("位置信息");
    // The action captures a bare this because the controller's own navigation item holds the
    // button; a shared pointer here would make the controller keep itself alive.
    navigationItem().setRightBarButtonItem(
        ui::BarButtonItem::withTitle(localizedString("Confirm"), [this](ui::BarButtonItem&) { sendLocation(); }));
    search_ = svc::map::SearchClient::create(std::static_pointer_cast<SimpleMapViewController>(shared_from_this()));
    // Until the first position update, the map is centred on the coordinate held by the app
    // delegate. The progress HUD stays up until an address or a failure arrives, so it is shown
    // only when locating is permitted; otherwise an alert appears and the screen stays open.
    if (locationAllowed()) {
        mapView_->setCenterCoordinate(AppDelegate::shared().locationCoordinate2D(), true);
        KvrNestUtility::showHudWithTextInView(view().get(), true, "正在定位中...");
        return;
    }
    std::make_shared<ui::AlertView>("", "请先打开定位", std::weak_ptr<ui::AlertViewDelegate>(), localizedString("Confirm"))->show();
}

void SimpleMapViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    mapView_->setZoomLevel(kSimpleMapZoomOnAppearing, false);
}

void SimpleMapViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    detach();
}

// The map and its answers.

std::shared_ptr<svc::map::AnnotationView> SimpleMapViewController::viewForAnnotation(svc::map::MapView& map,
                                                                                     const svc::map::AnnotationPtr& annotation)
{
    // A missing view and one of another class both end up null after the cast and lead to a new
    // pin. The looks are set afterwards, for new and reused pins alike.
    auto pin = std::dynamic_pointer_cast<svc::map::PinAnnotationView>(map.dequeueReusableAnnotationView(kMarkerReuseIdentifier));
    if (!pin)
        pin = std::make_shared<svc::map::PinAnnotationView>(annotation, kMarkerReuseIdentifier);
    pin->setImage(ui::Image::named("ditulandian"));
    pin->pinColor = svc::map::PinColor::Purple;
    pin->animatesDrop = false;
    return pin;
}

void SimpleMapViewController::didUpdateUserLocation(svc::map::MapView& map, const svc::map::Coordinate& location)
{
    // The other types show the user's position too, but must keep their own coordinate and centre.
    // The check also protects the use of search_ below, which is null in those types.
    if (mapType_ != SimpleMapTypeSendLocation)
        return;
    currentLocationCoordinate_ = location;
    located_ = true;
    map.setCenterCoordinate(location, true);
    search_->reverseGeocode(svc::map::ReGeocodeSearchRequest{location});
}

void SimpleMapViewController::onReverseGeocodeDone(const svc::map::Coordinate&, const svc::map::ReGeocode& result)
{
    // An empty answer changes nothing: the HUD stays up and an address found earlier is kept until
    // a later answer replaces it.
    if (result.formattedAddress.empty())
        return;
    ui::ProgressHUD::hideAllForView(*view(), true);
    locationAddress_ = result.formattedAddress;
}

void SimpleMapViewController::didFailWithError(const svc::map::Error&)
{
    ui::ProgressHUD::hideAllForView(*view(), true);
    // The callback may outlive the screen, so it holds a weak reference and does nothing once the
    // controller is gone. The cast is sound because the reference was taken from this very object.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Locate Failed"), 0.5, [weak] {
        if (const auto self = weak.lock())
            static_cast<SimpleMapViewController&>(*self).pop();
    });
}

// Actions.

void SimpleMapViewController::sendLocation()
{
    // The flag is needed because the coordinate alone cannot tell a real position from its initial
    // value.
    if (!located_) {
        // No position yet: there is nothing to send.
        KvrNestUtility::showTextHudInView(view().get(), true, localizedString("Locating"), 0.5);
        return;
    }
    // The address is still nullopt if its lookup has not answered yet, so the receiver must accept
    // a position without one. If the receiver no longer exists nothing is sent, but the screen
    // closes all the same.
    if (const auto receiver = delegate.lock())
        receiver->sendLocationLatitude(currentLocationCoordinate_.latitude, currentLocationCoordinate_.longitude,
                                       locationAddress_);
    pop();
}

void SimpleMapViewController::pop()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace kvr
